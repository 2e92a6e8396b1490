#pragma once
// Every class and record of the match and the cup, for headers that only hold pointers.

struct TObstacle;
class CObstacleList;
class CBall;
class CField;
struct TDrawable;
struct TDrawText;
class CViewPort;
class CSoundMgr;
class CBasePlayer;
class CPlayer;
class CAIPlayer;
class CGoalKeeper;
class CTeam;
class CHud;
class CMiniMap;
class CPenaltyBoard;
class CGame;
class CLauncher;
struct TCountryPlaying;
class CWorldCup;
