// The front end's pictures as the data tool writes them into the archive: sizes, the areas
// the screens cut (content where they draw, transparency where they must not bleed), the
// flag grid, the shirt's three layers and the loading picture's pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Writers.h"
#include "engine/KResourceArchive.h"
#include "layout/Flags.h"
#include "layout/Loading.h"
#include "layout/MenuSheet.h"
#include "layout/Shirts.h"
#include "platform/Paths.h"

namespace {

struct Area {
  const char* name;
  int x1, y1, x2, y2;  // x2, y2 exclusive
};

constexpr Area area(const char* name, const layout::Rect& r) { return {name, r.x1, r.y1, r.x2, r.y2}; }

// The areas the screens cut from the menu sheet.
const Area kBackground = area("background", layout::kMenuBackground);
const Area kLogoTop = area("logo top", layout::kLogoTop);
const Area kLogoBottom = area("logo bottom", layout::kLogoBottom);
const Area kBar = area("menu bar", layout::kMenuBar);
const Area kTitle = area("title", layout::kTitle);
const Area kVersus = area("versus", layout::kVersus);
const Area kPanel = area("side panel", layout::kSidePanel);
const Area kSkillFull = area("skill filled", layout::kSkillFull);
const Area kSkillEmpty = area("skill empty", layout::kSkillEmpty);
const Area kLabel1 = area("player 1", layout::kLabelPlayer1);
const Area kLabel2 = area("player 2", layout::kLabelPlayer2);
const Area kLabelCpu = area("computer", layout::kLabelComputer);
const Area kVolume = area("volume panel", layout::kVolumePanel);
const Area kSquares = area("volume squares", layout::squaresRect(16));
const Area kRows = area("row panel", layout::kRowPanel);
const Area kPointer = area("pointer", layout::kPointer);
const Area kKeysPointer = area("key screen's pointer", layout::kKeysPointer);
const Area kKeysBack = area("key screen's back", layout::kKeysBack);
const Area kKeyBoxLeft = area("key box left", layout::kKeyBoxLeft);
const Area kKeyBoxRight = area("key box right", layout::kKeyBoxRight);
const Area kRestore = area("restore defaults", layout::kRestore);
const int* const kSquareEnds = layout::kSquares;

Area formation(int f) { return area("formation", layout::formationRect(f)); }
Area stripes(int s) { return area("stripes", layout::stripeRect(s)); }

std::vector<Area> sheetAreas() {
  std::vector<Area> all = {kBackground, kLogoTop, kLogoBottom, kBar,      kTitle,  kVersus,  kPanel, kSkillFull,
                           kSkillEmpty, kLabel1,  kLabel2,     kLabelCpu, kVolume, kSquares, kRows,  kPointer};
  for (int f = 0; f < layout::kFormations; ++f) all.push_back(formation(f));
  for (int s = 0; s < layout::kStripePatterns; ++s) all.push_back(stripes(s));
  return all;
}

// The archive's entry for a game file name: "data\\gfx\\loading.png" is "data/gfx/loading.png".
std::string entryName(std::string game) {
  for (char& c : game)
    if (c == '\\') c = '/';
  return game;
}

bool readEntry(KResourceArchive& archive, const char* gameName, std::vector<uint8_t>& out) {
  KResource r;
  if (archive.openResource(entryName(gameName).c_str(), &r) != K_RES_OK) return false;
  int size = 0;
  r.seek(K_RES_END, 0);
  r.tell(&size);
  r.seek(K_RES_BEGIN, 0);
  out.resize(size_t(size));
  return size > 0 && r.read(out.data(), uint32_t(size)) == K_RES_OK;
}

class MenuArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KResourceArchive archive;
    std::string path = plat::executableFolder() + "/data/soccer.dat";
    ASSERT_EQ(archive.open(path.c_str()), uint32_t(K_RES_OK)) << path;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readEntry(archive, layout::kMenuSheetFile, bytes));
    ASSERT_TRUE(ag::decodePNG(bytes, sheet_));
    ASSERT_TRUE(readEntry(archive, layout::kFlagsFile, bytes));
    ASSERT_TRUE(ag::decodePNG(bytes, flags_));
    ASSERT_TRUE(readEntry(archive, layout::kShirtInsideFile, bytes));
    ASSERT_TRUE(ag::decodeTGA(bytes, inside_));
    ASSERT_TRUE(readEntry(archive, layout::kShirtOutlineFile, bytes));
    ASSERT_TRUE(ag::decodeTGA(bytes, outline_));
    ASSERT_TRUE(readEntry(archive, layout::kLoadingFile, bytes));
    ASSERT_TRUE(ag::decodePNG(bytes, loading_));
  }

  static int alpha(const ag::Image& img, int x, int y) { return img.at(x, y)[3]; }
  static float luminance(const ag::Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
  }
  // Number of texels of a rectangle with alpha above `min`.
  static int covered(const ag::Image& img, int x1, int y1, int x2, int y2, int min = 0) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += alpha(img, x, y) > min;
    return n;
  }
  static int covered(const ag::Image& img, const Area& a, int min = 0) {
    return covered(img, a.x1, a.y1, a.x2, a.y2, min);
  }
  static float meanLuminance(const ag::Image& img, int x1, int y1, int x2, int y2) {
    double s = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) s += luminance(img, x, y);
    return float(s / double((x2 - x1) * (y2 - y1)));
  }

  static ag::Image sheet_, flags_, inside_, outline_, loading_;
};

