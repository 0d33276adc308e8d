#include "platform_services/key_commands.h"

#include "app/sheet_core.h"

namespace {

// 0 in the Ctrl+Shift column: no command; the 8 key's is conditional.
constexpr int ALTERNATE_ONLY = 1;

struct KeyRow {
  int key;
  int ctrl;
  int ctrl_shift;
};

constexpr KeyRow KEYS[] = {
    {VK_RETURN, -250, 0},     {'0', -238, 0},           {'1', -242, -314},       {'2', -258, 0},
    {'3', -237, -278},        {'4', -244, -277},        {'5', -280, -315},       {'6', -243, -313},
    {'7', -279, -312},        {'8', -241, ALTERNATE_ONLY}, {'9', -239, -306},    {VK_ADD, -236, -317},
    {VK_OEM_PLUS, -236, -317}, {VK_SUBTRACT, -240, 0},   {VK_OEM_MINUS, -240, 0}, {VK_OEM_PERIOD, -276, -308},
    {VK_OEM_2, -311, -275},   {VK_OEM_4, -310, -294},   {VK_OEM_5, -298, -295},  {VK_OEM_6, -291, -296},
    {VK_OEM_7, -309, -297},
};

}  // namespace

bool keycode_alternate_flag() { return theDll().GetImpliedMultiply() != 0; }
void set_keycode_alternate_flag(bool on) { theDll().SetImpliedMultiply(on ? 1 : 0); }

int ctrl_key_command(int virtual_key, int ctrl, int shift, int alt) {
  if (!ctrl || alt) return 0;
  for (const KeyRow& row : KEYS) {
    if (row.key != virtual_key) continue;
    if (!shift) return row.ctrl;
    if (row.ctrl_shift == ALTERNATE_ONLY) return keycode_alternate_flag() ? -316 : 0;
    return row.ctrl_shift;
  }
  return 0;
}

int translate_typed_char(int ch) {
  switch (ch) {
    case 39: return -227;
    case 96: return 39;
    case 172: return 126;
    default: return ch >= 0 && ch <= 30 ? 0 : ch;
  }
}
