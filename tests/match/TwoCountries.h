#pragma once
// Two countries in the front end's team table, chosen for the match built next, with their
// flags, names and shirt sheets; the table and the choice are put back afterwards.
#include <cstdint>
#include <cstdio>

#include "match/GameSettings.h"

namespace matchtest {

struct TwoCountries {
  TwoCountries() {
    saved[0] = teamInfo[0];
    saved[1] = teamInfo[1];
    chosen[0] = selectedTeam[0];
    chosen[1] = selectedTeam[1];
    Set(teamInfo[0], 1, "Albavera", "player1.png");
    Set(teamInfo[1], 2, "Corvania", "player2.png");
    selectedTeam[0] = 0;
    selectedTeam[1] = 1;
  }
  ~TwoCountries() {
    teamInfo[0] = saved[0];
    teamInfo[1] = saved[1];
    selectedTeam[0] = chosen[0];
    selectedTeam[1] = chosen[1];
  }
  static void Set(TTeamInfo& t, int flag, const char* name, const char* file) {
    t = TTeamInfo{};
    t.flag = flag;
    std::snprintf(t.name, sizeof t.name, "%s", name);
    std::snprintf(t.filename, sizeof t.filename, "%s", file);
    t.speed = t.accuracy = 11;
    t.formation = 6;
  }
  TTeamInfo saved[2];
  int32_t chosen[2];
};

}  // namespace matchtest
