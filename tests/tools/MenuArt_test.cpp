// The front end's pictures as the data tool writes them into the archive: sizes, the areas
// the screens cut (content where they draw, transparency where they must not bleed), the
// flag grid, the shirt's three layers and the loading picture's pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/KResourceArchive.h"
#include "platform/Paths.h"
#include "core/Writers.h"

namespace {

struct Area {
  const char* name;
  int x1, y1, x2, y2;  // x2, y2 exclusive
};

// The areas the screens cut from the menu sheet.
const Area kBackground{"background", 0, 0, 640, 480};
const Area kLogoTop{"logo top", 0, 494, 640, 602};
const Area kLogoBottom{"logo bottom", 0, 602, 640, 663};
const Area kBar{"menu bar", 52, 809, 394, 842};
const Area kTitle{"title", 456, 730, 676, 775};
const Area kVersus{"versus", 404, 736, 450, 770};
const Area kPanel{"side panel", 720, 24, 850, 297};
const Area kSkillFull{"skill filled", 731, 300, 843, 312};
const Area kSkillEmpty{"skill empty", 731, 312, 843, 324};
const Area kLabel1{"player 1", 407, 680, 555, 720};
const Area kLabel2{"player 2", 583, 680, 735, 720};
const Area kLabelCpu{"computer", 754, 680, 941, 720};
const Area kVolume{"volume panel", 60, 709, 314, 760};
const Area kSquares{"volume squares", 85, 772, 300, 804};
const Area kRows{"row panel", 60, 869, 314, 920};
const Area kPointer{"pointer", 315, 768, 353, 806};
const int kSquareEnds[17] = {88, 102, 115, 128, 141, 154, 167, 180, 193, 206, 219, 231, 245, 258, 271, 284, 300};

Area formation(int f) { return {"formation", 760, 325 + 14 * f, 807, 339 + 14 * f}; }
Area stripes(int s) { return {"stripes", 736, 417 + 90 * s, 834, 500 + 90 * s}; }

std::vector<Area> sheetAreas() {
  std::vector<Area> all = {kBackground, kLogoTop, kLogoBottom, kBar,     kTitle,   kVersus, kPanel,
                           kSkillFull,  kSkillEmpty, kLabel1,   kLabel2,  kLabelCpu, kVolume, kSquares,
                           kRows,       kPointer};
  for (int f = 0; f < 6; ++f) all.push_back(formation(f));
  for (int s = 0; s < 3; ++s) all.push_back(stripes(s));
  return all;
}

bool readEntry(KResourceArchive& archive, const char* name, std::vector<uint8_t>& out) {
  KResource r;
  if (archive.openResource(name, &r) != K_RES_OK) return false;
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
    ASSERT_TRUE(readEntry(archive, "data/gfx/menu/menusoccer.png", bytes));
    ASSERT_TRUE(ag::decodePNG(bytes, sheet_));
    ASSERT_TRUE(readEntry(archive, "data/gfx/menu/flags.png", bytes));
    ASSERT_TRUE(ag::decodePNG(bytes, flags_));
    ASSERT_TRUE(readEntry(archive, "data/gfx/menu/maillotin.tga", bytes));
    ASSERT_TRUE(ag::decodeTGA(bytes, inside_));
    ASSERT_TRUE(readEntry(archive, "data/gfx/menu/maillot.tga", bytes));
    ASSERT_TRUE(ag::decodeTGA(bytes, outline_));
    ASSERT_TRUE(readEntry(archive, "data/gfx/loading.png", bytes));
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
  static int covered(const ag::Image& img, const Area& a, int min = 0) { return covered(img, a.x1, a.y1, a.x2, a.y2, min); }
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
  EXPECT_EQ(sheet_.w, 1024);
  EXPECT_EQ(sheet_.h, 1024);
  EXPECT_EQ(flags_.w, 175);
  EXPECT_EQ(flags_.h, 210);
  EXPECT_GE(inside_.w, 100);
  EXPECT_GE(inside_.h, 100);
  EXPECT_EQ(inside_.w, outline_.w);
  EXPECT_EQ(inside_.h, outline_.h);
  EXPECT_EQ(loading_.w, 167);
  EXPECT_GE(loading_.h, 30);
  EXPECT_LE(loading_.h, 50);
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
            for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], int(img->at(nx, ny)[c])), hi[c] = std::max(hi[c], int(img->at(nx, ny)[c]));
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
  for (const Area& a : {kVersus, kPanel, kLabel1, kLabel2, kLabelCpu, kVolume, kRows, stripes(0), stripes(1), stripes(2),
                        formation(0), formation(5)}) {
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
  // The key screen cuts (55, 812, 355, 842): the bar's visible texels start at x 56, y 813.
  EXPECT_EQ(covered(sheet_, kBar.x1, kBar.y1, 56, kBar.y2), 0);
  EXPECT_EQ(covered(sheet_, kBar.x1, kBar.y1, kBar.x2, 813), 0);
  // A solid body where the label is written (black, at +25, +3).
  EXPECT_EQ(covered(sheet_, 80, 816, 390, 838, 250), 310 * 22);
  float body = meanLuminance(sheet_, 80, 816, 390, 838);
  EXPECT_GT(body, 180.f);
}

