/*
 * Runs a sixteen-entry knock-out cup as a state machine ticked by Update. State 2 blinks the
 * pairing, state 1 starts a child match and polls the result it writes through a pointer, and a
 * win moves the round's winners up a level while state 0 waits for their flags to arrive. The next
 * pairing follows, or, after a defeat or the title, a final text in state 3 whose end closes the
 * cup. Opponents and flag positions are derived from each entry's level and slot.
 */
#include "match/CWorldCup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <utility>

#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "framework/CFlyingText.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "layout/CupScreen.h"
#include "layout/Flags.h"
#include "layout/MenuSheet.h"
#include "layout/Players.h"
#include "match/CGame.h"
#include "match/GameSettings.h"
#include "match/SharedPictures.h"
#include "platform/Paths.h"

namespace {

constexpr int kEntries = 16;
constexpr int kChampionLevel = 4;
constexpr int kMoveTicks = 80;
constexpr int kPairingTicks = 400;

const TTeamInfo& Country(const TCountryPlaying& entry) { return CountryAt(entry.teamindex); }

}  // namespace

TCountryPlaying::TCountryPlaying() : level(0), slot(0), teamindex(0), x(0), y(0) {}

CWorldCup::CWorldCup()
    : m_offx(0), m_offy(0), m_current(0), m_opponent(-1), m_timer(0), m_state(2), m_result(0), m_font(nullptr) {
  m_name = "worldcup";
  m_cupscreen.Load(layout::kCupScreenFile);
  m_background.Load(layout::kMenuSheetFile);
  CutTo(m_background, layout::kMenuBackground);
  m_background.m_zoom = 1.25f;
  // The bracket picture is drawn centred, so this offset keeps the flags on it.
  // ChooseWorldCupTeams already uses it for positions, and LoadFlags needs the teams picked there.
  m_cupscreen.GetCenteredCoords(m_offx, m_offy, SCREEN_WIDTH, SCREEN_HEIGHT);
  ChooseWorldCupTeams();
  LoadFlags();
  InitHighlightState();
  m_font = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\menu\\frahv.ttf"));
  m_font->setHeightPix(26);
  m_result = 0;
}

CWorldCup::~CWorldCup() {
  // The movers are members: take them out of the list before it deletes the rest (the
  // fixture's match and the announcements).
  for (CMovingBB& mover : m_anims) m_children.RemoveFromList(&mover, false);
  // Children go before the font and the members: the final text was given m_font, and a running
  // match holds pointers to m_result and m_left.
  m_children.Clear(true);
  delete m_font;
}

// The human's country takes entry 0 and the others fill the rest in table order, so each country
// enters exactly once.
void CWorldCup::ChooseWorldCupTeams() {
  const int human = CountryIndex(selectedTeam[0]);
  m_teams[0].teamindex = human;
  int next = 0;
  for (int i = 1; i < kEntries; ++i, ++next) {
    if (next == human) ++next;
    m_teams[i].teamindex = next;
  }
  // Shuffles entries 1 to 15 and leaves the human in 0: the first pass has k = 15, p = 1 and j
  // from 1 to 15, the last has j = p = 15.
  for (int k = kEntries - 1; k >= 1; --k) {
    const int p = kEntries - k;
    const int j = std::rand() % k + p;
    std::swap(m_teams[p].teamindex, m_teams[j].teamindex);
  }
  m_current = std::rand() % kEntries;
  std::swap(m_teams[m_current].teamindex, m_teams[0].teamindex);
  for (int i = 0; i < kEntries; ++i) {
    m_teams[i].level = 0;
    m_teams[i].slot = i;
    GetFlagPosition(i, m_teams[i].x, m_teams[i].y);
  }
}

void CWorldCup::LoadFlags() {
  CBlitbuf* sheet = SharedPicture(layout::kFlagsFile);
  if (!sheet || !sheet->m_graphic) return;
  sheet->m_graphic->setTextureQuality(true);
  const int sheetw = int(sheet->m_graphic->getWidth()), sheeth = int(sheet->m_graphic->getHeight());
  for (TCountryPlaying& entry : m_teams) {
    sheet->CloneRef(entry.picture);
    const int flag = Country(entry).flag;
    // A flag number off the sheet shows no flag rather than a cell of something else.
    if (flag < 1 || flag > layout::kFlagCols * layout::kFlagRows) {
      entry.picture.CutOffSubBlitbuf(0, 0, 0, 0);
      continue;
    }
    CutTo(entry.picture, layout::flagGridCut(flag, sheetw, sheeth));
  }
}

