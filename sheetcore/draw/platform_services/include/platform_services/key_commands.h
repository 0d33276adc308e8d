// Keys typed into a worksheet view as editor commands.
#pragma once

// Virtual key codes the shortcuts use.
enum : int {
  VK_RETURN = 0x0D, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD,
  VK_OEM_7 = 0xDE,
};

// The editor command of a Ctrl shortcut, or 0 (Alt down, Ctrl up or no shortcut).
int ctrl_key_command(int virtual_key, int ctrl, int shift, int alt);
// Apostrophe -> -227 (bracket command), backquote -> apostrophe, not sign -> tilde, codes 0 to
// 30 -> 0 (ignored); others unchanged.
int translate_typed_char(int ch);

// The editor's alternate key flag, the library's implied-multiply setting (Ctrl+Shift+8 answers
// only while it is set).
bool keycode_alternate_flag();
void set_keycode_alternate_flag(bool on);
