#pragma once
// The credits ticker below the main menu's bars: lines rise one pixel every sixth frame,
// fading in through a narrow band and out just above it; after the last line the list
// starts again from below. Laid out in window pixels, one set of numbers per screen size.
class KTrueText;

struct TCreditLine {
  char text[128];
  float y;
  float alpha;
};

constexpr int kCreditLines = 39;  // the last one, "end", is never drawn
extern TCreditLine theCredits[kCreditLines];

void initTheCredits();
void initTheCredits800();
// One frame: advance and draw with the 12-pixel font; a null font does nothing.
void animateCredits(KTrueText* font);
void animateCredits800(KTrueText* font);