TEST_F(MenuArt, SkillPointsEndOnTheirPitch) {
  for (int k = 0; k < 16; ++k) {
    int x = kSkillFull.x1 + 7 * k;
    EXPECT_GT(covered(sheet_, x, 301, x + 6, 311, 200), 40) << k;
    EXPECT_GT(covered(sheet_, x, 313, x + 6, 323, 100), 30) << k;
    // The gap after each point, so a bar cut at any point shows no sliver of the next.
    EXPECT_EQ(covered(sheet_, x + 6, 300, x + 7, 324), 0) << k;
  }
  // The two strips touch: their facing rows stay clear.
  for (int y : {300, 311, 312, 323}) EXPECT_EQ(covered(sheet_, 731, y, 843, y + 1), 0) << y;
  // Filled points are bright, empty ones dark.
  EXPECT_GT(meanLuminance(sheet_, 731, 303, 842, 309), 2.f * meanLuminance(sheet_, 731, 315, 842, 321));
}

TEST_F(MenuArt, FormationLabelsAreSeparateAndDistinct) {
  for (int f = 0; f < 6; ++f) {
    Area a = formation(f);
    EXPECT_EQ(covered(sheet_, a.x1, a.y1, a.x2, a.y1 + 1), 0) << f;
    EXPECT_EQ(covered(sheet_, a.x1, a.y2 - 1, a.x2, a.y2), 0) << f;
    for (int g = 0; g < f; ++g) {
      Area b = formation(g);
      int diff = 0;
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 47; ++x) diff += std::abs(int(luminance(sheet_, a.x1 + x, a.y1 + y)) - int(luminance(sheet_, b.x1 + x, b.y1 + y))) > 60;
      EXPECT_GT(diff, 20) << f << " and " << g;
    }
  }
}

TEST_F(MenuArt, VolumeSquaresEndAtTheirLevels) {
  for (int k = 1; k <= 15; ++k) {
    EXPECT_GT(covered(sheet_, kSquareEnds[k - 1], 772, kSquareEnds[k], 804, 200), 60) << k;
    // Level k's cut ends in a clear column: no part of square k + 1 shows.
    EXPECT_EQ(covered(sheet_, kSquareEnds[k] - 1, 772, kSquareEnds[k], 804), 0) << k;
  }
  EXPECT_EQ(covered(sheet_, 85, 772, 89, 804), 0);    // level 0 shows nothing
  EXPECT_EQ(covered(sheet_, 284, 772, 300, 804), 0);  // there is no sixteenth square
}

TEST_F(MenuArt, RowPanelBodyStaysInItsRows) {
  // The options rows stand 40 apart; the key boxes and "Restore defaults" are cut from rows
  // 875..912 of the panel, the right end up to x 315.
  EXPECT_EQ(covered(sheet_, kRows.x1, kRows.y1, kRows.x2, 875), 0);
  EXPECT_EQ(covered(sheet_, kRows.x1, 913, kRows.x2, kRows.y2), 0);
  EXPECT_EQ(covered(sheet_, 314, 875, 316, 913), 0);
  EXPECT_EQ(covered(sheet_, 66, 877, 310, 911, 200), 244 * 34);
  // The key box's two pieces both show an end of the panel.
  EXPECT_GT(covered(sheet_, 61, 875, 66, 913, 100), 100);
  EXPECT_GT(covered(sheet_, 309, 875, 314, 913, 100), 100);
  // White texts are written on it: it is dark.
  EXPECT_LT(meanLuminance(sheet_, 66, 877, 310, 911), 90.f);
}

