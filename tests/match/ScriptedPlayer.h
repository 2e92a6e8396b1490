#pragma once
// A real field player whose "computer" presses the keys a test scripts, and a helper that puts
// such players on the pitch of a running match and takes them off again.
#include <memory>
#include <vector>

#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/CTeam.h"
#include "match/GameSettings.h"

namespace matchtest {

// The six key flags, in the order the player keeps its keys.
struct Keys {
  bool up = false, down = false, left = false, right = false, button1 = false, button2 = false;
  // Only this one held: Keys::Only(&Keys::up).
  static Keys Only(bool Keys::*flag) {
    Keys k;
    k.*flag = true;
    return k;
  }
};

struct ScriptedPlayer : CPlayer {
  explicit ScriptedPlayer(Control c = CTRL_COMPUTER) : CPlayer(c) {}
  void RunAI() override {
    m_up = keys.up;
    m_down = keys.down;
    m_left = keys.left;
    m_right = keys.right;
    m_button1 = keys.button1;
    m_button2 = keys.button2;
  }
  Keys keys;
};

// The default single-player key table (arrows, X shoots, Z passes), restored when done.
struct SinglePlayerKeys {
  SinglePlayerKeys() {
    for (int i = 0; i < kKeyRows; ++i) saved[i] = p1singleplayer[i];
    const EKeyboardLayout keys[kKeyRows] = {K_VK_UP, K_VK_DOWN, K_VK_LEFT, K_VK_RIGHT, K_VK_X, K_VK_Z};
    for (int i = 0; i < kKeyRows; ++i) p1singleplayer[i].key = keys[i];
  }
  ~SinglePlayerKeys() {
    for (int i = 0; i < kKeyRows; ++i) p1singleplayer[i] = saved[i];
  }
  KeyHolder saved[kKeyRows];
};

// Players a test adds to a match: children of the match drawn before the camera, their bodies
// among the match's walls. They leave the match before they are destroyed. The match's own
// sides leave the pitch meanwhile: out of the tree and the walls, standing far off, so only
// the test's players act; Stand brings one of them back as a still body.
class PitchPlayers {
 public:
  explicit PitchPlayers(CGame* game) : m_game(game) { ParkSides(); }
  ~PitchPlayers() { Clear(); }
  PitchPlayers(const PitchPlayers&) = delete;
  PitchPlayers& operator=(const PitchPlayers&) = delete;

  ScriptedPlayer& Add(float x, float y, int facing, Control c = CTRL_COMPUTER) {
    m_players.emplace_back(new ScriptedPlayer(c));
    ScriptedPlayer& p = *m_players.back();
    m_game->AddObjectBefore(&p, &m_game->m_viewport);
    p.SetXY(x, y);
    p.m_facing = facing;
    p.AddObstacles();
    return p;
  }

  void Clear() {
    for (auto& p : m_players) {
      RemoveWalls(*p);
      m_game->m_children.RemoveFromList(p.get(), false);
    }
    m_players.clear();
  }

  // One of the match's field players, standing still at (x, y) with its body among the walls.
  CPlayer& Stand(CTeam& side, int index, float x, float y) {
    CPlayer& p = side.m_players[index];
    p.SetXY(x, y);
    for (int wall : {2, 1, 3, 0}) m_game->m_walls.m_obstacles.push_back(&p.m_body[wall]);
    return p;
  }

  std::vector<std::unique_ptr<ScriptedPlayer>>& all() { return m_players; }

 private:
  void RemoveWalls(CPlayer& p) {
    auto& walls = m_game->m_walls.m_obstacles;
    for (int i = 0; i < 4; ++i)
      for (auto it = walls.begin(); it != walls.end();) it = *it == &p.m_body[i] ? walls.erase(it) : it + 1;
  }

  void ParkSides() {
    int n = 0;
    for (CTeam* side : {&m_game->m_team1, &m_game->m_team2}) {
      for (CPlayer& p : side->m_players) {
        RemoveWalls(p);
        m_game->m_children.RemoveFromList(&p, false);
        p.ClearPoints();
        p.SetXY(-5000 - 100 * float(n++), -5000);
      }
      m_game->m_children.RemoveFromList(&side->m_keeper, false);
    }
  }

  CGame* m_game;
  std::vector<std::unique_ptr<ScriptedPlayer>> m_players;
};

}  // namespace matchtest
