// The match's pictures as the build made them: read back out of the archive through the
// engine's resource layer, decoded with SDL2_image as the game decodes them, and checked
// where the match cuts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ColourDifference.h"
#include "KitColours.h"
#include "SheetChecks.h"
#include "core/Footballer.h"
#include "core/Image.h"
#include "core/Parallel.h"
#include "core/SheetLayout.h"
#include "engine/KIniReader.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "layout/Ball.h"
#include "layout/CupScreen.h"
#include "layout/FieldSheet.h"
#include "layout/Lawn.h"
#include "layout/PenaltyBoard.h"
#include "layout/Pitch.h"
#include "layout/Shadow.h"
#include "support/SdlHelpers.h"

namespace {

using ag::Image;
using ag::RGBA8;

using sheetcheck::Area;

const char* const kArt[] = {
    layout::kBallFile,       layout::kShadowFile,  layout::kKeeperFile,    layout::kLawnFile,
    layout::kFieldSheetFile, layout::kPenaltyFile, layout::kCupScreenFile,
};

// The archive's entry for a game file name: "data\gfx\ball.tga" is "data/gfx/ball.tga".
std::string entryName(std::string game) {
  for (char& c : game)
    if (c == '\\') c = '/';
  return game;
}

std::string playerSheet(int t) { return "data/gfx/players/player" + std::to_string(t) + ".png"; }

std::string archivePath() { return KMiscTools::makeFilePath("data\\soccer.dat"); }

// Entry names of the tar archive, read from its headers.
std::vector<std::string> archiveNames() {
  std::vector<std::string> names;
  FILE* f = std::fopen(archivePath().c_str(), "rb");
  if (!f) return names;
  unsigned char h[512];
  while (std::fread(h, 1, 512, f) == 512 && h[0]) {
    names.emplace_back(reinterpret_cast<char*>(h), strnlen(reinterpret_cast<char*>(h), 100));
    unsigned long size = std::strtoul(std::string(reinterpret_cast<char*>(h) + 124, 12).c_str(), nullptr, 8);
    std::fseek(f, long((size + 511) / 512 * 512), SEEK_CUR);
  }
  std::fclose(f);
  return names;
}

class MatchArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (KResource::_lArchives.first() == nullptr) KResource::addArchive(archivePath().c_str());
  }

  // The entry's bytes through KResource, as the game reads it.
  static std::vector<unsigned char> read(const std::string& name) {
    std::string game = name;
    for (char& c : game)
      if (c == '/') c = '\\';
    KResource r;
    std::vector<unsigned char> data;
    if (r.open(KMiscTools::makeFilePath(game.c_str()), K_RES_READ) != K_RES_OK) return data;
    int size = 0;
    r.seek(K_RES_END, 0);
    r.tell(&size);
    r.seek(K_RES_BEGIN, 0);
    data.resize(size_t(size));
    if (size > 0 && r.read(data.data(), uint32_t(size)) != K_RES_OK) data.clear();
    r.close();
    return data;
  }

  // Decoded by SDL2_image with the decoder the game chooses by name (TGA forced).
  static Image load(std::string name, int* bitsPerPixel = nullptr) {
    name = entryName(name);
    std::vector<unsigned char> bytes = read(name);
    Image img;
    const char* type = name.find(".tga") != std::string::npos   ? "TGA"
                       : name.find(".png") != std::string::npos ? "PNG"
                                                                : "";
    testsupport::DecodedImage d;
    if (bytes.empty() || !testsupport::decodeImage(bytes, type, d)) return img;
    // A BMP's bits per pixel sit at offset 28 of its headers.
    if (bitsPerPixel && bytes.size() > 30) *bitsPerPixel = bytes[28] | (bytes[29] << 8);
    img = Image(d.w, d.h);
    std::memcpy(img.px.data(), d.rgba.data(), std::min(img.px.size(), d.rgba.size()));
    return img;
  }
};

