#pragma once

// One key or button as the game's polled reads see it. The game reads once a frame or once a
// tick and the events come in between, so a press and its release that both arrive between
// two reads (a touchpad's tap, a quick key tap on a slow frame) never show in the held state.
// Here a press counts as held until a read has seen it, for every read until the events are
// taken again; its release shows at the read after. A key really held reads as it is held.
class KPressLatch {
 public:
  // A press came in the events (a key-down that is not a repeat, a button-down).
  void press();
  // The game's read: held now, or a press the reads have not seen yet.
  bool read(bool heldNow);
  // The events are about to be taken: what the reads since the last time saw has been seen.
  // `inputRead` says whether the game read any key or button in that time; a press that the
  // game's reads pass over twice is not one the screen looks at, and is let go.
  void eventsTaken(bool inputRead);
  void forget();

 private:
  // What the reads see until the events are taken again, beyond what is held.
  enum Shown { Nothing, Press, Release };

  bool pending = false;  // a press no read has seen
  Shown shown = Nothing;
  bool seenHeld = false;   // what the last read returned
  bool readSince = false;  // read since the events were last taken
  int passedOver = 0;      // times the game read its input but not this, the press waiting
};
