#pragma once
// A field player's enumerations: what he is doing, where he faces, who drives him and his line
// in the formation, for those that name them without needing the player (the head-up display).

// What a field player is doing; each state has its frames in the sprite sheet.
enum State : int {
  ST_IDLE = 0,
  ST_RUNNING = 1,
  ST_HEADER = 2,
  ST_THROWIN = 3,
  ST_TACKLE = 4,
  ST_CELEBRATING = 5,
  ST_GROUND = 6,
  ST_WAITING = 7,  // waiting to take a set piece
};

// A facing, or a combination of direction keys; y grows down the screen.
enum Direction : int {
  DIR_DOWN = 0,
  DIR_DOWNLEFT = 1,
  DIR_LEFT = 2,
  DIR_UPLEFT = 3,
  DIR_UP = 4,
  DIR_UPRIGHT = 5,
  DIR_RIGHT = 6,
  DIR_DOWNRIGHT = 7,
};

// No direction key held.
constexpr int kNoDirection = -1;

// Who drives a player, and with which key table.
enum Control : int {
  CTRL_COMPUTER = 0,
  CTRL_SINGLE = 1,   // the single human player: p1singleplayer, joystick 0
  CTRL_PLAYER1 = 2,  // player one of two: p1twoplayers, joystick 0
  CTRL_PLAYER2 = 3,  // player two of two: p2twoplayers, joystick 1
};

// A field player's line in the formation.
enum AIType : int {
  AI_DEFENDER = 0,
  AI_MIDFIELDER = 1,
  AI_FORWARD = 2,
};
