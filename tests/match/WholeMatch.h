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
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "MatchHarness.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "frontend/Settings.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace matchtest {

// prefs.difficulty's values by name, as the benchmarks take them.
constexpr const char* kDifficultyNames[] = {"easy", "normal", "hard"};
constexpr int kDifficulties = 3;

// A stall: the ball inside one box of this side in open play for more than this many ticks (20
// seconds). The longest seen in finished matches is 12 seconds; a match that stands still would
// never end.
constexpr float kStallBox = 30;
constexpr int kStallTicks = 20 * 80;

struct MatchRecord {
  std::vector<std::string> scenes;  // "walk-in", "leaving", "lap", "goal", "shoot-out" in order
  int goals = 0, throwins = 0, goalkicks = 0, corners = 0;
  int score1 = 0, score2 = 0;
  int ticks = 0;
  int country1 = 0, country2 = 0;  // entries of teamInfo
  int difficulty = 0;              // prefs.difficulty
  int longestStill = 0;            // the most ticks of open play the ball stayed put (within 2 px)
  int longestStall = 0;            // the most ticks of open play the ball stayed inside one kStallBox box
  int stallStart = -1;             // the tick a stall began: the match was stopped kStallTicks later
  bool finished = false;           // the match ended (or reached the shoot-out, when not played through)
  bool shootout = false;           // the match went to a shoot-out
  int winner = 0;                  // 1 or 2, by the score or the shoot-out; 0 while level
  std::string final;               // the final state, printed
  uint64_t checksum = 0;           // of the final state's exact values
  // As normal time ended: with the match, or as its shoot-out began.
  int normalTicks = 0;
  uint64_t normalChecksum = 0;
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

// How long the ball has stayed inside one box of side kStallBox over the latest ticks of open
// play: the longest run of those ticks whose positions all fit in such a box, up to the last.
class BallBox {
 public:
  void Add(int tick, float x, float y) {
    if (tick != last_ + 1 || minX_.empty()) Clear(tick);
    last_ = tick;
    Push(minX_, maxX_, tick, x);
    Push(minY_, maxY_, tick, y);
    // The box is too small for the run: it starts again just after the older of the extremes.
    while (Span(minX_, maxX_) > kStallBox || Span(minY_, maxY_) > kStallBox) {
      const bool inX = Span(minX_, maxX_) > kStallBox;
      const auto& low = inX ? minX_ : minY_;
      const auto& high = inX ? maxX_ : maxY_;
      start_ = std::min(low.front().tick, high.front().tick) + 1;
      for (auto* q : {&minX_, &maxX_, &minY_, &maxY_})
        while (q->front().tick < start_) q->pop_front();
    }
  }
  void Clear(int tick = 0) {
    for (auto* q : {&minX_, &maxX_, &minY_, &maxY_}) q->clear();
    start_ = last_ = tick;
  }
  int Ticks() const { return minX_.empty() ? 0 : last_ - start_; }
  int Start() const { return start_; }

 private:
  struct Seen {
    int tick;
    float v;
  };
  using Extremes = std::deque<Seen>;  // a tick's value, and the later ones each beyond it

  static void Push(Extremes& low, Extremes& high, int tick, float v) {
    while (!low.empty() && low.back().v >= v) low.pop_back();
    while (!high.empty() && high.back().v <= v) high.pop_back();
    low.push_back({tick, v});
    high.push_back({tick, v});
  }
  static float Span(const Extremes& low, const Extremes& high) { return high.front().v - low.front().v; }

  Extremes minX_, maxX_, minY_, maxY_;
  int start_ = 0, last_ = 0;
};

// Who won the finished matches of one difficulty: in normal time, and by shoot-out.
struct SidesTally {
  int decided = 0, side1 = 0, side2 = 0, shootouts = 0, shootout1 = 0, shootout2 = 0;

  void Add(const MatchRecord& r) {
    if (!r.finished) return;
    if (r.shootout) {
      ++shootouts;
      shootout1 += r.winner == 1, shootout2 += r.winner == 2;
    } else {
      ++decided;
      side1 += r.winner == 1, side2 += r.winner == 2;
    }
  }
  // The line other tools read.
  void Print(FILE* out, int difficulty) const {
    std::fprintf(out, "sides %s: decided %d side1 %d side2 %d shootouts %d side1 %d side2 %d\n",
                 kDifficultyNames[difficulty], decided, side1, side2, shootouts, shootout1, shootout2);
  }
};

// Reads "--difficulty easy|normal|hard|all" at argv[arg], moving arg past it; without it, all
// three. False for a difficulty it does not know.
inline bool ReadDifficulties(int argc, char** argv, int& arg, std::vector<int>& out) {
  out = {0, 1, 2};
  if (arg >= argc || std::strcmp(argv[arg], "--difficulty") != 0) return true;
  if (arg + 1 >= argc) return false;
  const std::string name = argv[arg + 1];
  arg += 2;
  for (int d = 0; d < kDifficulties; ++d)
    if (name == kDifficultyNames[d]) {
      out = {d};
      return true;
    }
  return name == "all";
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

// Plays one match of halves of halfMinutes between two computer sides from the seed, at the
// difficulty (prefs.difficulty), for at most maxTicks. The seed picks two different countries
// too. It ends with the match, at a stall, or when the shoot-out is reached unless
// throughShootout. onTick, when given, looks at the match after each of its ticks.
inline MatchRecord PlayMatch(unsigned seed, int halfMinutes, int maxTicks, bool throughShootout = false,
                             const std::function<void(CGame&)>& onTick = nullptr, int difficulty = 0) {
  const TOptions saved = prefs;
  const int savedTeams[2] = {selectedTeam[0], selectedTeam[1]};
  prefs.halfMinutes = halfMinutes;
  prefs.difficulty = difficulty;
  MatchRecord r;
  r.difficulty = difficulty;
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
    BallBox box;
    while (r.ticks < maxTicks && g) {
      const bool open = g->m_state == GS_PLAYING && g->m_interruption == INT_NONE;
      const bool put = std::fabs(g->m_ball.m_x - stillx) < 2 && std::fabs(g->m_ball.m_y - stilly) < 2;
      if (open && put) {
        r.longestStill = std::max(r.longestStill, ++still);
      } else {
        still = 0;
        stillx = g->m_ball.m_x;
        stilly = g->m_ball.m_y;
      }
      if (open) box.Add(r.ticks, g->m_ball.m_x, g->m_ball.m_y);
      else box.Clear();
      r.longestStall = std::max(r.longestStall, box.Ticks());
      // Such a match would never end.
      if (box.Ticks() > kStallTicks) {
        r.stallStart = box.Start();
        break;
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
      r.winner = g->m_hud.GetTeamWinning();
      if (g->m_state == GS_SHOOTOUT && !r.shootout) {
        r.shootout = true;
        r.scenes.push_back("shoot-out");
        Digest(*g, r);
        r.normalTicks = r.ticks;
        r.normalChecksum = r.checksum;
      }
      if (g->m_state == GS_SHOOTOUT && !throughShootout) break;
    }
    r.finished = !g || (g->m_state == GS_SHOOTOUT && !throughShootout);
    if (g) Digest(*g, r);
    if (!r.shootout) r.normalTicks = r.ticks, r.normalChecksum = r.checksum;
  }
  prefs = saved;
  selectedTeam[0] = savedTeams[0];
  selectedTeam[1] = savedTeams[1];
  return r;
}

}  // namespace matchtest
