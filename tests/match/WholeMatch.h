#pragma once
// One whole match between two computer sides, headless, from the walk-in to its end: what it
// did, and a checksum of its final state. The whole-match tests and the match bench share it.
// The sides are two of the sixteen countries of the generated data, read as the front end
// reads them, so they play with the countries' own skills and formations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "match/CGame.h"
#include "match/GameSettings.h"
#include "MatchHarness.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "frontend/Settings.h"

namespace matchtest {

struct MatchRecord {
  std::vector<std::string> scenes;  // "walk-in", "leaving", "lap", "goal", "shoot-out" in order
  int goals = 0, throwins = 0, goalkicks = 0, corners = 0;
  int score1 = 0, score2 = 0;
  int ticks = 0;
  int country1 = 0, country2 = 0;  // entries of teamInfo
  int longestStill = 0;  // the most ticks of open play the ball stayed put (within 2 px)
  bool finished = false;  // the match ended, or reached the shoot-out
  std::string final;  // the final state, printed
  uint64_t checksum = 0;  // of the final state's exact values
  std::vector<std::string> faults;  // values out of range, the first few
};

// The state's values one by one: the text for a person, the checksum of their exact bits.
class StateDigest {
 public:
  void Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Mix(bits);
    text << ' ' << v;
  }
  void Add(int v) {
    Mix(uint32_t(v));
    text << ' ' << v;
  }
  uint64_t hash = 1469598103934665603ull;
  std::ostringstream text;

 private:
  void Mix(uint32_t v) {
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
  }
};

inline void DigestOf(CGame& g, StateDigest& d) {
  for (int v : {g.m_state, g.m_animtype, g.m_interruption, g.m_hud.m_score1, g.m_hud.m_score2, int(g.m_firsthalf)})
    d.Add(v);
  for (float v : {g.m_ball.m_x, g.m_ball.m_y, g.m_ball.m_z, g.m_ball.m_vx, g.m_ball.m_vy, g.m_ball.m_vz}) d.Add(v);
  for (CTeam* side : {&g.m_team1, &g.m_team2})
    for (int i = 0; i <= 10; ++i) {
      d.Add(side->GetPlayer(i)->m_x);
      d.Add(side->GetPlayer(i)->m_y);
    }
}

inline void Digest(CGame& g, MatchRecord& r) {
  StateDigest d;
  d.Add(r.ticks);
  DigestOf(g, d);
  r.final = d.text.str();
  r.checksum = d.hash;
}

inline void CheckTick(CGame& g, MatchRecord& r) {
  auto fault = [&](const std::string& what) {
    if (r.faults.size() < 5) r.faults.push_back("tick " + std::to_string(r.ticks) + ": " + what);
  };
  if (g.m_state < 0 || g.m_state > 4) fault("state " + std::to_string(g.m_state));
  if (g.m_interruption < 0 || g.m_interruption > 2) fault("phase " + std::to_string(g.m_interruption));
  if (g.m_animtype != 0 && (g.m_animtype < 2 || g.m_animtype > 4)) fault("scene " + std::to_string(g.m_animtype));
  const CBall& b = g.m_ball;
  if (!std::isfinite(b.m_x) || !std::isfinite(b.m_y) || !std::isfinite(b.m_z)) fault("ball not finite");
  if (b.m_x < 0 || b.m_x > 1280 || b.m_y < 0 || b.m_y > 1792) fault("ball outside the world");
  for (CTeam* side : {&g.m_team1, &g.m_team2})
    for (int i = 0; i <= 10; ++i) {
      CBasePlayer* p = side->GetPlayer(i);
      if (!std::isfinite(p->m_x) || !std::isfinite(p->m_y)) fault("player not finite");
    }
}