int luminance(RGBA8 p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

// No invisible texel next to a visible one that would show as a fringe under filtering:
// never the key colour, and filled from its neighbours, so never darker than the darkest
// of the visible texels round it.
void expectCleanEdges(const Image& img, const std::string& what) {
  int bad = 0;
  for (int y = 0; y < img.h && bad < 5; ++y)
    for (int x = 0; x < img.w && bad < 5; ++x) {
      RGBA8 t = img.get(x, y);
      if (t.a) continue;
      int darkest = 1000;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h || img.get(nx, ny).a == 0) continue;
          darkest = std::min(darkest, luminance(img.get(nx, ny)));
        }
      if (darkest == 1000) continue;
      bool magenta = t.r == 255 && t.g == 0 && t.b == 255;
      if (magenta || luminance(t) < darkest - 6) {
        ADD_FAILURE() << what << ": fringe texel at " << x << "," << y;
        ++bad;
      }
    }
}

struct Coverage {
  int opaque = 0, any = 0;
};
Coverage coverage(const Image& img, int x0, int y0, int w, int h) {
  Coverage c;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      int a = img.get(x, y).a;
      c.any += a > 0;
      c.opaque += a >= 200;
    }
  return c;
}

TEST_F(MatchArt, ArchiveListsEveryPictureAndTheResourceLayerReadsEachBack) {
  std::vector<std::string> names = archiveNames();
  ASSERT_FALSE(names.empty()) << "no archive at " << archivePath();
  std::set<std::string> have(names.begin(), names.end());
  std::vector<std::string> want;
  for (const char* art : kArt) want.push_back(entryName(art));
  for (int t = 1; t <= 16; ++t) want.push_back(playerSheet(t));
  for (const std::string& n : want) {
    EXPECT_TRUE(have.count(n)) << n << " missing from the archive";
    EXPECT_FALSE(read(n).empty()) << n << " not readable through KResource";
  }
}

TEST_F(MatchArt, PlayerSheetsKeepTheirCellsClear) {
  for (int t = 1; t <= 16; ++t) {
    std::string name = playerSheet(t);
    Image s = load(name);
    ASSERT_GE(s.w, layout::kPlayerSheetW) << name;
    ASSERT_GE(s.h, layout::kPlayerSheetH) << name;
    expectCleanEdges(s, name);
    std::vector<Area> cells;
    for (int f = 0; f < layout::kPlayerFacings; ++f)
      for (int c = 0; c < layout::kPlayerColumns; ++c) {
        int n = ag::playerCellIndex(f, c);
        if (n < 0) continue;
        int x, y;
        ag::playerCellOrigin(n, x, y);
        cells.push_back({"cell", {x, y, layout::kPlayerCell, layout::kPlayerCell}});
        SCOPED_TRACE(name + " facing " + std::to_string(f) + " column " + std::to_string(c));
        // Rows 0..6 and 59 and the one-pixel border stay transparent: the cup cuts at y 67
        // and the goal zoom would pull neighbouring rows in.
        EXPECT_EQ(coverage(s, x, y, 60, 7).any, 0);
        EXPECT_EQ(coverage(s, x, y + 59, 60, 1).any, 0);
        EXPECT_EQ(coverage(s, x, y, 1, 60).any, 0);
        EXPECT_EQ(coverage(s, x + 59, y, 1, 60).any, 0);
        if (c == 8 || c == 18 || c == 19) continue;  // never drawn
        EXPECT_GT(coverage(s, x, y, 60, 60).opaque, 150);
      }
    // Nothing between the cells.
    EXPECT_EQ(sheetcheck::strayTexels(s, cells), 0) << name;
    // Standing, the figure's feet are at (30, 40) of its cell and it is about 30 px tall.
    for (int f = 0; f < 8; f += 2) {
      int x, y;
      ag::playerCellOrigin(ag::playerCellIndex(f, 0), x, y);
      int top = 60, bottom = -1;
      double mass = 0, mx = 0;
      for (int j = 0; j < 60; ++j)
        for (int i = 0; i < 60; ++i) {
          int a = s.get(x + i, y + j).a;
          if (a >= 128) top = std::min(top, j), bottom = std::max(bottom, j);
          mass += a, mx += a * (i + 0.5);
        }
      EXPECT_NEAR(bottom, 40, 5) << name << " facing " << f;
      EXPECT_NEAR(mx / mass, 30, 3) << name << " facing " << f;
      EXPECT_GE(bottom - top, 24) << name << " facing " << f;
      EXPECT_LE(bottom - top, 40) << name << " facing " << f;
    }
  }
}

