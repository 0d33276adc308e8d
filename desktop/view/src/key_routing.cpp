#include "desktop/key_routing.h"

#include <Qt>

namespace desk {
namespace {

// The record's codes of the editing keys.
enum : int {
  CODE_UP = -201, CODE_DOWN = -202, CODE_LEFT = -203, CODE_RIGHT = -204, CODE_INSERT = -216,
  CODE_TAB = -223, CODE_BACKTAB = -224, CODE_BRACKET = -227,
};

struct KeyRow {
  int qt_key;
  KeyRoute route;
  int code;
};

// Keys that act the same with or without Shift.
constexpr KeyRow kEditingKeys[] = {
    {Qt::Key_Up, KeyRoute::key_code, CODE_UP},
    {Qt::Key_Down, KeyRoute::key_code, CODE_DOWN},
    {Qt::Key_Left, KeyRoute::key_code, CODE_LEFT},
    {Qt::Key_Right, KeyRoute::key_code, CODE_RIGHT},
    {Qt::Key_Insert, KeyRoute::key_code, CODE_INSERT},
    {Qt::Key_Tab, KeyRoute::key_code, CODE_TAB},
    {Qt::Key_Backtab, KeyRoute::key_code, CODE_BACKTAB},
    {Qt::Key_Backspace, KeyRoute::backspace, 0},
    {Qt::Key_Delete, KeyRoute::delete_forward, 0},
    {Qt::Key_PageUp, KeyRoute::page_up, 0},
    {Qt::Key_PageDown, KeyRoute::page_down, 0},
    {Qt::Key_Escape, KeyRoute::escape, 0},
};

}  // namespace

int typed_char_command(uint32_t ch) {
  switch (ch) {
    case '\'': return CODE_BRACKET;
    case '`': return '\'';
    case 0xAC: return '~';
    default: return ch <= 30 ? 0 : static_cast<int>(ch);
  }
}

KeyAction route_key(int qt_key, bool shift, bool ctrl, bool alt, uint32_t typed) {
  if (alt) return {};
  if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter) {
    if (ctrl) return {};
    return {shift ? KeyRoute::shift_enter : KeyRoute::enter, 0};
  }
  if (ctrl) {
    if (qt_key == Qt::Key_Home) return {KeyRoute::home_region, 0};
    if (qt_key == Qt::Key_End) return {KeyRoute::end_region, 0};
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

}  // namespace desk
