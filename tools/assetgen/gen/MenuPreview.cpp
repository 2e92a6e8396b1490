// Contact sheets of the front end's pictures, for a person to look at: each picture over a
// checkerboard with its cut areas outlined, and the screens built from the cut pieces the
// way the game draws them (straight-alpha textures, bilinear filtering, 1.25 zoom at 800x600).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../core/Output.h"
#include "MenuArt.h"
#include "Teams.h"

namespace ag {
namespace menu {
namespace {

Canvas checkerboard(int w, int h, int cell = 8) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.at(x, y) = ((x / cell + y / cell) % 2) ? Color::hex(0x9a9aa4) : Color::hex(0x6a6a74);
  return c;
}

Canvas enlarge(const Image& img, int k) {
  Canvas src = Canvas::fromImage(img), out(img.w * k, img.h * k);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.at(x, y) = src.at(x / k, y / k);
  return out;
}

// A screen of the game, in menu coordinates drawn `zoom` times larger.
class Screen {
 public:
  Screen(float zoom) : c(int(640 * zoom), int(480 * zoom)), zoom(zoom) { c.fill(Color::hex(0x000000)); }

  // Area r of src with its top-left at menu point (x, y), with the blit colour (tint, blend).
  void blit(const Image& src, const Rect& r, float x, float y, float blend = 1.f, float tr = 1.f, float tg = 1.f,
            float tb = 1.f) {
    float x0 = x * zoom, y0 = y * zoom, x1 = x0 + float(r.w()) * zoom, y1 = y0 + float(r.h()) * zoom;
    for (int py = std::max(0, int(std::ceil(y0 - 0.5f))); py < std::min(c.h, int(std::ceil(y1 - 0.5f))); ++py)
      for (int px = std::max(0, int(std::ceil(x0 - 0.5f))); px < std::min(c.w, int(std::ceil(x1 - 0.5f))); ++px) {
        float u = float(r.x1) + (float(px) + 0.5f - x0) / zoom - 0.5f;
        float v = float(r.y1) + (float(py) + 0.5f - y0) / zoom - 0.5f;
        float s[4];
        sample(src, u, v, s);
        float a = s[3] * blend;
        if (a <= 0.f) continue;
        c.blend(px, py, Color::rgb(s[0] * tr, s[1] * tg, s[2] * tb, a));
      }
  }

  // Text with its top at menu point (x, y), as the game's text drawing places it.
  void text(const Font& f, const std::string& s, float px, float x, float y, const Color& col) {
    TextLine probe = f.render("H", px * zoom);
    drawText(c, f, s, px * zoom, x * zoom, y * zoom + probe.ascender, col);
  }
  void textCentred(const Font& f, const std::string& s, float px, float x0, float x1, float y, const Color& col) {
    text(f, s, px, (x0 + x1) * 0.5f - f.advance(s, px) * 0.5f, y, col);
  }

  Canvas c;
  float zoom;