ag::Image MenuArt::sheet_, MenuArt::flags_, MenuArt::inside_, MenuArt::outline_, MenuArt::loading_;

TEST_F(MenuArt, PicturesHaveTheirSizes) {
  EXPECT_EQ(sheet_.w, layout::kMenuSheetSize);
  EXPECT_EQ(sheet_.h, layout::kMenuSheetSize);
  EXPECT_EQ(flags_.w, layout::kFlagSheetW);
  EXPECT_EQ(flags_.h, layout::kFlagSheetH);
  EXPECT_EQ(inside_.w, layout::kShirtTexSize);
  EXPECT_EQ(inside_.h, layout::kShirtTexSize);
  EXPECT_GE(inside_.w, layout::kShirtCut.x2);
  EXPECT_GE(inside_.h, layout::kShirtCut.y2);
  EXPECT_EQ(inside_.w, outline_.w);
  EXPECT_EQ(inside_.h, outline_.h);
  EXPECT_EQ(loading_.w, layout::kLoadingW);
  EXPECT_EQ(loading_.h, layout::kLoadingH);
  // Every area lies on the sheet.
  for (const Area& a : sheetAreas()) {
    EXPECT_TRUE(a.x1 >= 0 && a.y1 >= 0 && a.x2 <= sheet_.w && a.y2 <= sheet_.h && a.x1 < a.x2 && a.y1 < a.y2) << a.name;
  }
}

TEST_F(MenuArt, NoPureMagentaAndTransparentTexelsTakeTheirNeighboursColour) {
  for (const ag::Image* img : {&sheet_, &flags_, &inside_, &outline_, &loading_}) {
    int magenta = 0, stray = 0;
    for (int y = 0; y < img->h; ++y)
      for (int x = 0; x < img->w; ++x) {
        const uint8_t* p = img->at(x, y);
        if (p[0] == 255 && p[1] == 0 && p[2] == 255) ++magenta;
        if (p[3] != 0) continue;
        // A transparent texel next to visible ones has a colour within their range.
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0}, seen = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img->w || ny >= img->h || img->at(nx, ny)[3] == 0) continue;
            ++seen;
            for (int c = 0; c < 3; ++c)
              lo[c] = std::min(lo[c], int(img->at(nx, ny)[c])), hi[c] = std::max(hi[c], int(img->at(nx, ny)[c]));
          }
        if (!seen) continue;
        for (int c = 0; c < 3; ++c)
          if (p[c] + 2 < lo[c] || p[c] > hi[c] + 2) {
            ++stray;
            break;
          }
      }
    EXPECT_EQ(magenta, 0);
    EXPECT_EQ(stray, 0);
  }
}