TEST_F(MatchArt, SidesWearTheirOwnShirts) {
  // The chest of the idle figure facing down takes the side's shirt colour, so each side
  // differs from the others where the kits differ (here: the light and the dark fallback).
  Image light = load("data/gfx/players/player1.png"), dark = load("data/gfx/players/player4.png");
  ASSERT_GT(light.w, 0);
  ASSERT_GT(dark.w, 0);
  auto meanLum = [](const Image& s) {
    long sum = 0, n = 0;
    for (int j = 19; j < 25; ++j)
      for (int i = 26; i < 35; ++i)
        if (s.get(i, j).a >= 200) sum += luminance(s.get(i, j)), ++n;
    return n ? sum / n : -1;
  };
  EXPECT_GT(meanLum(light), 150);
  EXPECT_LT(meanLum(dark), 90);
}

// ---- The kits as drawn ----

// Where a kit part lies on a sheet: sheet pixels, from the figure of each cell.
struct KitPlaces {
  kitcolours::Pixels shirt, legs;
};

void addCell(KitPlaces& k, const ag::FigureBuffer& buf, int x0, int y0) {
  for (auto p : kitcolours::shirtPixels(buf)) k.shirt.push_back({x0 + p.first, y0 + p.second});
  for (auto p : kitcolours::legsPixels(buf)) k.legs.push_back({x0 + p.first, y0 + p.second});
}

// The running sprites of every facing, what the lawn shows nearly all the time.
const KitPlaces& playerKitPlaces() {
  static const KitPlaces places = [] {
    const int columns = 8;
    std::vector<ag::FigureBuffer> bufs(size_t(layout::kPlayerFacings * columns));
    ag::parallelFor(int(bufs.size()), [&](int i) { bufs[size_t(i)] = ag::playerCellFigure(i / columns, i % columns); });
    KitPlaces k;
    for (size_t i = 0; i < bufs.size(); ++i) {
      int x, y;
      ag::playerCellOrigin(ag::playerCellIndex(int(i) / columns, int(i) % columns), x, y);
      addCell(k, bufs[i], x, y);
    }
    return k;
  }();
  return places;
}

// Every picture of the keeper.
const KitPlaces& keeperKitPlaces() {
  static const KitPlaces places = [] {
    const auto& cells = ag::keeperCells();
    std::vector<ag::FigureBuffer> bufs(cells.size());
    ag::parallelFor(int(cells.size()), [&](int i) { bufs[size_t(i)] = ag::keeperCellFigure(cells[size_t(i)]); });
    KitPlaces k;
    for (size_t i = 0; i < cells.size(); ++i) addCell(k, bufs[i], cells[i].x, cells[i].y);
    return k;
  }();
  return places;
}

kitcolours::MeanColour meanOf(const Image& sheet, const kitcolours::Pixels& places) {
  kitcolours::MeanColour m;
  for (auto p : places) {
    const RGBA8 c = sheet.get(p.first, p.second);
    m.add(c.r, c.g, c.b);
  }
  return m;
}

struct DrawnKit {
  std::string name;
  kitcolours::MeanColour shirt, legs;
};

// Every lawn tile in 64-pixel patches: each patch lies within one mowing stripe or check.
std::vector<kitcolours::MeanColour> lawnPatches(const Image& lawn) {
  std::vector<kitcolours::MeanColour> patches;
  const int patch = layout::kLawnTile / 4;
  for (int k = 0; k < layout::kLawnTiles; ++k) {
    const layout::Cut t = layout::lawnTile(k, lawn.w, lawn.h);
    for (int py = 0; py < t.h; py += patch)
      for (int px = 0; px < t.w; px += patch) {
        kitcolours::MeanColour m;
        for (int y = 0; y < patch; ++y)
          for (int x = 0; x < patch; ++x) {
            const RGBA8 c = lawn.get(t.x + px + x, t.y + py + y);
            m.add(c.r, c.g, c.b);
          }
        patches.push_back(m);
      }
  }
  return patches;
}