 private:
  // Bilinear read of straight-alpha texels, clamped at the picture's edge, as OpenGL does.
  static void sample(const Image& img, float u, float v, float out[4]) {
    int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    float fx = u - float(x0), fy = v - float(y0);
    for (int k = 0; k < 4; ++k) out[k] = 0;
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        int sx = std::clamp(x0 + i, 0, img.w - 1), sy = std::clamp(y0 + j, 0, img.h - 1);
        float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
        const uint8_t* p = img.at(sx, sy);
        for (int k = 0; k < 4; ++k) out[k] += wgt * float(p[k]) / 255.f;
      }
  }
};

// The grey-blue copy the screens make of the background.
Image greyCopy(const Image& sheet) {
  Image g(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t* p = sheet.at(x, y);
      int m = (p[0] + p[1] + p[2]) / 3;
      g.set(x, y, {uint8_t(m * 225 / 255), uint8_t(m * 225 / 255), uint8_t(m), 255});
    }
  return g;
}

struct Fonts {
  Font menu{dejavuFont("DejaVuSansCondensed-Bold.ttf")};
};

void mainMenu(Screen& s, const MenuPictures& p, Fonts& f) {
  s.blit(p.sheet, kMenuBackground, 0, 0);
  s.blit(p.sheet, kLogoTop, 0, 0);
  s.blit(p.sheet, kLogoBottom, 0, 108);
  static const char* labels[] = {"1 Player arcade", "1 Player cup", "2 Players", "Options", "Quit"};
  for (int i = 0; i < 5; ++i) {
    float x = i == 1 ? 300.f : 370.f, y = 270.f + 35.f * float(i);
    s.blit(p.sheet, kMenuBar, x, y, i == 1 ? 0.75f : 0.5f);
    s.text(f.menu, labels[i], 22, x + 25, y + 3, Color::hex(0x000000));
  }
  s.text(f.menu, "Welcome to Plonder soccer", 12, 100, 411, Color::rgb(1, 1, 1, 0.55f));
  s.text(f.menu, "brought to you by:", 12, 100, 426, Color::rgb(1, 1, 1, 0.15f));
  // The pointer's tip at the mouse.
  s.blit(p.sheet, kPointer, 420 - 6, 318 - 4);
}

void countryScreen(Screen& s, const MenuPictures& p, Fonts& f, int team1, int team2) {
  Font small(dejavuFont("DejaVuSansCondensed-Bold.ttf"));
  s.blit(p.sheet, kMenuBackground, 0, 0);
  Image grey = greyCopy(p.sheet);
  s.blit(grey, {0, 0, 640, 480}, 0, 0, 0.8f);
  const auto& all = teams();
  int chosen[2] = {team1, team2};
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 16; ++i) {
      int col = i % 2, row = i / 2;
      float x = side == 0 ? 45.f + 40.f * float(col) : 530.f + 40.f * float(col), y = 100.f + 40.f * float(row);
      int cell = all[size_t(i)].flag - 1;
      Rect r{35 * (cell % 5), 35 * (cell / 5), 35 * (cell % 5) + 35, 35 * (cell / 5) + 35};
      float k = i == chosen[side] ? 1.f : 0.5f;
      s.blit(p.flags, r, x, y, 1.f, k, k, k);
    }
  s.blit(p.sheet, kVersus, 300, 56);
  s.blit(p.sheet, kTitle, 208, 0);
  s.blit(p.sheet, kSidePanel, 140, 135);
  s.blit(p.sheet, kSidePanel, 380, 135);
  for (int side = 0; side < 2; ++side) {
    const TeamDef& t = all[size_t(chosen[side])];
    float bx = side == 0 ? 151.f : 391.f;
    for (int bar = 0; bar < 2; ++bar) {
      int v = bar == 0 ? t.speed : t.accuracy;
      float y = bar == 0 ? 159.f : 192.f;
      int w = 7 * v;
      s.blit(p.sheet, {kSkillEmpty.x1 + w, kSkillEmpty.y1, kSkillEmpty.x2, kSkillEmpty.y2}, bx + float(w), y);
      s.blit(p.sheet, {kSkillFull.x1, kSkillFull.y1, kSkillFull.x1 + w, kSkillFull.y2}, bx, y);
    }
    s.blit(p.sheet, formationRect(std::clamp(t.formation, 0, 5)), side == 0 ? 180.f : 420.f, 224);
  }
  for (int side = 0; side < 2; ++side) {
    const TeamDef& t = all[size_t(chosen[side])];
    float o = side == 0 ? 0.f : 240.f;
    s.textCentred(small, t.name, 16, 145 + o + (side ? 1.f : 0.f), 266 + o - (side ? 1.f : 0.f), 372, Color::rgb(0, 0, 0, 0.9f));
    s.textCentred(small, t.name, 16, 144 + o + (side ? 1.f : 0.f), 265 + o - (side ? 1.f : 0.f), 370, Color::rgb(1, 1, 1, 1));
    s.blit(p.shirtInside, {0, 0, 100, 100}, 160 + o, 293, 1.f, t.r / 255.f, t.g / 255.f, t.b / 255.f);
    if (t.stripe >= 0 && t.stripe <= 2) s.blit(p.sheet, stripeRect(t.stripe), 158 + o, 290);
    s.blit(p.shirtOutline, {0, 0, 100, 100}, 150 + o, 280);
  }
  s.blit(p.sheet, kLabelPlayer1, 74, 50);
  s.blit(p.sheet, kLabelComputer, 400, 50);
  s.blit(p.sheet, kMenuBar, 450, 440, 0.5f);
  s.text(f.menu, "Start", 22, 475, 443, Color::hex(0x000000));
  s.blit(p.sheet, kPointer, 300 - 6, 330 - 4);
}

