#pragma once
// The mouse and keys as a test scripts them, through the platform's input override.
#include <set>

#include "engine/KInput.h"
#include "platform/Input.h"

namespace testsupport {

// The mouse in window pixels with its button, and held keys.
struct ScriptedInput {
  int x = 0, y = 0;
  bool button = false;
  std::set<int> keys;  // engine key numbers

  void install() {
    plat::setMouseStateOverride([this] {
      plat::MouseState m;
      m.x = x;
      m.y = y;
      m.left = button;
      return m;
    });
    plat::setKeyStateOverride([this](int scancode) {
      for (int k : keys)
        if (k >= 0 && k < 100 && KeyboardLayout[k].code == scancode) return true;
      return false;
    });
  }
  static void uninstall() {
    plat::setMouseStateOverride(nullptr);
    plat::setKeyStateOverride(nullptr);
  }
};

}  // namespace testsupport
