#include "match/CPlayer.h"

CBall* CPlayer::m_ball = nullptr;

CPlayer::CPlayer() : m_card(0) { m_name = "player"; }