void optionsScreen(Screen& s, const MenuPictures& p, Fonts& f) {
  s.blit(p.sheet, kMenuBackground, 0, 0);
  s.blit(greyCopy(p.sheet), {0, 0, 640, 480}, 0, 0, 0.75f);
  s.blit(p.sheet, kLogoTop, 0, 0);
  s.blit(p.sheet, kLogoBottom, 0, 108);
  s.blit(p.sheet, kMenuBar, 450, 430, 0.75f);
  s.text(f.menu, "Back", 22, 475, 433, Color::rgb(0, 0, 0, 0.75f));
  s.text(f.menu, "Volume", 22, 280, 182, Color::rgb(0, 0, 0, 0.7f));
  s.blit(p.sheet, kVolumePanel, 200, 200);
  s.blit(p.sheet, squaresRect(11), 225, 207);
  struct Row {
    float y;
    const char* text;
    float x;
  };
  Row rows[] = {{240, "Windowed", 270}, {400, "Keys configuration", 230}, {280, "800x600", 285},
                {320, "Half duration: 3'", 245}, {360, "normal", 295}};
  for (const Row& r : rows) {
    s.blit(p.sheet, kRowPanel, 200, r.y);
    s.text(f.menu, r.text, 22, r.x, r.y + 10, Color::rgb(1, 1, 1, 0.9f));
  }
  s.blit(p.sheet, kPointer, 330 - 6, 300 - 4);
}

void keysScreen(Screen& s, const MenuPictures& p, Fonts& f) {
  s.blit(greyCopy(p.sheet), {0, 0, 640, 480}, 0, 0);
  s.blit(p.sheet, kKeysBack, 510 - 40, 435, 0.8f);
  s.text(f.menu, "Back", 22, 530 - 40, 435, Color::rgb(0.2f, 0.2f, 0.2f, 1));
  Color white = Color::rgb(1, 1, 1, 1);
  s.text(f.menu, "1P Single player", 22, 120, 110, white);
  s.text(f.menu, "1P", 22, 350, 110, white);
  s.text(f.menu, "2P", 22, 520, 110, white);
  static const char* names[] = {"Up:", "Down:", "Left:", "Right:", "Shoot:", "Pass:"};
  static const char* keys[3][6] = {{"Up", "Down", "Left", "Right", "X", "Z"},
                                   {"T", "G", "F", "H", "X", "Z"},
                                   {"Up", "Down", "Left", "Right", "?", "Period"}};
  for (int r = 0; r < 6; ++r) s.text(f.menu, names[r], 22, 20, 155.f + 40.f * float(r), white);
  for (int t = 0; t < 3; ++t)
    for (int r = 0; r < 6; ++r) {
      float x = 120.f + 170.f * float(t), y = 150.f + 40.f * float(r);
      s.blit(p.sheet, kKeyBoxLeft, x, y);
      s.blit(p.sheet, kKeyBoxRight, x + 100, y);
      s.textCentred(f.menu, keys[t][r], 22, x, x + 155, y + 5, white);
    }
  s.blit(p.sheet, kRestore, 198, 420);
  s.textCentred(f.menu, "Restore defaults", 22, 198, 442, 425, white);
  s.blit(p.sheet, kKeysPointer, 250, 300);
}

void outline(Canvas& c, const Rect& r, int k, int scale = 1) {
  static const uint32_t colours[] = {0xff3030, 0x30ff60, 0x40a0ff, 0xffe030, 0x30ffff, 0xff9030};
  c.outlineRect(r.x1 * scale - 1, r.y1 * scale - 1, r.x2 * scale, r.y2 * scale, Color::hex(colours[k % 6], 0.9f));
}

// Part of a picture, twice as large over a checkerboard, with the areas inside it outlined.
Image zoomed(const Image& img, const Rect& part, const std::vector<Rect>& rects) {
  Canvas big = enlarge(img.crop(part.x1, part.y1, part.w(), part.h()), 2);
  Canvas board = checkerboard(big.w, big.h, 12);
  board.draw(big, 0, 0);
  for (size_t i = 0; i < rects.size(); ++i) {
    Rect r = rects[i];
    if (r.x1 < part.x1 || r.y1 < part.y1 || r.x2 > part.x2 || r.y2 > part.y2) continue;
    outline(board, {r.x1 - part.x1, r.y1 - part.y1, r.x2 - part.x1, r.y2 - part.y1}, int(i), 2);
  }
  return board.toImage();
}

}  // namespace

