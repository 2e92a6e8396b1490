#pragma once
// The match's state as its objects read it: the values of CGame::m_state, m_freekicktype,
// m_animtype and m_interruption, and the one test built on them that several objects share.

// CGame::m_state.
enum GameState : int {
  GS_PLAYING = 0,    // open play
  GS_SETPIECE = 1,   // a set piece waits to be taken; its kind is m_freekicktype
  GS_THROWIN = 2,    // a throw-in waits to be taken
  GS_ANIMATING = 3,  // a scripted scene; its kind is m_animtype
  GS_SHOOTOUT = 4,   // the penalty shoot-out
};

// CGame::m_freekicktype while m_state is GS_SETPIECE.
enum FreeKickType : int {
  FK_GOALKICK = 0,
  FK_CORNERKICK = 1,
  FK_FOUL = 2,  // a free kick, or a penalty kick inside the area
  FK_OFFSIDE = 3,
  FK_SHOOTOUT = 4,  // one kick of the shoot-out
};

// CGame::m_animtype while m_state is GS_ANIMATING. Each set-up step runs once and turns into
// ANIM_RUNNING; 1 is never used.
enum AnimType : int {
  ANIM_WALKIN = 0,
  ANIM_LAP = 2,
  ANIM_RUNNING = 3,
  ANIM_LEAVING = 4,
};

// CGame::m_interruption, the phase of a stoppage. While it is above 0 the other state values
// keep what they were before the stoppage (after a goal m_state stays GS_PLAYING).
enum Interruption : int {
  INT_NONE = 0,
  INT_ANNOUNCE = 1,    // announce and whistle
  INT_WAIT = 2,        // wait for the announcement to end, then reposition
  INT_REPOSITION = 3,  // only while the reposition runs
};

// The shoot-out view: the shoot-out itself, or one of its kicks waiting to be taken.
inline bool IsShootoutMode(int state, int freekicktype) {
  return state == GS_SHOOTOUT || (state == GS_SETPIECE && freekicktype == FK_SHOOTOUT);
}
