/*
 * Keeps the credit lines in one fixed table and animates them in place. An init call stacks the
 * lines below the visible band, fully transparent; after that, one animate call per frame moves,
 * fades and draws them, and stacks them again once the list has run through. Both window sizes
 * share the table, so the init and animate calls must belong to the same size.
 */
#include "frontend/Credits.h"

#include "engine/KTrueText.h"

TCreditLine theCredits[kCreditLines] = {
    {"Welcome to Plonder soccer", 0, 0},
    {"brought to you by:", 0, 0},
    {"the Plonder' Soccer team", 0, 0},
    {" ", 0, 0},
    {" ", 0, 0},
    {"Programming:", 0, 0},
    {"the Plonder' Soccer team", 0, 0},
    {" ", 0, 0},
    {"Additional Programming:", 0, 0},
    {"SDL2, SDL2_image, FreeType and DUMB", 0, 0},
    {" ", 0, 0},
    {"Artwork:", 0, 0},
    {"the Plonder' Soccer team", 0, 0},
    {" with the DejaVu fonts", 0, 0},
    {" ", 0, 0},
    {"Music:", 0, 0},
    {"our own synthesiser and libvorbis", 0, 0},
    {" ", 0, 0},
    {"Sound effects:", 0, 0},
    {"our own synthesiser", 0, 0},
    {" ", 0, 0},
    {"Testing:", 0, 0},
    {"the Plonder' Soccer team", 0, 0},
    {"GoogleTest", 0, 0},
    {"Xvfb", 0, 0},
    {"Mesa", 0, 0},
    {"xdotool", 0, 0},
    {" ", 0, 0},
    {" ", 0, 0},
    {"Made using the NUV Game engine! ", 0, 0},
    {"rebuilt on SDL2 and OpenGL", 0, 0},
    {" ", 0, 0},
    {"Visit the officiel plonder soccer site", 0, 0},
    {"it is right here on your desktop", 0, 0},
    {" ", 0, 0},
    {" ", 0, 0},
    {" ", 0, 0},
    {" ", 0, 0},
    {"end", 0, 0},
};

namespace {

struct CreditsLayout {
  float start;    // y of line 0 at (re)start
  float bandTop;  // fades in strictly between bandTop and bandBottom, out above bandTop
  float bandBottom;
  int left;
  float restart;  // the list starts again when "end" rises above this
};

constexpr CreditsLayout k640 = {440, 408, 430, 100, 300};
constexpr CreditsLayout k800 = {550, 510, 537.5f, 125, 375};

void initCredits(const CreditsLayout& l) {
  for (int i = 0; i < kCreditLines; ++i) {
    theCredits[i].y = l.start + float(15 * i);
    theCredits[i].alpha = 0;
  }
}

void animate(const CreditsLayout& l, int& counter, KTrueText* font) {
  if (!font) return;
  int step = 0;
  // Lines move on one call in six, but the fades below run on every call: a line passing from 429
  // to 409 gets 126 calls of 0.01, enough to reach full alpha inside the band.
  if (++counter > 5) {
    counter = 0;
    step = 1;
  }
  const int last = kCreditLines - 1;
  for (int i = 0; i < last; ++i) {
    TCreditLine& c = theCredits[i];
    c.y -= float(step);
    if (c.y > l.bandTop && c.y < l.bandBottom) {
      c.alpha += 0.01f;
      if (c.alpha > 1) c.alpha = 1;
    }
    if (c.y < l.bandTop) {
      c.alpha -= 0.01f;
      if (c.alpha < 0) c.alpha = 0;
    }
    if (c.alpha > 0) {
      font->setColor(1, 1, 1, c.alpha);
      font->drawStringFromLeft(c.text, l.left, long(c.y), 0);
    }
  }
  theCredits[last].y -= float(step);
  // At 640x480 "end" takes 711 steps to get from 1010 to below 300; the lines above it have faded
  // out by then.
  if (theCredits[last].y < l.restart) initCredits(l);
}

int counter640 = 0;
int counter800 = 0;

}  // namespace

void initTheCredits() { initCredits(k640); }
void initTheCredits800() { initCredits(k800); }
void animateCredits(KTrueText* font) { animate(k640, counter640, font); }
void animateCredits800(KTrueText* font) { animate(k800, counter800, font); }