TEST_F(MenuArt, TexelsOutsideEveryAreaAreTransparent) {
  // What the screens cut, plus two opaque rows and columns that keep the background's edge
  // and one row above the title that keeps its top edge under linear filtering.
  std::vector<Area> claimed = sheetAreas();
  claimed.push_back({"background edge", 0, 0, 642, 482});
  claimed.push_back({"title edge", 456, 729, 676, 730});
  int stray = 0;
  for (int y = 0; y < sheet_.h; ++y)
    for (int x = 0; x < sheet_.w; ++x) {
      bool inside = false;
      for (const Area& a : claimed) inside = inside || (x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2);
      if (!inside && alpha(sheet_, x, y)) ++stray;
    }
  EXPECT_EQ(stray, 0);
  // Areas that are not drawn against a neighbour keep their outermost texels clear.
  for (const Area& a : {kVersus, kPanel, kLabel1, kLabel2, kLabelCpu, kVolume, kRows, stripes(0), stripes(1),
                        stripes(2), formation(0), formation(5)}) {
    int ring = covered(sheet_, a.x1, a.y1, a.x2, a.y1 + 1) + covered(sheet_, a.x1, a.y2 - 1, a.x2, a.y2) +
               covered(sheet_, a.x1, a.y1, a.x1 + 1, a.y2) + covered(sheet_, a.x2 - 1, a.y1, a.x2, a.y2);
    EXPECT_EQ(ring, 0) << a.name;
  }
}

TEST_F(MenuArt, BackgroundIsOpaqueAndDarkerUnderTheCreditsAndBars) {
  EXPECT_EQ(covered(sheet_, 0, 0, 642, 482, 254), 642 * 482);
  // Compared with the lit middle of the pitch.
  float middle = meanLuminance(sheet_, 120, 260, 360, 380);
  float credits = meanLuminance(sheet_, 100, 405, 320, 432);
  float bars = meanLuminance(sheet_, 370, 270, 640, 440);
  EXPECT_LT(credits, middle * 0.75f);
  EXPECT_LT(bars, middle * 0.9f);
  // White credits and black bar labels both need contrast: not bright under the credits.
  EXPECT_LT(credits, 110.f);
}

// The country screen's side panels hide the background's banner behind them: inside its
// rounded rim the panel is opaque.
TEST_F(MenuArt, SidePanelIsOpaqueInsideItsRim) {
  const int inset = 4, corner = 10;
  const int x1 = kPanel.x1 + inset, x2 = kPanel.x2 - inset;
  const int y1 = kPanel.y1 + inset, y2 = kPanel.y2 - inset;
  EXPECT_EQ(covered(sheet_, x1 + corner, y1, x2 - corner, y2, 254), (x2 - x1 - 2 * corner) * (y2 - y1));
  EXPECT_EQ(covered(sheet_, x1, y1 + corner, x2, y2 - corner, 254), (x2 - x1) * (y2 - y1 - 2 * corner));
}

TEST_F(MenuArt, EveryAreaHasContent) {
  for (const Area& a : sheetAreas()) {
    int n = covered(sheet_, a, 128);
    if (std::string(a.name) == "stripes") continue;  // checked with the shirt
    EXPECT_GT(n, (a.x2 - a.x1) * (a.y2 - a.y1) / 10) << a.name;
  }
  // The wordmark fills a good part of both bands.
  EXPECT_GT(covered(sheet_, kLogoTop, 128), 640 * 108 / 5);
  EXPECT_GT(covered(sheet_, kLogoBottom, 128), 640 * 61 / 8);
  // The title reaches the top of its area: it hangs from the top of the screen.
  EXPECT_GT(covered(sheet_, kTitle.x1, kTitle.y1, kTitle.x2, kTitle.y1 + 1, 200), 150);
}

TEST_F(MenuArt, MenuBarHasItsLeftEndInsideTheKeyScreensCut) {
  // The key screen cuts its "Back" from the bar: the bar's visible texels start one texel
  // inside that cut.
  EXPECT_EQ(covered(sheet_, kBar.x1, kBar.y1, kKeysBack.x1 + 1, kBar.y2), 0);
  EXPECT_EQ(covered(sheet_, kBar.x1, kBar.y1, kBar.x2, kKeysBack.y1 + 1), 0);
  // A solid body where the label is written (black, at +25, +3).
  EXPECT_EQ(covered(sheet_, 80, 816, 390, 838, 250), 310 * 22);
  float body = meanLuminance(sheet_, 80, 816, 390, 838);
  EXPECT_GT(body, 180.f);
}

