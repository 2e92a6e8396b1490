#pragma once
// Whole seeded matches between computer sides played through to the end (the shoot-out too),
// with totals of what happened in them: shared by the soak benchmark (bench/MatchSoak.cpp) and
// the soak test's few seeds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "WholeMatch.h"

namespace matchtest {

struct SoakTotals {
  int matches = 0, finished = 0, stalled = 0;
  int faulty = 0;  // a value out of range, the ball outside the world
  int goals = 0, throwins = 0, corners = 0, goalkicks = 0, fouls = 0, penalties = 0, offsides = 0;
  int yellows = 0, reds = 0, sentoff = 0, shootouts = 0, shootoutkicks = 0;
  long ticks = 0;
  // One field player's point inside another's body (one body within the other) in open play: the
  // pair-ticks, and the longest run of ticks one pair stayed so.
  long overlaps = 0;
  int longestoverlap = 0;

  void Add(const SoakTotals& o) {
    matches += o.matches, finished += o.finished, stalled += o.stalled, faulty += o.faulty;
    goals += o.goals, throwins += o.throwins, corners += o.corners, goalkicks += o.goalkicks;
    fouls += o.fouls, penalties += o.penalties, offsides += o.offsides;
    yellows += o.yellows, reds += o.reds, sentoff += o.sentoff;
    shootouts += o.shootouts, shootoutkicks += o.shootoutkicks, ticks += o.ticks;
    overlaps += o.overlaps, longestoverlap = std::max(longestoverlap, o.longestoverlap);
  }
  void Print(FILE* out) const {
    std::fprintf(out,
                 "matches %d finished %d stalled %d faulty %d ticks %ld\n"
                 "goals %d throw-ins %d corners %d goal-kicks %d\n"
                 "fouls %d penalties %d offsides %d yellow-cards %d red-cards %d sent-off %d\n"
                 "shoot-outs %d shoot-out-kicks %d\n"
                 "overlap-ticks %ld longest-overlap %d\n",
                 matches, finished, stalled, faulty, ticks, goals, throwins, corners, goalkicks, fouls, penalties,
                 offsides, yellows, reds, sentoff, shootouts, shootoutkicks, overlaps, longestoverlap);
  }
};

// Counts a match's fouls, offsides, cards and shoot-out tick by tick.
class SoakCounter {
 public:
  explicit SoakCounter(SoakTotals& t) : t_(t) {}

  void operator()(CGame& g) {
    if (g.m_state == GS_SHOOTOUT && !shootout_) ++t_.shootouts;
    shootout_ = shootout_ || g.m_state == GS_SHOOTOUT;
    // A foul is called as its countdown runs out, which leaves it at 0: with its announcement, or
    // without one when the call ends the half. The shoot-out keeps its phases in the countdown.
    if (lastCountdown_ > 0 && g.m_foulcountdown == 0 && !shootout_) CountFoul(g);
    lastCountdown_ = g.m_foulcountdown;
    if (g.m_interruption == INT_ANNOUNCE && lastPhase_ != INT_ANNOUNCE && g.m_state == GS_SETPIECE &&
        g.m_freekicktype == FK_OFFSIDE)
      ++t_.offsides;
    lastPhase_ = g.m_interruption;
    // A card's animation starts again from its first step.
    if (g.m_yellowanim.m_index < lastYellow_) ++t_.yellows;
    if (g.m_redanim.m_index < lastRed_) ++t_.reds;
    lastYellow_ = g.m_yellowanim.m_index;
    lastRed_ = g.m_redanim.m_index;
    t_.shootoutkicks = g.m_penaltykicks;
    int off = 0;
    for (CTeam* side : {&g.m_team1, &g.m_team2})
      for (CAIPlayer& p : side->m_players) off += p.m_card == 2;
    t_.sentoff = off;
    if (g.m_state == GS_PLAYING && g.m_interruption == INT_NONE) CountOverlaps(g);
    else std::fill(std::begin(overlapRun_), std::end(overlapRun_), 0);
  }

 private:
  // A foul in the fouling side's area is a penalty, unless the half ended with it and took its
  // free kick away.
  void CountFoul(const CGame& g) {
    ++t_.fouls;
    const CTeam* fouling = g.m_fouledteam ? g.m_fouledteam->m_opponent : nullptr;
    if (g.m_state == GS_SETPIECE && fouling && g.IsInArea(fouling->m_goalup, g.m_eventx, g.m_eventy)) ++t_.penalties;
  }

  // Bodies are 10 px squares around the players' points; a walking player's point stops at another's
  // body, so bodies touching or partly overlapping are the rule, a point inside another body not.
  void CountOverlaps(const CGame& g) {
    const CPlayer* players[20];
    for (int i = 0; i < 10; ++i) players[i] = &g.m_team1.m_players[i], players[10 + i] = &g.m_team2.m_players[i];
    int pair = 0;
    for (int a = 0; a < 20; ++a)
      for (int b = a + 1; b < 20; ++b, ++pair) {
        const CPlayer& p = *players[a];
        const CPlayer& q = *players[b];
        const bool overlap =
            p.m_card != 2 && q.m_card != 2 && std::fabs(p.m_x - q.m_x) <= 5 && std::fabs(p.m_y - q.m_y) <= 5;
        int& run = overlapRun_[pair];
        run = overlap ? run + 1 : 0;
        t_.overlaps += overlap;
        t_.longestoverlap = std::max(t_.longestoverlap, run);
      }
  }

  SoakTotals& t_;
  int overlapRun_[190] = {};
  int lastPhase_ = INT_NONE, lastYellow_ = 3, lastRed_ = 3, lastCountdown_ = 0;
  bool shootout_ = false;
};

struct SoakResult {
  MatchRecord match;
  SoakTotals totals;  // of this match alone
};

// The seed's two countries (see PlayMatch), with their own skills, at the difficulty.
inline SoakResult SoakMatch(unsigned seed, int halfMinutes, int difficulty, int maxTicks) {
  SoakResult one;
  SoakTotals& t = one.totals;
  SoakCounter counter(t);
  const MatchRecord& r = one.match = PlayMatch(seed, halfMinutes, maxTicks, true, std::ref(counter), difficulty);
  t.matches = 1;
  t.finished = r.finished;
  t.stalled = r.stallStart >= 0;
  t.faulty = !r.faults.empty();
  t.goals = r.goals, t.throwins = r.throwins, t.corners = r.corners, t.goalkicks = r.goalkicks;
  t.ticks = r.ticks;
  return one;
}

}  // namespace matchtest