// At sprite size on the lawn a player sees a kit's colours, not its pattern: every two sides'
// kits, as drawn, keep the rule of kitcolours::expectToldApart, and no shirt melts into any
// stripe of the lawn or into the keepers' shirt. Colours are the mean over the running sprites
// of every facing, by both blends.
TEST_F(MatchArt, EveryPairOfKitsIsToldApartOnTheLawn) {
  using colourdiff::ciede2000;
  const double kAgainstLawn = 20, kAgainstKeeper = 20;
  KIniReader ini;
  ASSERT_TRUE(ini.setIni(KMiscTools::makeFilePath("data\\flags.txt")));
  std::vector<DrawnKit> kits;
  for (int t = 1; t <= 16; ++t) {
    Image sheet = load(playerSheet(t));
    ASSERT_GE(sheet.w, layout::kPlayerSheetW) << playerSheet(t);
    ASSERT_GE(sheet.h, layout::kPlayerSheetH) << playerSheet(t);
    char name[128] = "";
    ini.getString(("TEAM" + std::to_string(t)).c_str(), "name", name, sizeof(name));
    kits.push_back({std::to_string(t) + " " + name, meanOf(sheet, playerKitPlaces().shirt),
                    meanOf(sheet, playerKitPlaces().legs)});
  }
  ASSERT_GT(playerKitPlaces().shirt.size(), 1000u);
  ASSERT_GT(playerKitPlaces().legs.size(), 600u);

  const Image keeperSheet = load(layout::kKeeperFile);
  ASSERT_GE(keeperSheet.w, layout::kKeeperSheetW);
  ASSERT_GE(keeperSheet.h, layout::kKeeperSheetH);
  ASSERT_GT(keeperKitPlaces().shirt.size(), 500u);
  const kitcolours::MeanColour keeper = meanOf(keeperSheet, keeperKitPlaces().shirt);
  const Image lawn = load(layout::kLawnFile);
  ASSERT_GT(lawn.w, 0);
  const std::vector<kitcolours::MeanColour> grass = lawnPatches(lawn);

  for (kitcolours::Blend blend : {kitcolours::kMeanOfValues, kitcolours::kMeanOfLight}) {
    SCOPED_TRACE(blend == kitcolours::kMeanOfValues ? "mean of the pixels' values" : "mean of the pixels' light");
    for (const DrawnKit& k : kits) {
      double nearestGrass = 1e9;
      for (const kitcolours::MeanColour& g : grass)
        nearestGrass = std::min(nearestGrass, ciede2000(k.shirt.lab(blend), g.lab(blend)));
      EXPECT_GE(nearestGrass, kAgainstLawn) << k.name << " on the lawn";
      EXPECT_GE(ciede2000(k.shirt.lab(blend), keeper.lab(blend)), kAgainstKeeper) << k.name << " against the keepers";
    }
    for (size_t a = 0; a < kits.size(); ++a)
      for (size_t b = a + 1; b < kits.size(); ++b)
        kitcolours::expectToldApart(kits[a].name + " and " + kits[b].name,
                                    {kits[a].shirt.lab(blend), kits[a].legs.lab(blend)},
                                    {kits[b].shirt.lab(blend), kits[b].legs.lab(blend)});
  }
}

// A shirt carries most of a sprite's pixels: two sides whose shirts are one hue read as one crowd
// once the players bunch, whatever their legs. The pair players confused that way wear shirts
// far apart in the team table itself.
TEST_F(MatchArt, ThePairOnceOneCrowdWearsShirtsFarApartInTheTable) {
  KIniReader ini;
  ASSERT_TRUE(ini.setIni(KMiscTools::makeFilePath("data\\flags.txt")));
  auto shirtOf = [&ini](const std::string& country) {
    for (int t = 1; t <= 16; ++t) {
      const std::string sec = "TEAM" + std::to_string(t);
      char name[128] = "";
      ini.getString(sec.c_str(), "name", name, sizeof(name));
      if (country == name)
        return colourdiff::labFromSrgb(ini.getValue(sec.c_str(), "red", 0), ini.getValue(sec.c_str(), "green", 0),
                                       ini.getValue(sec.c_str(), "blue", 0));
    }
    ADD_FAILURE() << country << " is not in the table";
    return colourdiff::Lab{};
  };
  EXPECT_GE(colourdiff::ciede2000(shirtOf("Pampera"), shirtOf("Nova Estra")), 30);
}