TEST_F(MenuArt, SkillPointsEndOnTheirPitch) {
  const Area &f = kSkillFull, &e = kSkillEmpty;
  const int pitch = layout::kSkillPitch;
  for (int k = 0; k < 16; ++k) {
    int x = f.x1 + pitch * k;
    EXPECT_GT(covered(sheet_, x, f.y1 + 1, x + pitch - 1, f.y2 - 1, 200), 40) << k;
    EXPECT_GT(covered(sheet_, x, e.y1 + 1, x + pitch - 1, e.y2 - 1, 100), 30) << k;
    // The gap after each point, so a bar cut at any point shows no sliver of the next.
    EXPECT_EQ(covered(sheet_, x + pitch - 1, f.y1, x + pitch, e.y2), 0) << k;
  }
  // The two strips touch: their facing rows stay clear.
  for (int y : {f.y1, f.y2 - 1, e.y1, e.y2 - 1}) EXPECT_EQ(covered(sheet_, f.x1, y, f.x2, y + 1), 0) << y;
  // Filled points are bright, empty ones dark.
  EXPECT_GT(meanLuminance(sheet_, f.x1, f.y1 + 3, f.x2 - 1, f.y2 - 3),
            2.f * meanLuminance(sheet_, e.x1, e.y1 + 3, e.x2 - 1, e.y2 - 3));
}

TEST_F(MenuArt, FormationLabelsAreSeparateAndDistinct) {
  for (int f = 0; f < layout::kFormations; ++f) {
    Area a = formation(f);
    EXPECT_EQ(covered(sheet_, a.x1, a.y1, a.x2, a.y1 + 1), 0) << f;
    EXPECT_EQ(covered(sheet_, a.x1, a.y2 - 1, a.x2, a.y2), 0) << f;
    for (int g = 0; g < f; ++g) {
      Area b = formation(g);
      int diff = 0;
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 47; ++x)
          diff +=
              std::abs(int(luminance(sheet_, a.x1 + x, a.y1 + y)) - int(luminance(sheet_, b.x1 + x, b.y1 + y))) > 60;
      EXPECT_GT(diff, 20) << f << " and " << g;
    }
  }
}

TEST_F(MenuArt, VolumeSquaresEndAtTheirLevels) {
  const int y1 = layout::kSquaresY1, y2 = layout::kSquaresY2;
  for (int k = 1; k <= 15; ++k) {
    EXPECT_GT(covered(sheet_, kSquareEnds[k - 1], y1, kSquareEnds[k], y2, 200), 60) << k;
    // Level k's cut ends in a clear column: no part of square k + 1 shows.
    EXPECT_EQ(covered(sheet_, kSquareEnds[k] - 1, y1, kSquareEnds[k], y2), 0) << k;
  }
  EXPECT_EQ(covered(sheet_, layout::kSquaresX, y1, kSquareEnds[0] + 1, y2), 0);  // level 0 shows nothing
  EXPECT_EQ(covered(sheet_, kSquareEnds[15], y1, kSquareEnds[16], y2), 0);       // there is no sixteenth square
}

TEST_F(MenuArt, RowPanelBodyStaysInItsRows) {
  // The options rows stand 40 apart; the key boxes and "Restore defaults" are cut from rows
  // 875..912 of the panel, the right end up to x 315.
  const Area& box = kRestore;
  EXPECT_EQ(covered(sheet_, kRows.x1, kRows.y1, kRows.x2, box.y1), 0);
  EXPECT_EQ(covered(sheet_, kRows.x1, box.y2, kRows.x2, kRows.y2), 0);
  EXPECT_EQ(covered(sheet_, kRows.x2, box.y1, kKeyBoxRight.x2, box.y2), 0);
  EXPECT_EQ(covered(sheet_, box.x1, box.y1 + 2, box.x2, box.y2 - 2, 200), (box.x2 - box.x1) * (box.y2 - box.y1 - 4));
  // The key box's two pieces both show an end of the panel.
  EXPECT_GT(covered(sheet_, kKeyBoxLeft.x1, box.y1, box.x1, box.y2, 100), 100);
  EXPECT_GT(covered(sheet_, box.x2 - 1, box.y1, kRows.x2, box.y2, 100), 100);
  // White texts are written on it: it is dark.
  EXPECT_LT(meanLuminance(sheet_, box.x1, box.y1 + 2, box.x2, box.y2 - 2), 90.f);
}

