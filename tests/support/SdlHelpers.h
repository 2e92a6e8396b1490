#pragma once
// SDL events to push and pictures to decode, for the window and screenshot tests.
#include <SDL.h>

#include <string>
#include <vector>

namespace testsupport {

SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym);
SDL_Event buttonEvent(Uint32 type, Uint8 button, Uint8 clicks);
SDL_Event windowEvent(Uint8 what);

// A window's raw event filter (KWindow::setCallBack) that drops losses of the focus: other
// tests' windows on the same display take it, and a window in the background would wait in its
// flip until it came back.
bool dropFocusLoss(const void* sdlEvent);

// A decoded picture as 8-bit RGBA, rows from the top.
struct DecodedImage {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

// Through SDL_image; `type` as IMG_LoadTyped_RW takes it ("TGA", "PNG", ...), or empty to guess.
bool decodeImage(const std::vector<unsigned char>& bytes, const std::string& type, DecodedImage& out);
bool decodeImageFile(const std::string& path, DecodedImage& out);

}  // namespace testsupport
