/*
 * Collects typed characters into m_text. Update remembers a held key in m_lastkey and hands it to
 * type once it is released; K_VK_ERROR there means that no key is waiting. Just the keys in m_keys
 * are watched, so a new character needs an AddKey call.
 */
#include "framework/CGUIEdit.h"

#include "engine/KTrueText.h"

CGUIEdit::CGUIEdit()
    : m_font(nullptr),
      m_x(0),
      m_y(0),
      m_blink(0),
      m_blinkperiod(60),
      m_align(0),
      m_entered(false),
      m_lastkey(K_VK_ERROR) {
  m_name = "guiedit";
  AddValidKeys();
}

// Adding a key again replaces its characters.
void CGUIEdit::AddKey(EKeyboardLayout key, char plain, char shifted) { m_keys[key] = {plain, shifted}; }

void CGUIEdit::AddValidKeys() {
  // Relies on the codes of the letters, and below of the digits, being consecutive.
  for (int i = 0; i < 26; ++i) AddKey(EKeyboardLayout(K_VK_A + i), char('a' + i), char('A' + i));
  // Indexed by digit, so ')' belongs to 0 and '!' to 1.
  const char shiftedDigits[] = ")!@#$%^&*(";
  for (int i = 0; i < 10; ++i) AddKey(EKeyboardLayout(K_VK_0 + i), char('0' + i), shiftedDigits[i]);
  AddKey(K_VK_SPACE, ' ', ' ');
  // Registered with 0 characters so that Update watches them and type can treat them as commands.
  AddKey(K_VK_BACK, 0, 0);
  AddKey(K_VK_RETURN, 0, 0);
}

bool CGUIEdit::Update() {
  if (m_blinkperiod >= 1) m_blink = (m_blink + 1) % m_blinkperiod;
  // With several keys held, the last one in map order wins.
  for (const auto& entry : m_keys)
    if (KInput::isPressed(entry.first)) m_lastkey = entry.first;
  if (m_lastkey == K_VK_ERROR || KInput::isPressed(m_lastkey)) return true;
  type(m_lastkey);
  // Forgetting the key is what limits a press to one character.
  m_lastkey = K_VK_ERROR;
  return true;
}

void CGUIEdit::type(EKeyboardLayout key) {
  auto it = m_keys.find(key);
  if (it == m_keys.end()) return;
  // Shift is read when the key is released, not when it goes down.
  const char c = KInput::isPressed(K_VK_L_SHIFT) ? it->second.second : it->second.first;
  if (c != 0) m_text += c;
  else if (key == K_VK_RETURN) m_entered = true;
  else if (key == K_VK_BACK && !m_text.empty()) m_text.pop_back();
}

void CGUIEdit::Draw() {
  if (!m_font) return;
  std::string shown = m_text;
  // With a period of 60 the caret shows for counts 31 to 59.
  if (m_blinkperiod >= 1 && m_blink > m_blinkperiod / 2) shown += "|";
  switch (m_align) {
    case 0: m_font->drawStringFromLeft(shown.c_str(), m_x, m_y, 0); break;
    // A two pixel wide span around m_x, so the text is centred on that point.
    case 1: m_font->drawStringCentered(shown.c_str(), m_x - 1, m_x + 1, m_y, 0); break;
    case 2: m_font->drawStringFromRight(shown.c_str(), m_x, m_y, 0); break;
    default: break;
  }
}