TEST_F(MenuArt, PointerTipIsItsHotSpot) {
  // The menu draws the area at mouse - (6, 4), the key screen cuts its own smaller area and
  // takes that one's corner as the hot spot.
  const int tx = layout::kPointerTipX, ty = layout::kPointerTipY;
  EXPECT_EQ(tx - kPointer.x1, 6);
  EXPECT_EQ(ty - kPointer.y1, 4);
  EXPECT_GT(alpha(sheet_, tx, ty) + alpha(sheet_, tx + 1, ty + 1), 200);
  EXPECT_EQ(covered(sheet_, kPointer.x1, kPointer.y1, kPointer.x2, ty), 0);
  EXPECT_EQ(covered(sheet_, kPointer.x1, kPointer.y1, tx, kPointer.y2), 0);
  EXPECT_EQ(covered(sheet_, kPointer), covered(sheet_, kKeysPointer));
}

TEST_F(MenuArt, FlagSheetHoldsSixteenDistinctFlags) {
  // The country screen's 35-pixel cells are the cells of the 5 x 6 grid the HUD and the cup cut.
  using layout::kFlagCell;
  const int fw = layout::kFlagW, fh = layout::kFlagH, gx = (kFlagCell - fw) / 2, gy = (kFlagCell - fh) / 2;
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < layout::kFlagCols * layout::kFlagRows; ++c) {
    const layout::Rect cell = layout::flagCellRect(c, flags_.w / kFlagCell);
    const layout::Cut grid = layout::flagGridCut(c + 1, flags_.w, flags_.h);
    ASSERT_TRUE(grid.x == cell.x1 && grid.y == cell.y1 && grid.w == cell.w() && grid.h == cell.h()) << "cell " << c;
    const int ox = cell.x1, oy = cell.y1;
    int n = covered(flags_, ox, oy, cell.x2, cell.y2);
    if (c >= 16) {
      EXPECT_EQ(n, 0) << "cell " << c;
      continue;
    }
    // The flag, centred, opaque, with a one-pixel gutter left and right.
    EXPECT_EQ(covered(flags_, ox + gx, oy + gy, ox + gx + fw, oy + gy + fh, 254), fw * fh) << "cell " << c;
    EXPECT_EQ(n, fw * fh) << "cell " << c;
    // A thin dark border.
    EXPECT_LT(luminance(flags_, ox + gx, oy + gy), 90.f);
    EXPECT_LT(luminance(flags_, ox + gx + fw - 1, oy + gy + fh - 1), 90.f);
    std::vector<int> px;
    for (int y = gy + 1; y < gy + fh - 1; ++y)
      for (int x = gx + 1; x < gx + fw - 1; ++x)
        for (int k = 0; k < 3; ++k) px.push_back(flags_.at(ox + x, oy + y)[k]);
    cells.push_back(px);
  }
  for (size_t a = 0; a < cells.size(); ++a)
    for (size_t b = 0; b < a; ++b) {
      long diff = 0;
      for (size_t i = 0; i < cells[a].size(); ++i) diff += std::abs(cells[a][i] - cells[b][i]);
      EXPECT_GT(double(diff) / double(cells[a].size()), 25.0) << "flags " << a + 1 << " and " << b + 1;
    }
}