void CWorldCup::GetFlagPosition(int entry, int& x, int& y) const {
  const TCountryPlaying& e = m_teams[entry];
  const int level = e.level < 0 ? 0 : e.level > kChampionLevel ? kChampionLevel : e.level;
  x = layout::cupSlotX(level, e.slot) + m_offx;
  y = layout::cupSlotY(level) + m_offy;
}

int CWorldCup::GetOpponent(int entry) const {
  if (entry < 0 || entry >= kEntries) return -1;
  const TCountryPlaying& me = m_teams[entry];
  // Neighbouring slots meet, and flipping the lowest bit finds the neighbour: 6 meets 7 and 7
  // meets 6. Beaten entries keep their old level, so the level test shuts them out of later
  // rounds, and a champion finds nobody.
  for (int i = 0; i < kEntries; ++i)
    if (m_teams[i].level == me.level && m_teams[i].slot == (me.slot ^ 1)) return i;
  return -1;
}

void CWorldCup::InitHighlightState() {
  m_state = 2;
  m_opponent = GetOpponent(m_current);
  m_timer = 0;
  // The movers are members of this object, so they are taken off the list without being deleted.
  m_children.RemoveObjectsWithName("movingbb", false);
}

bool CWorldCup::AnimationsFinished() const {
  std::list<CGameObject*> movers;
  // An empty list counts as finished, so a defeat, which moves no flags, goes on to the final text
  // at once.
  m_children.GetListWithName(movers, "movingbb");
  for (CGameObject* o : movers)
    if (static_cast<CMovingBB*>(o)->m_progress < 1) return false;
  return true;
}

// Called on each tick of state 1: the first call starts the fixture, later ones return 0 until the
// match writes its result.
int CWorldCup::PlayMatch() {
  if (m_result != 0) return m_result;
  if (m_children.ExistGameObjectWithName("game")) return m_result;
  const int opponent = GetOpponent(m_current);
  if (opponent < 0) return m_result;
  selectedTeam[1] = m_teams[opponent].teamindex;
  CGame* game = new CGame;
  game->m_worldcupmatch = true;
  game->m_cupresult = &m_result;
  game->m_cupleft = &m_left;
  AddObjectAtBack(game);
  return m_result;
}

int CWorldCup::PlaySimulatedMatch(int a, int b) {
  // Strengths below 0 (a damaged team table) count as 0; two sides of no strength toss a coin.
  const int sa = std::max(0, Country(m_teams[a]).speed) + std::max(0, Country(m_teams[a]).accuracy);
  const int sb = std::max(0, Country(m_teams[b]).speed) + std::max(0, Country(m_teams[b]).accuracy);
  const long long sum = (long long)sa + sb;
  if (sum == 0) return std::rand() % 2 == 0 ? a : b;
  // r runs from 0 to sum - 1 and a wins up to its own strength: with 30 against 10, draws 0 to 30
  // out of 0 to 39 go to a.
  const long long r = std::rand() % sum;
  return r <= sa ? a : b;
}

// Draw leaves the flags out in state 0, so a flag that stays put needs a mover too, or it would
// vanish while others travel.
void CWorldCup::AddStillMover(int entry) {
  TCountryPlaying& e = m_teams[entry];
  m_anims[entry].SetData(&e.picture, e.x, e.y, e.x, e.y, kMoveTicks, 1, 1);
  AddObjectAtBack(&m_anims[entry]);
}

void CWorldCup::PrepareNextRound() {
  // Read before the loop, because the human's own level rises inside it while the round being
  // settled stays the same.
  const int level = m_teams[m_current].level;
  for (int i = 0; i < kEntries; ++i) {
    if (m_teams[i].level != level) {
      // A winner already moved up in this pass is in the list; a still mover would overwrite its
      // journey.
      if (!m_children.IsInList(&m_anims[i])) AddStillMover(i);
      continue;
    }
    const int j = GetOpponent(i);
    if (j < 0) continue;
    const int winner = (m_current == i || m_current == j) ? m_current : PlaySimulatedMatch(i, j);
    const int loser = winner != i ? i : j;
    TCountryPlaying& w = m_teams[winner];
    const int oldx = w.x, oldy = w.y;
    // Both slots of a pair halve to the same slot one level up: 6 and 7 give 3, which next meets
    // 2. GetFlagPosition reads the new values, so it comes after.
    w.slot /= 2;
    w.level += 1;
    int nx, ny;
    GetFlagPosition(winner, nx, ny);
    AddStillMover(loser);
    m_anims[winner].SetData(&w.picture, oldx, oldy, nx, ny, kMoveTicks, 1, 1);
    AddObjectAtBack(&m_anims[winner]);
    w.x = nx;
    w.y = ny;
  }
}