void writePreviews(Output& out, const MenuPictures& p) {
  Fonts f;
  // The sheet with every cut area outlined.
  {
    Canvas c = checkerboard(p.sheet.w, p.sheet.h);
    c.draw(Canvas::fromImage(p.sheet), 0, 0);
    std::vector<Rect> rects = {kMenuBackground, kLogoTop,   kLogoBottom,    kMenuBar,      kTitle,        kVersus,
                               kSidePanel,  kSkillFull, kSkillEmpty,    kLabelPlayer1, kLabelPlayer2, kLabelComputer,
                               kVolumePanel, {kSquaresX, kSquaresY1, kSquares[15], kSquaresY2}, kRowPanel, kPointer};
    for (int i = 0; i < 6; ++i) rects.push_back(formationRect(i));
    for (int i = 0; i < 3; ++i) rects.push_back(stripeRect(i));
    for (size_t i = 0; i < rects.size(); ++i) outline(c, rects[i], int(i));
    out.writePreview("menu-sheet", c.toImage());
    // The small pieces enlarged: the lower left and the right column of the sheet.
    rects.push_back(kKeyBoxLeft);
    rects.push_back(kKeyBoxRight);
    out.writePreview("menu-sheet-zoom", zoomed(p.sheet, {0, 660, 640, 940}, rects));
    out.writePreview("menu-sheet-zoom-right", zoomed(p.sheet, {640, 0, 1024, 780}, rects));
  }
  // Flags, enlarged, with the grid.
  {
    Canvas big = enlarge(p.flags, 4);
    Canvas c = checkerboard(big.w, big.h, 10);
    c.draw(big, 0, 0);
    for (int i = 0; i < 30; ++i) outline(c, {(i % 5) * 35, (i / 5) * 35, (i % 5) * 35 + 35, (i / 5) * 35 + 35}, 2, 4);
    out.writePreview("menu-flags", c.toImage());
  }
  // Every team's shirt, as the country screen composes it.
  {
    // The lower part of the side panel (from its row 135), with shirt and name, per team.
    Screen s(2.f);
    s.c = Canvas(int(8 * 130 * s.zoom), int(2 * 138 * s.zoom));
    s.c.fill(Color::hex(0x303848));
    const auto& all = teams();
    for (size_t i = 0; i < all.size(); ++i) {
      const TeamDef& t = all[i];
      float ox = float(i % 8) * 130.f, oy = float(i / 8) * 138.f - 135.f;
      s.blit(p.sheet, {kSidePanel.x1, kSidePanel.y1 + 135, kSidePanel.x2, kSidePanel.y2}, ox, oy + 135);
      float fx = ox + kShirtFrameDx, fy = oy + kShirtFrameDy;
      s.blit(p.shirtInside, {0, 0, 100, 100}, fx + kShirtInsideDx, fy + kShirtInsideDy, 1.f, t.r / 255.f, t.g / 255.f,
             t.b / 255.f);
      if (t.stripe >= 0 && t.stripe <= 2) s.blit(p.sheet, stripeRect(t.stripe), fx + kStripeDx, fy + kStripeDy);
      s.blit(p.shirtOutline, {0, 0, 100, 100}, fx, fy);
      s.textCentred(f.menu, t.name, 16, ox + 5, ox + 126, oy + kNameDy + 2, Color::rgb(0, 0, 0, 0.9f));
      s.textCentred(f.menu, t.name, 16, ox + 4, ox + 125, oy + kNameDy, Color::rgb(1, 1, 1, 1));
    }
    out.writePreview("menu-shirts", s.c.toImage());
    Canvas raw = checkerboard(4 * kShirtTexSize, 2 * kShirtTexSize, 8);
    raw.draw(enlarge(p.shirtInside, 2), 0, 0);
    raw.draw(enlarge(p.shirtOutline, 2), 2 * kShirtTexSize, 0);
    out.writePreview("menu-shirt-pictures", raw.toImage());
  }
  // The loading picture and where it is cut.
  {
    Canvas big = enlarge(p.loading, 4);
    Canvas c(big.w, big.h);
    c.fill(Color::hex(0x000000));
    c.draw(big, 0, 0);
    for (int x : {147, 156}) c.fillRect(float(x * 4) - 0.5f, 0, float(x * 4) + 0.5f, float(c.h), Color::hex(0xff3030, 0.8f));
    out.writePreview("menu-loading", c.toImage());
  }
  // The screens.
  for (float zoom : {1.f, 1.25f}) {
    const char* size = zoom == 1.f ? "640" : "800";
    Screen a(zoom), b(zoom), o(zoom), k(zoom);
    mainMenu(a, p, f);
    countryScreen(b, p, f, 4, 12);
    optionsScreen(o, p, f);
    keysScreen(k, p, f);
    out.writePreview(std::string("menu-screen-main-") + size, a.c.toImage());
    out.writePreview(std::string("menu-screen-country-") + size, b.c.toImage());
    out.writePreview(std::string("menu-screen-options-") + size, o.c.toImage());
    out.writePreview(std::string("menu-screen-keys-") + size, k.c.toImage());
  }
}

}  // namespace menu
}  // namespace ag
