#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/KInput.h"
#include "framework/CGameObject.h"

class KTrueText;

// A one-line text entry fed from the keyboard: a key types when it is released, once per
// press; Backspace removes the last character, Return sets m_entered. A caret blinks.
class CGUIEdit : public CGameObject {
 public:
  CGUIEdit();

  // The key types plain, or shifted while left Shift is held; a character 0 types nothing.
  void AddKey(EKeyboardLayout key, char plain, char shifted);
  // Letters, digits (with their shifted signs), Space, Backspace and Return.
  void AddValidKeys();
  bool Update() override;
  void Draw() override;

  KTrueText* m_font;  // not owned; nothing is drawn without it
  int m_x, m_y;
  std::string m_text;
  int m_blink;
  int m_blinkperiod;  // ticks per caret cycle; below 1 the caret stays hidden
  int m_align;        // 0 left from m_x, 1 centred on m_x, 2 right-aligned at m_x
  std::map<EKeyboardLayout, std::pair<char, char>> m_keys;
  bool m_entered;  // set by Return; the owner reads and clears it
  EKeyboardLayout m_lastkey;

 private:
  void type(EKeyboardLayout key);
};