TEST_F(MenuArt, PointerTipIsItsHotSpot) {
  // The tip at (321, 772): the menu draws the area at mouse - (6, 4), the key screen cuts
  // (320, 771, 350, 801) and takes its corner as the hot spot.
  EXPECT_GT(alpha(sheet_, 321, 772) + alpha(sheet_, 322, 773), 200);
  EXPECT_EQ(covered(sheet_, kPointer.x1, kPointer.y1, kPointer.x2, 772), 0);
  EXPECT_EQ(covered(sheet_, kPointer.x1, kPointer.y1, 321, kPointer.y2), 0);
  EXPECT_EQ(covered(sheet_, kPointer), covered(sheet_, 320, 771, 350, 801));
}

TEST_F(MenuArt, FlagSheetHoldsSixteenDistinctFlags) {
  // 5 x 6 cells of 35 pixels (the HUD divides the sheet by 5 and 6).
  ASSERT_EQ(flags_.w / 5, 35);
  ASSERT_EQ(flags_.h / 6, 35);
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < 30; ++c) {
    int ox = (c % 5) * 35, oy = (c / 5) * 35;
    int n = covered(flags_, ox, oy, ox + 35, oy + 35);
    if (c >= 16) {
      EXPECT_EQ(n, 0) << "cell " << c;
      continue;
    }
    // About 33 x 23, centred, opaque, with a one-pixel gutter left and right.
    EXPECT_EQ(covered(flags_, ox + 1, oy + 6, ox + 34, oy + 29, 254), 33 * 23) << "cell " << c;
    EXPECT_EQ(n, 33 * 23) << "cell " << c;
    // A thin dark border.
    EXPECT_LT(luminance(flags_, ox + 1, oy + 6), 90.f);
    EXPECT_LT(luminance(flags_, ox + 33, oy + 28), 90.f);
    std::vector<int> px;
    for (int y = 7; y < 28; ++y)
      for (int x = 2; x < 33; ++x)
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
  // Outline frame: the inside at (+10, +13), the stripes at (+8, +10); all within 100 x 100.
  EXPECT_EQ(covered(inside_, 0, 0, inside_.w, inside_.h), covered(inside_, 0, 0, 100, 100));
  EXPECT_EQ(covered(outline_, 0, 0, outline_.w, outline_.h), covered(outline_, 0, 0, 100, 100));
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
  EXPECT_EQ(alpha(inside_, fx - 10, fy - 13), 255);
  EXPECT_EQ(alpha(outline_, fx, fy), 0);
  // The outline's edge lies round the inside: texels left and right of the body are dark.
  int left = -1, right = -1;
  for (int x = 0; x < 100; ++x)
    if (alpha(outline_, x, fy) > 128) (left < 0 ? left : right) = x;
  ASSERT_GE(left, 0);
  ASSERT_GT(right, left);
  EXPECT_LT(luminance(outline_, left, fy), 80.f);
  EXPECT_GT(alpha(inside_, left + 2 - 10, fy - 13), 200);
  EXPECT_GT(alpha(inside_, right - 2 - 10, fy - 13), 200);
  EXPECT_EQ(alpha(inside_, left - 3 - 10, fy - 13), 0);
  EXPECT_EQ(alpha(inside_, right + 3 - 10, fy - 13), 0);
  // Each stripe overlay stays on the shirt; plain is almost transparent.
  for (int s = 0; s < 3; ++s) {
    Area a = stripes(s);
    int off = 0, strong = 0;
    for (int y = a.y1; y < a.y2; ++y)
      for (int x = a.x1; x < a.x2; ++x) {
        int al = alpha(sheet_, x, y);
        if (!al) continue;
        strong += al > 128;
        // Stripe texel (x, y) is outline-frame (x + 8, y + 10), inside texel (x - 2, y - 3).
        int ix = x - a.x1 - 2, iy = y - a.y1 - 3;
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
  // Shown 147, 157 and 167 pixels wide; the match cuts pieces at 147 and 156.
  EXPECT_GT(covered(loading_, 0, 0, 147, h, 128), 147 * h / 8);
  EXPECT_EQ(covered(loading_, 147, 0, 148, h), 0);
  EXPECT_GT(covered(loading_, 148, 0, 156, h, 128), 12);
  EXPECT_EQ(covered(loading_, 156, 0, 158, h), 0);
  EXPECT_GT(covered(loading_, 158, 0, 167, h, 128), 12);
}

}  // namespace