void CWorldCup::ShowFinalText(const char* text, bool shadow) {
  CFlyingText* line = new CFlyingText(text, m_font);
  line->m_hold = 10000;
  line->m_shadow = shadow;
  AddObjectAtBack(line);
}

// One tick runs the steps in order and a state changed by one step is seen by the next, so a
// tick can pass through several states: a click held when the pairing shows starts the fixture
// in the same tick, and arrived flags show the next pairing at once.
bool CWorldCup::Update() {
  // Esc ends the cup when no fixture runs; one that ended a fixture ends the cup too, though a
  // tap is no longer down at the next tick.
  const bool escape = KInput::isPressed(K_VK_ESCAPE) || m_left;
  if (escape && !m_children.ExistGameObjectWithName("game")) return false;
  if (m_state == 2) {
    ++m_timer;
    if (m_timer > kPairingTicks || KInput::getLeftButtonState()) m_state = 1;
  }
  if (m_state == 1) {
    const int r = PlayMatch();
    // Cleared once read, or the next fixture would count as already decided.
    m_result = 0;
    // Back from the fixture: a click made during the match is not the cup screen's.
    if (r != 0) KInput::forgetWaitingClicks();
    if (r == 1) {
      PrepareNextRound();
      if (m_teams[m_current].level == kChampionLevel) {
        CWindowHandler::PlayMusic("data\\sfx\\football\\soccerwin.ogg");
        ShowFinalText("CONGRATULATIONS CHAMPION!", true);
      }
      m_state = 0;
    } else if (r != 0) {
      ShowFinalText("GAME OVER", false);
      m_state = 0;
    }
  }
  if (m_state == 0 && AnimationsFinished()) {
    if (m_children.ExistGameObjectWithName("flying text")) m_state = 3;
    else InitHighlightState();
  }
  const bool textGone = !m_children.ExistGameObjectWithName("flying text");
  if (m_state == 3 && (textGone || KInput::getLeftButtonState())) return false;
  return true;
}

void CWorldCup::Draw() {
  m_background.DrawExactCoordinates(0, 0);
  m_cupscreen.DrawCentered(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  const bool blinkHidden = CWindowHandler::m_ticks % 30 > 14;
  for (int i = 0; i < kEntries; ++i) {
    TCountryPlaying& e = m_teams[i];
    e.picture.m_zoom = 1;
    if (m_state == 0) continue;
    if (m_state == 2 && blinkHidden && (i == m_current || i == m_opponent)) continue;
    e.picture.Draw(e.x, e.y);
  }
  if ((m_state == 1 || m_state == 2) && m_opponent >= 0 && m_font) {
    const TCountryPlaying& me = m_teams[m_current];
    const TCountryPlaying& other = m_teams[m_opponent];
    const bool meFirst = me.slot % 2 == 0;
    const std::string line =
        std::string(Country(meFirst ? me : other).name) + " vs " + Country(meFirst ? other : me).name;
    m_font->drawStringCentered(line.c_str(), 0, SCREEN_WIDTH, 550, 0);
  }
  if (m_teams[m_current].level == kChampionLevel) DrawChampionPlayers();
}

void CWorldCup::DrawChampionPlayers() {
  // The name may fill its array without a terminator, so the array's size bounds the length.
  const auto& name = Country(m_teams[m_current]).filename;
  CBlitbuf* sheet = LoadShirtSheet(std::string(name, strnlen(name, sizeof name)));
  if (!sheet) return;
  CutTo(*sheet, layout::kChampionCuts[CWindowHandler::m_ticks % 50 < 25 ? 0 : 1]);
  static const int kX[10] = {80, 130, 180, 230, 280, 460, 510, 560, 610, 660};
  for (int x : kX) sheet->Draw(x, 100);
}