// A pattern shows only where it contrasts with its shirt: stripes are navy, hoops white.
TEST_F(MatchArt, PatternsContrastWithTheirShirts) {
  KIniReader ini;
  ASSERT_TRUE(ini.setIni(KMiscTools::makeFilePath("data\\flags.txt")));
  const double trim[3][3] = {{0, 0, 0}, {28, 42, 90}, {246, 248, 252}};
  for (int t = 1; t <= 16; ++t) {
    const std::string sec = "TEAM" + std::to_string(t);
    const int pattern = ini.getValue(sec.c_str(), "STRIPE", -1);
    if (pattern != 1 && pattern != 2) continue;
    const double dr = ini.getValue(sec.c_str(), "red", 0) - trim[pattern][0];
    const double dg = ini.getValue(sec.c_str(), "green", 0) - trim[pattern][1];
    const double db = ini.getValue(sec.c_str(), "blue", 0) - trim[pattern][2];
    EXPECT_GT(std::sqrt(dr * dr + dg * dg + db * db), 200) << "team " << t;
  }
}

TEST_F(MatchArt, KeeperSheetHasEveryPictureTheKeeperCuts) {
  Image s = load(layout::kKeeperFile);
  ASSERT_GE(s.w, layout::kKeeperSheetW);
  ASSERT_GE(s.h, layout::kKeeperSheetH);
  expectCleanEdges(s, "goalkeeper");
  std::vector<Area> cells;
  for (const auto& c : ag::keeperCells())
    cells.push_back({"keeper cell", {c.x, c.y, layout::kKeeperCellW, layout::kKeeperCellH}});
  EXPECT_EQ(sheetcheck::strayTexels(s, cells), 0);
  for (const auto& c : ag::keeperCells()) {
    SCOPED_TRACE("keeper cell " + std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_GT(coverage(s, c.x, c.y, 67, 60).opaque, 150);
    EXPECT_EQ(coverage(s, c.x, c.y + 59, 67, 1).any, 0);
    EXPECT_EQ(coverage(s, c.x, c.y, 67, 1).any, 0);
  }
  // Standing keepers have their feet at (33.5, 40) (seen from behind, the heels reach lower).
  for (int y : {0, 120}) {
    int bottom = -1, left = 67, right = -1;
    for (int j = 0; j < 60; ++j)
      for (int i = 0; i < 67; ++i)
        if (s.get(i, y + j).a >= 128)
          bottom = std::max(bottom, j), left = std::min(left, i), right = std::max(right, i);
    EXPECT_NEAR(bottom, 43, 5) << y;
    EXPECT_NEAR((left + right) / 2.0, 33.5, 3) << y;
  }
}

TEST_F(MatchArt, BallFramesAreCleanDiscsWithAHighlightCell) {
  Image s = load(layout::kBallFile);
  ASSERT_EQ(s.w, layout::kBallSheetW);
  ASSERT_EQ(s.h, layout::kBallSheetH);
  expectCleanEdges(s, "ball");
  std::vector<Area> cells = {{"highlight", layout::kBallOverlay}};
  for (int i = 0; i < layout::kBallFrames; ++i) cells.push_back({"frame", layout::ballFrame(i)});
  EXPECT_EQ(sheetcheck::strayTexels(s, cells), 0);
  for (int i = 0; i < layout::kBallFrames; ++i) {
    const int x = layout::ballFrame(i).x, y = layout::ballFrame(i).y;
    SCOPED_TRACE("frame " + std::to_string(i));
    // Solid inside radius 22, nothing beyond 25: frame 0 is also the shadow's shape.
    for (int k = 0; k < 16; ++k) {
      float a = k * 0.3927f;
      EXPECT_EQ(s.get(x + int(27 + 21 * std::cos(a)), y + int(27 + 21 * std::sin(a))).a, 255);
      EXPECT_EQ(s.get(x + int(27 + 25.5f * std::cos(a)), y + int(27 + 25.5f * std::sin(a))).a, 0);
    }
  }
  // Successive frames differ (the ball turns), and the pattern has both white and dark.
  int diff = 0;
  for (int j = 0; j < 54; ++j)
    for (int i = 0; i < 54; ++i) diff += std::abs(luminance(s.get(i, j)) - luminance(s.get(54 + i, j))) > 60;
  EXPECT_GT(diff, 50);
  // The highlight: bright at the upper left, nothing at the lower right or outside the disc.
  const int hx = layout::kBallOverlay.x, hy = layout::kBallOverlay.y;
  EXPECT_GT(s.get(hx + 19, hy + 18).a, 150);
  EXPECT_LT(s.get(hx + 36, hy + 36).a, 40);
  EXPECT_EQ(s.get(hx + 1, hy + 1).a, 0);
}

TEST_F(MatchArt, ShadowIsASoftBlackEllipse) {
  Image s = load(layout::kShadowFile);
  ASSERT_EQ(s.w, layout::kShadowW);
  ASSERT_EQ(s.h, layout::kShadowH);
  RGBA8 mid = s.get(s.w / 2, s.h / 2);
  EXPECT_GT(mid.a, 180);
  EXPECT_LT(luminance(mid), 10);
  EXPECT_EQ(s.get(0, 0).a, 0);
  EXPECT_EQ(s.get(s.w - 1, s.h - 1).a, 0);
  EXPECT_GT(s.get(s.w / 2, s.h / 2).a, s.get(s.w / 2 + 9, s.h / 2).a);
}

TEST_F(MatchArt, LawnTilesAreOpaqueAndSeamless) {
  Image s = load(layout::kLawnFile);
  ASSERT_EQ(s.w, layout::kLawnW);
  ASSERT_EQ(s.h, layout::kLawnH);
  EXPECT_EQ(coverage(s, 0, 0, s.w, s.h).opaque, s.w * s.h);
  for (int k = 0; k < layout::kLawnTiles; ++k) {
    const layout::Cut tile = layout::lawnTile(k, s.w, s.h);
    ASSERT_EQ(tile.w, layout::kLawnTile);
    ASSERT_EQ(tile.h, layout::kLawnTile);
    const int x0 = tile.x, y0 = tile.y;
    // Across the tile's wrap the colour steps no more than between neighbouring columns.
    long wrapX = 0, inX = 0, wrapY = 0, inY = 0;
    for (int i = 0; i < 256; ++i) {
      wrapX += std::abs(luminance(s.get(x0 + 255, y0 + i)) - luminance(s.get(x0, y0 + i)));
      inX += std::abs(luminance(s.get(x0 + 127, y0 + i)) - luminance(s.get(x0 + 128, y0 + i)));
      wrapY += std::abs(luminance(s.get(x0 + i, y0 + 255)) - luminance(s.get(x0 + i, y0)));
      inY += std::abs(luminance(s.get(x0 + i, y0 + 100)) - luminance(s.get(x0 + i, y0 + 101)));
    }
    EXPECT_LT(wrapX, inX * 2 + 256) << "tile " << k;
    EXPECT_LT(wrapY, inY * 2 + 256) << "tile " << k;
  }
}

TEST_F(MatchArt, FieldSheetHoldsBoardsGoalsLinesCardsAndMiniMap) {
  Image s = load(layout::kFieldSheetFile);
  ASSERT_EQ(s.w, layout::kFieldSheetSize);
  ASSERT_EQ(s.h, layout::kFieldSheetSize);
  expectCleanEdges(s, "fieldbase");
  struct R {
    const char* what;
    layout::Cut cut;
    int minOpaque;
  };
  const R rects[] = {
      // clang-format off
      {"end board top", layout::kEndBoardTop, 10000},          {"end board bottom", layout::kEndBoardBottom, 10000},
      {"side left lower", layout::kSideBoardLeftLower, 8000},   {"side left upper", layout::kSideBoardLeftUpper, 8000},
      {"side right lower", layout::kSideBoardRightLower, 8000},
      {"side right upper", layout::kSideBoardRightUpper, 8000},
      {"goal top", layout::kGoalTop, 1000},                     {"goal bottom", layout::kGoalBottom, 1500},
      {"goal top net", layout::kGoalTopNet, 300},
      {"line quarter", layout::kLineQuarter, 8000},             {"yellow card", layout::kYellowCard, 2500},
      {"red card", layout::kRedCard, 2500},                     {"mini-map", layout::kMiniMap, 300},
      // clang-format on
  };
  std::vector<Area> areas;
  for (const R& r : rects) {
    EXPECT_GT(coverage(s, r.cut.x, r.cut.y, r.cut.w, r.cut.h).opaque, r.minOpaque) << r.what;
    areas.push_back({r.what, r.cut});
  }
  EXPECT_EQ(sheetcheck::strayTexels(s, areas), 0);
  // The markings are white on transparency; the touch line runs down the quarter's left
  // edge and the goal line along its top.
  const int qx = layout::kLineQuarter.x, qy = layout::kLineQuarter.y;
  for (int y = qy; y < qy + layout::kLineQuarter.h; ++y)
    for (int x = qx; x < qx + layout::kLineQuarter.w; ++x) {
      RGBA8 p = s.get(x, y);
      if (p.a) {
        ASSERT_TRUE(p.r > 240 && p.g > 240 && p.b > 240) << x << "," << y;
      }
    }
  for (int y = qy + 30; y < qy + layout::kLineQuarter.h; y += 37) EXPECT_GT(s.get(qx + 2, y).a, 200) << y;
  for (int x = qx + 30; x < qx + layout::kLineQuarter.w; x += 37) EXPECT_GT(s.get(x, qy + 2).a, 200) << x;
  // The mini-map's touch lines are one pixel wide, the right one on its last column.
  const layout::Cut& map = layout::kMiniMap;
  for (int v = 10; v < 100; v += 9) {
    EXPECT_GT(s.get(map.x + map.w - 1, map.y + v).a, 200) << v;
    EXPECT_EQ(s.get(map.x + map.w - 2, map.y + v).a, 0) << v;
  }
  // Cards: yellow and red where the cut is, centred, with room round them.
  const layout::Cut &yc = layout::kYellowCard, &rc = layout::kRedCard;
  RGBA8 y = s.get(yc.x + yc.w / 2, yc.y + yc.h / 2), r = s.get(rc.x + rc.w / 2, rc.y + rc.h / 2);
  EXPECT_TRUE(y.r > 200 && y.g > 150 && y.b < 90);
  EXPECT_TRUE(r.r > 150 && r.g < 60 && r.b < 60);
  EXPECT_EQ(coverage(s, yc.x, yc.y, yc.w, 4).any, 0);
  EXPECT_EQ(coverage(s, rc.x, rc.y, rc.w, 4).any, 0);
  // The top goal's mouth is see-through below the crossbar, between the posts.
  EXPECT_LT(s.get(layout::kGoalTop.x + 125, layout::kGoalTop.y + 62).a, 40);
}

// The quarter of the markings as the match lays it on the pitch (its top-left corner): each
// line is painted where the pitch's table has it, and stops where the table says.
TEST_F(MatchArt, MarkingsLieOnThePitchsLines) {
  using namespace layout;
  Image s = load(kFieldSheetFile);
  ASSERT_EQ(s.w, kFieldSheetSize);
  // The markings' alpha at a world pixel of the top-left quarter.
  auto alphaAt = [&](int wx, int wy) {
    return int(s.get(kLineQuarter.x + wx - kLineQuarterAt[0].x, kLineQuarter.y + wy - kLineQuarterAt[0].y).a);
  };
  const int spotX = kCentreX - 1;  // the quarter's last column
  struct Case {
    const char* what;
    int x, y;
    bool painted;
  } cases[] = {
      {"touch line", kTouchLeft, 600, true},
      {"touch line, inner edge", kTouchLeft + 4, 600, true},
      {"inside the touch line", kTouchLeft + 5, 600, false},
      {"goal line, outer edge", 300, kEndLineTop, true},
      {"goal line at the posts", 300, kGoalLineTop, true},
      {"in front of the goal line", 300, kGoalLineTop + 1, false},
      {"halfway line", 300, kHalfwayY - 1, true},
      {"halfway line, outer edge", 300, kHalfwayY - 3, true},
      {"short of the halfway line", 300, kHalfwayY - 4, false},
      {"penalty area side", kPenaltyAreaLeft, 300, true},
      {"outside the penalty area", kPenaltyAreaLeft - 1, 300, false},
      {"penalty area front", 400, kPenaltyAreaTopFront, true},
      {"in front of the penalty area", 400, kPenaltyAreaTopFront + 1, false},
      {"goal area side", kGoalAreaLeft, 200, true},
      {"outside the goal area", kGoalAreaLeft - 1, 200, false},
      {"goal area front", 500, kGoalAreaTopFront, true},
      {"in front of the goal area", 500, kGoalAreaTopFront + 1, false},
      {"penalty spot", spotX, kPenaltySpotTopY, true},
      {"beside the penalty spot", spotX, kPenaltySpotTopY - 6, false},
      {"penalty arc", spotX, kPenaltySpotTopY + kPenaltyArcRadius, true},
      {"centre circle", spotX, kHalfwayY - 1 - kCentreCircleRadius, true},
      {"inside the centre circle", spotX, kHalfwayY - 12 - kCentreCircleRadius, false},
      {"corner arc", kTouchLeft + 14, kEndLineTop + 14, true},
  };
  for (const Case& c : cases) {
    if (c.painted) EXPECT_GE(alphaAt(c.x, c.y), 200) << c.what << " at " << c.x << "," << c.y;
    else EXPECT_EQ(alphaAt(c.x, c.y), 0) << c.what << " at " << c.x << "," << c.y;
  }
}

TEST_F(MatchArt, ShootOutBoardAndFlaps) {
  using namespace layout;
  Image s = load(kPenaltyFile);
  ASSERT_EQ(s.w, kPenaltySheetW);
  ASSERT_EQ(s.h, kPenaltySheetH);
  expectCleanEdges(s, "penalty");
  const Cut& b = kPenaltyBoard;
  EXPECT_GT(coverage(s, b.x, b.y, b.w, b.h).opaque, b.w * b.h * 9 / 10);
  const std::vector<Area> halves = {{"blank", kPenaltyBlank},
                                    {"miss top", kPenaltyMissTop},
                                    {"miss bottom", kPenaltyMissBottom},
                                    {"goal top", kPenaltyGoalTop},
                                    {"goal bottom", kPenaltyGoalBottom}};
  for (const Area& h : halves)
    EXPECT_GT(coverage(s, h.cut.x, h.cut.y, h.cut.w, h.cut.h).opaque, h.cut.w * h.cut.h * 3 / 4) << h.what;
  std::vector<Area> all = halves;
  all.push_back({"board", b});
  EXPECT_EQ(sheetcheck::strayTexels(s, all), 0);
  // Misses are red, goals are not.
  auto reddest = [&](const Cut& c) {
    int best = 0;
    for (int j = c.y; j < c.y + c.h; ++j)
      for (int i = c.x; i < c.x + c.w; ++i) best = std::max(best, int(s.get(i, j).r) - int(s.get(i, j).g));
    return best;
  };
  EXPECT_GT(reddest(kPenaltyMissTop), 120);
  EXPECT_GT(reddest(kPenaltyMissBottom), 120);
  EXPECT_LT(reddest(kPenaltyGoalTop), 60);
  EXPECT_LT(reddest(kPenaltyBlank), 40);
}

TEST_F(MatchArt, CupScreenKeysOnlyItsCorners) {
  int bits = 0;
  Image s = load(layout::kCupScreenFile, &bits);
  ASSERT_EQ(s.w, layout::kCupScreenW);
  ASSERT_EQ(s.h, layout::kCupScreenH);
  EXPECT_EQ(bits, 24);
  // The key colour fills exactly a diagonal cut of each corner, so its edge is a clean staircase.
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      RGBA8 p = s.get(x, y);
      const bool keyed = p.r == 255 && p.g == 0 && p.b == 255;
      const int cx = std::min(x, s.w - 1 - x), cy = std::min(y, s.h - 1 - y);
      ASSERT_EQ(keyed, cx + cy < layout::kCupCornerCut) << x << "," << y;
    }
  // Every flag place of the bracket is framed and dark inside.
  for (int level = 0; level < layout::kCupLevels; ++level)
    for (int i = 0; i < (16 >> level); ++i) {
      const int x = layout::cupSlotX(level, i), y = layout::cupSlotY(level);
      ASSERT_TRUE(sheetcheck::onSheet({x, y, layout::kCupFlag, layout::kCupFlag}, s.w, s.h));
      EXPECT_LT(luminance(s.get(x + layout::kCupFlag / 2, y + layout::kCupFlag / 2)), 60) << level << "/" << i;
      EXPECT_GT(luminance(s.get(x + 17, y - 1)), 100) << level << "/" << i;
      if (level > 0) {
        EXPECT_GT(luminance(s.get(x - 1, y + 17)), 100) << level << "/" << i;
      }
    }
  // The first round's frames do not touch: the columns between neighbours are backdrop.
  for (int i = 0; i + 1 < 16; ++i)
    for (int gap = layout::kCupFlag; gap < layout::cupSlotX(0, 1) - layout::cupSlotX(0, 0); ++gap) {
      EXPECT_LT(luminance(s.get(layout::cupSlotX(0, i) + gap, layout::cupSlotY(0) + 17)), 60) << i;
    }
}

}  // namespace