// The countries of the generated data's team table, read once by the front end's reader.
inline bool LoadCountries() {
  static const bool loaded = [] {
    KResource* archive = nullptr;
    if (KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat")) == K_RES_OK)
      archive = static_cast<KResource*>(KResource::_lArchives.prev);
    loadTeamInfoFrom(KMiscTools::makeFilePath("data\\flags.txt"));
    if (archive) KResource::_lArchives.remove(archive);
    delete archive;
    return teamInfo[0].speed > 0;
  }();
  return loaded;
}

// Plays one match of halves of halfMinutes between two computer sides from the seed, for at
// most maxTicks. The seed picks two different countries too. It ends with the match, or when
// the shoot-out is reached unless throughShootout. onTick, when given, looks at the match after
// each of its ticks.
inline MatchRecord PlayMatch(unsigned seed, int halfMinutes, int maxTicks, bool throughShootout = false,
                             const std::function<void(CGame&)>& onTick = nullptr) {
  const TOptions saved = prefs;
  const int savedTeams[2] = {selectedTeam[0], selectedTeam[1]};
  prefs.halfMinutes = halfMinutes;
  MatchRecord r;
  LoadCountries();
  r.country1 = selectedTeam[0] = int(seed % kTeamCount);
  r.country2 = selectedTeam[1] = int((seed % kTeamCount + 1 + seed / kTeamCount % (kTeamCount - 1)) % kTeamCount);
  {
    MatchHarness run;
    run.Start();
    CGame* g = run.Game();
    g->m_team1.SetControl(CTRL_COMPUTER);
    std::srand(seed);
    r.scenes.push_back("walk-in");  // the match starts with it
    int lastAnim = ANIM_WALKIN, lastPhase = INT_NONE;
    float stillx = 0, stilly = 0;
    int still = 0;
    while (r.ticks < maxTicks && g) {
      const bool put = std::fabs(g->m_ball.m_x - stillx) < 2 && std::fabs(g->m_ball.m_y - stilly) < 2;
      if (g->m_state == GS_PLAYING && g->m_interruption == INT_NONE && put) {
        r.longestStill = std::max(r.longestStill, ++still);
      } else {
        still = 0;
        stillx = g->m_ball.m_x;
        stilly = g->m_ball.m_y;
      }
      // The tick after the final scene ends the match and takes its state with it.
      if (g->m_finished) Digest(*g, r);
      run.Tick();
      ++r.ticks;
      g = run.Game();
      if (!g) break;
      CheckTick(*g, r);
      if (onTick) onTick(*g);
      const int anim = g->m_state == GS_ANIMATING ? g->m_animtype : -1;
      if (anim != lastAnim && (anim == ANIM_WALKIN || anim == ANIM_LAP || anim == ANIM_LEAVING))
        r.scenes.push_back(anim == ANIM_WALKIN ? "walk-in" : anim == ANIM_LAP ? "lap" : "leaving");
      if (g->m_interruption == INT_WAIT && lastPhase != INT_WAIT) {
        if (g->m_state == GS_PLAYING) ++r.goals, r.scenes.push_back("goal");
        else if (g->m_state == GS_THROWIN) ++r.throwins;
        else if (g->m_freekicktype == FK_GOALKICK) ++r.goalkicks;
        else if (g->m_freekicktype == FK_CORNERKICK) ++r.corners;
      }
      lastAnim = anim;
      lastPhase = g->m_interruption;
      r.score1 = g->m_hud.m_score1;
      r.score2 = g->m_hud.m_score2;
      if (g->m_state == GS_SHOOTOUT && r.scenes.back() != "shoot-out") r.scenes.push_back("shoot-out");
      if (g->m_state == GS_SHOOTOUT && !throughShootout) break;
    }
    r.finished = !g || (g->m_state == GS_SHOOTOUT && !throughShootout);
    if (g) Digest(*g, r);
  }
  prefs = saved;
  selectedTeam[0] = savedTeams[0];
  selectedTeam[1] = savedTeams[1];
  return r;
}

}  // namespace matchtest
