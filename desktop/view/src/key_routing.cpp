#include "desktop/key_routing.h"

#include <Qt>

#include "sheetcore/tessary_app.h"

namespace desk {
namespace {

// The record's codes of the editing keys and of the equation commands on the keyboard.
enum : int {
  CODE_APPLY_GREEK_FONT = -9, CODE_UP = -201, CODE_DOWN = -202, CODE_LEFT = -203, CODE_RIGHT = -204,
  CODE_INSERT = -216, CODE_HOME = -221, CODE_END = -222, CODE_TAB = -223, CODE_BACKTAB = -224,
  CODE_BRACKET = -227, CODE_EQUAL = -236, CODE_NOTEQUAL = -237, CODE_GE = -238, CODE_LE = -239,
  CODE_VECTORIZE = -240, CODE_CROSS = -241, CODE_TRANS = -242, CODE_COLUMN = -243, CODE_MATRIX_SUM = -244,
  CODE_INFINITY = -266, CODE_PI = -272, CODE_NTH_DERIV = -275, CODE_EVALU = -276, CODE_SUM = -277,
  CODE_ITERATE = -278, CODE_INDEFINTG = -281, CODE_LIMIT = -282, CODE_LIMITPLUS = -283, CODE_LIMITMIN = -284,
  CODE_PROG_ADD = -288, CODE_PROG_ASSIGN = -289, CODE_PROG_IF = -290, CODE_NTH_ROOT = -298,
  CODE_KEY_EVALU = -308, CODE_IMPLIED_TIMES = -316,
};

struct KeyRow {
  int qt_key;
  KeyRoute route;
  int code;
};

// Keys that act the same with or without Shift.
constexpr KeyRow kEditingKeys[] = {
    {Qt::Key_Insert, KeyRoute::key_code, CODE_INSERT},
    {Qt::Key_Tab, KeyRoute::key_code, CODE_TAB},
    {Qt::Key_Backtab, KeyRoute::key_code, CODE_BACKTAB},
    {Qt::Key_Backspace, KeyRoute::backspace, 0},
    {Qt::Key_Delete, KeyRoute::delete_forward, 0},
    {Qt::Key_PageUp, KeyRoute::page_up, 0},
    {Qt::Key_PageDown, KeyRoute::page_down, 0},
    {Qt::Key_Escape, KeyRoute::escape, 0},
};

// Keys that carry their modifiers to the region: the arrows (Shift grows the selection, Ctrl
// moves by operands) and Home and End inside a region.
constexpr KeyRow kModifiedKeys[] = {
    {Qt::Key_Up, KeyRoute::key_code, CODE_UP},
    {Qt::Key_Down, KeyRoute::key_code, CODE_DOWN},
    {Qt::Key_Left, KeyRoute::key_code, CODE_LEFT},
    {Qt::Key_Right, KeyRoute::key_code, CODE_RIGHT},
    {Qt::Key_Home, KeyRoute::region_key, CODE_HOME},
    {Qt::Key_End, KeyRoute::region_key, CODE_END},
};

// Equation commands on Ctrl and Ctrl+Shift. A shifted symbol arrives as its own key (Ctrl+Shift+4
// as the dollar key on most layouts), so both spellings are rows.
struct ShortcutRow {
  int qt_key;
  bool shift;
  int code;
};

constexpr ShortcutRow kEquationShortcuts[] = {
    {Qt::Key_G, false, CODE_APPLY_GREEK_FONT},
    {Qt::Key_Equal, false, CODE_EQUAL},
    {Qt::Key_3, false, CODE_NOTEQUAL},
    {Qt::Key_0, false, CODE_GE},
    {Qt::Key_9, false, CODE_LE},
    {Qt::Key_Minus, false, CODE_VECTORIZE},
    {Qt::Key_8, false, CODE_CROSS},
    {Qt::Key_1, false, CODE_TRANS},
    {Qt::Key_6, false, CODE_COLUMN},
    {Qt::Key_4, false, CODE_MATRIX_SUM},
    {Qt::Key_Period, false, CODE_EVALU},
    {Qt::Key_Backslash, false, CODE_NTH_ROOT},
    {Qt::Key_BracketRight, false, CODE_PROG_ADD},
    {Qt::Key_BraceLeft, true, CODE_PROG_ASSIGN},
    {Qt::Key_BracketLeft, true, CODE_PROG_ASSIGN},
    {Qt::Key_BraceRight, true, CODE_PROG_IF},
    {Qt::Key_BracketRight, true, CODE_PROG_IF},
    {Qt::Key_Question, true, CODE_NTH_DERIV},
    {Qt::Key_Slash, true, CODE_NTH_DERIV},
    {Qt::Key_Dollar, true, CODE_SUM},
    {Qt::Key_4, true, CODE_SUM},
    {Qt::Key_NumberSign, true, CODE_ITERATE},
    {Qt::Key_3, true, CODE_ITERATE},
    {Qt::Key_Greater, true, CODE_KEY_EVALU},
    {Qt::Key_Period, true, CODE_KEY_EVALU},
    {Qt::Key_I, true, CODE_INDEFINTG},
    {Qt::Key_L, true, CODE_LIMIT},
    {Qt::Key_A, true, CODE_LIMITPLUS},
    {Qt::Key_B, true, CODE_LIMITMIN},
    {Qt::Key_P, true, CODE_PI},
    {Qt::Key_Z, true, CODE_INFINITY},
    {Qt::Key_Asterisk, true, CODE_IMPLIED_TIMES},
    {Qt::Key_8, true, CODE_IMPLIED_TIMES},
};

}  // namespace

int free_space_region_step(const KeyAction& action) {
  if (action.route != KeyRoute::region_key || action.shift || action.ctrl || action.alt) return 0;
  return action.code == CODE_HOME ? -1 : action.code == CODE_END ? 1 : 0;
}

int typed_char_command(uint32_t ch) {
  switch (ch) {
    case '\'': return CODE_BRACKET;
    case '`': return '\'';
    case 0xAC: return '~';
    default: return ch <= 30 ? 0 : static_cast<int>(ch);
  }
}

KeyAction route_key(int qt_key, bool shift, bool ctrl, bool alt, uint32_t typed) {
  if (ctrl && !alt && qt_key == Qt::Key_Home) return {KeyRoute::home_region, 0};
  if (ctrl && !alt && qt_key == Qt::Key_End) return {KeyRoute::end_region, 0};
  for (const KeyRow& row : kModifiedKeys)
    if (row.qt_key == qt_key) return {row.route, row.code, shift ? 1 : 0, ctrl ? 1 : 0, alt ? 1 : 0};
  if (alt) return {};
  if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter) {
    if (ctrl) return {};
    return {shift ? KeyRoute::shift_enter : KeyRoute::enter, 0};
  }
  if (ctrl) {
    // An operator shortcut in free space starts an equation, as its typed key does; the Greek
    // font needs a name to act on.
    for (const ShortcutRow& row : kEquationShortcuts)
      if (row.qt_key == qt_key && row.shift == shift) {
        // Implied multiplication has its key only while the preference is on.
        if (row.code == CODE_IMPLIED_TIMES && !CTessaryApp::implied_multiply()) return {};
        return {row.code == CODE_APPLY_GREEK_FONT ? KeyRoute::region_key : KeyRoute::key_code, row.code};
      }
    return {};
  }
  for (const KeyRow& row : kEditingKeys)
    if (row.qt_key == qt_key) return {row.route, row.code};
  if (typed != 0) {
    const int code = typed_char_command(typed);
    if (code != 0) return {KeyRoute::key_code, code};
  }
  return {};
}

namespace {

struct ControlKeyRow {
  int qt_key;
  unsigned code;
};

// Keys a hosted control is given by the window-message codes it knows.
constexpr ControlKeyRow kControlKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Return, 0x0D},   {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},  {Qt::Key_Escape, 0x1B},   {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},      {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
};

}  // namespace

unsigned control_key_code(int qt_key) {
  for (const ControlKeyRow& row : kControlKeys)
    if (row.qt_key == qt_key) return row.code;
  // Digits and letters share their codes with the upper-case characters.
  if ((qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) || (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z))
    return static_cast<unsigned>(qt_key);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return 0x70u + static_cast<unsigned>(qt_key - Qt::Key_F1);
  return 0;
}

unsigned control_mouse_flags(bool left, bool right, bool middle, bool shift, bool ctrl) {
  return (left ? 0x01u : 0u) | (right ? 0x02u : 0u) | (shift ? 0x04u : 0u) | (ctrl ? 0x08u : 0u) |
         (middle ? 0x10u : 0u);
}

}  // namespace desk
