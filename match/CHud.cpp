/*
 * Derives the time left from the millisecond counter and paints it with what the match and the
 * ball report. ResetTime starts a half; StartPause and EndPause bracket a stretch that Update then
 * leaves out of the elapsed time. Draw shows the minutes and seconds last stored and does no clock
 * arithmetic of its own. The fonts belong to the object and are deleted with it, while the flags
 * are cut once, at construction, from a shared sheet.
 */
#include "match/CHud.h"

#include <cstdio>
#include <cstring>

#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "layout/Flags.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/GameSettings.h"
#include "match/SharedPictures.h"

namespace {

const char* const kHudFont = "data\\gfx\\menu\\frahv.ttf";

// The chosen country of entry i of selectedTeam, or none for an index off the table.
const TTeamInfo* ChosenCountry(int i) {
  const int n = selectedTeam[i];
  return IsCountryIndex(n) ? &CountryAt(n) : nullptr;
}

KTrueText* OpenFont(int pixels) {
  auto* font = new KTrueText(KMiscTools::makeFilePath(kHudFont));
  font->setHeightPix(pixels);
  return font;
}

}  // namespace

CHud::CHud()
    : m_starttime(0),
      m_pausedtotal(0),
      m_pausestart(0),
      m_minutes(0),
      m_seconds(0),
      m_paused(false),
      m_score1(0),
      m_score2(0),
      m_namefont(nullptr),
      m_bigfont(nullptr),
      m_smallfont(nullptr),
      m_winner(0) {
  m_name = "hud";
  CutFlag(m_flag1, 0);
  CutFlag(m_flag2, 1);
  m_namefont = OpenFont(16);
  m_bigfont = OpenFont(22);
  m_smallfont = OpenFont(12);
  ResetTime();
}

CHud::~CHud() {
  delete m_namefont;
  delete m_bigfont;
  delete m_smallfont;
}

bool CHud::FlagCell(int f, int w, int h, int& x, int& y, int& cw, int& ch) {
  if (f < 1 || f > layout::kFlagCols * layout::kFlagRows) return false;
  const layout::Cut cut = layout::flagGridCut(f, w, h);
  x = cut.x;
  y = cut.y;
  cw = cut.w;
  ch = cut.h;
  return true;
}

void CHud::CutFlag(CBlitbuf& flag, int country) {
  const TTeamInfo* info = ChosenCountry(country);
  CBlitbuf* sheet = SharedPicture(layout::kFlagsFile);
  // Without a chosen country or a loaded sheet the flag simply stays an empty picture.
  if (!info || !sheet || !sheet->m_graphic) return;
  int x, y, w, h;
  if (!FlagCell(info->flag, int(sheet->m_graphic->getWidth()), int(sheet->m_graphic->getHeight()), x, y, w, h)) return;
  sheet->CloneRef(flag);
  flag.CutOffSubBlitbuf(x, y, w, h);
}

int CHud::HalfMinutes() { return prefs.halfMinutes; }

// Also drops a pause still running, so a later EndPause adds nothing to the new half. The figures
// are set here too, so the full time can be shown before the first Update.
void CHud::ResetTime() {
  m_starttime = KMiscTools::getMilliseconds();
  m_pausedtotal = 0;
  m_paused = false;
  m_minutes = (HalfMinutes() * 60) / 60;
  m_seconds = (HalfMinutes() * 60) % 60;
}

void CHud::StartPause() {
  m_pausestart = KMiscTools::getMilliseconds();
  m_paused = true;
}

void CHud::EndPause() {
  // With no pause running, m_pausestart is stale, and adding the time since then would give the
  // half extra seconds.
  if (!m_paused) return;
  m_pausedtotal += KMiscTools::getMilliseconds() - m_pausestart;
  m_paused = false;
}

bool CHud::Update() {
  if (m_paused) return true;
  // Unsigned subtraction stays right when the counter wraps round. Started at 1000 with 5000
  // paused, a counter of 66000 gives 60000, so 60 seconds are gone and a three-minute half shows
  // 2:00.
  const uint32_t running = KMiscTools::getMilliseconds() - m_starttime - m_pausedtotal;
  const int elapsed = int32_t(running) / 1000;
  const int left = HalfMinutes() * 60 - elapsed;
  if (left < 1) {
    m_minutes = m_seconds = 0;
  } else {
    m_minutes = left / 60;
    m_seconds = left % 60;
  }
  return true;
}

std::string CHud::GetStringTime() const {
  char text[32];
  std::snprintf(text, sizeof text, m_seconds <= 9 ? "%d:0%d" : "%d:%d", m_minutes, m_seconds);
  return text;
}

int CHud::GetTeamWinning() const {
  if (m_winner != 0) return m_winner;
  if (m_score1 > m_score2) return 1;
  if (m_score2 > m_score1) return 2;
  return 0;
}

void CHud::GetStringController(Control c, std::string& out) const {
  const TTeamInfo* info = ChosenCountry(c == CTRL_SINGLE || c == CTRL_PLAYER1 ? 0 : 1);
  // The length is bounded by the array, so a name that fills it without a closing zero is still
  // read correctly.
  out = info ? std::string(info->name, strnlen(info->name, sizeof info->name)) : std::string();
}

void CHud::Draw() {
  CGame* game = dynamic_cast<CGame*>(GetParent());
  std::string name;
  char score[16];

  m_flag1.Draw(10, 10);
  GetStringController(game ? game->m_team1.m_control : CTRL_SINGLE, name);
  m_namefont->drawStringFromLeft(name.c_str(), 60, 20, 0);
  std::snprintf(score, sizeof score, "%d", m_score1);
  m_bigfont->drawStringFromLeft(score, 160, 15, 0);
  GetStringController(game ? game->m_team2.m_control : CTRL_COMPUTER, name);
  m_namefont->drawStringFromLeft(name.c_str(), 60, 60, 0);
  std::snprintf(score, sizeof score, "%d", m_score2);
  m_bigfont->drawStringFromLeft(score, 160, 55, 0);
  m_flag2.Draw(10, 50);

  if (realball && realball->m_holder)
    m_smallfont->drawStringCentered(realball->m_holder->m_playername.c_str(), 0, SCREEN_WIDTH, SCREEN_HEIGHT - 30, 0);
  // A shoot-out has no clock; under a parent that is not a CGame the time is still drawn.
  if (!game || !game->IsShootoutMode()) m_bigfont->drawStringCentered(GetStringTime().c_str(), 0, SCREEN_WIDTH, 10, 0);
}
