#include "engine/KPressLatch.h"

namespace {
// A waiting press is dropped once the game has read its input this many times without it.
const int kPassesBeforeDropped = 2;
}  // namespace

void KPressLatch::press() {
  pending = true;
  passedOver = 0;
}

bool KPressLatch::read(bool heldNow) {
  readSince = true;
  if (shown == Press) return true;
  if (shown == Release) return false;
  if (pending && seenHeld && !heldNow) {
    // The last read saw the key down, and it has been let go and tapped again since: the reads
    // see it up once, so that the two presses stay two. (A key held now may simply have been
    // read before its press was taken: the keyboard's state can run ahead of the events.)
    shown = Release;
    seenHeld = false;
    return false;
  }
  if (pending) {
    pending = false;
    shown = Press;
    seenHeld = true;
    return true;
  }
  seenHeld = heldNow;
  return heldNow;
}

void KPressLatch::eventsTaken(bool inputRead) {
  if (pending && inputRead && !readSince && ++passedOver >= kPassesBeforeDropped) pending = false;
  shown = Nothing;
  readSince = false;
}

void KPressLatch::forget() { *this = KPressLatch(); }