TEST_F(MenuArt, ShirtLayersLineUp) {
  // Outline frame: the inside and the stripes at their offsets; all within the cut.
  const layout::Rect& cut = layout::kShirtCut;
  const int idx = layout::kShirtInsideDx, idy = layout::kShirtInsideDy;
  EXPECT_EQ(covered(inside_, 0, 0, inside_.w, inside_.h), covered(inside_, cut.x1, cut.y1, cut.x2, cut.y2));
  EXPECT_EQ(covered(outline_, 0, 0, outline_.w, outline_.h), covered(outline_, cut.x1, cut.y1, cut.x2, cut.y2));
  // The inside is light and grey, so the team colour tints it truly.
  double lum = 0, chroma = 0;
  int n = 0;
  for (int y = 0; y < inside_.h; ++y)
    for (int x = 0; x < inside_.w; ++x) {
      if (alpha(inside_, x, y) < 255) continue;
      const uint8_t* p = inside_.at(x, y);
      lum += luminance(inside_, x, y);
      chroma += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
      ++n;
    }
  ASSERT_GT(n, 2500);
  EXPECT_GT(lum / n, 170.0);
  EXPECT_LT(chroma / n, 8.0);
  // The middle of the chest: inside opaque, outline clear, stripes and hoops drawn there.
  int fx = 55, fy = 60;
  EXPECT_EQ(alpha(inside_, fx - idx, fy - idy), 255);
  EXPECT_EQ(alpha(outline_, fx, fy), 0);
  // The outline's edge lies round the inside: texels left and right of the body are dark.
  int left = -1, right = -1;
  for (int x = cut.x1; x < cut.x2; ++x)
    if (alpha(outline_, x, fy) > 128) (left < 0 ? left : right) = x;
  ASSERT_GE(left, 0);
  ASSERT_GT(right, left);
  EXPECT_LT(luminance(outline_, left, fy), 80.f);
  EXPECT_GT(alpha(inside_, left + 2 - idx, fy - idy), 200);
  EXPECT_GT(alpha(inside_, right - 2 - idx, fy - idy), 200);
  EXPECT_EQ(alpha(inside_, left - 3 - idx, fy - idy), 0);
  EXPECT_EQ(alpha(inside_, right + 3 - idx, fy - idy), 0);
  // Each stripe overlay stays on the shirt; plain is almost transparent.
  for (int s = 0; s < layout::kStripePatterns; ++s) {
    Area a = stripes(s);
    int off = 0, strong = 0;
    for (int y = a.y1; y < a.y2; ++y)
      for (int x = a.x1; x < a.x2; ++x) {
        int al = alpha(sheet_, x, y);
        if (!al) continue;
        strong += al > 128;
        // Stripe texel (x, y) is an outline-frame texel, and so an inside texel.
        int ix = x - a.x1 + layout::kStripeDx - idx, iy = y - a.y1 + layout::kStripeDy - idy;
        bool on = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int qx = ix + dx, qy = iy + dy;
            on = on || (qx >= 0 && qy >= 0 && qx < inside_.w && qy < inside_.h && alpha(inside_, qx, qy) > 0);
          }
        off += !on;
      }
    EXPECT_EQ(off, 0) << "pattern " << s;
    if (s == 0) {
      EXPECT_EQ(strong, 0);
      EXPECT_GT(covered(sheet_, a), 0);
    } else {
      EXPECT_GT(strong, 900) << "pattern " << s;
    }
  }
}

TEST_F(MenuArt, LoadingPictureSplitsIntoWordAndDots) {
  int h = loading_.h;
  // The front end shows the word and one more dot a step; the match cuts three pieces. Both
  // cut through clear columns.
  const int word = layout::kLoadingWordW, oneDot = word + layout::kLoadingDotStep;
  const int p1 = layout::kLoadingPieceX[1], p2 = layout::kLoadingPieceX[2];
  EXPECT_EQ(word + 2 * layout::kLoadingDotStep, layout::kLoadingW);
  EXPECT_GT(covered(loading_, 0, 0, p1, h, 128), p1 * h / 8);
  EXPECT_EQ(covered(loading_, p1, 0, p1 + 1, h), 0);
  EXPECT_GT(covered(loading_, p1 + 1, 0, p2, h, 128), 12);
  EXPECT_EQ(covered(loading_, p2, 0, oneDot + 1, h), 0);
  EXPECT_GT(covered(loading_, oneDot + 1, 0, layout::kLoadingW, h, 128), 12);
  const layout::Cut last = layout::loadingPiece(2, loading_.w, h);
  EXPECT_EQ(last.x + last.w, loading_.w);
}

}  // namespace
