#include <gtest/gtest.h>

#include <Qt>

#include "desktop/key_routing.h"

namespace desk {
namespace {

TEST(RouteKey, EditingKeysAndTypedCharacters) {
  struct Case {
    int key;
    bool shift, ctrl, alt;
    uint32_t typed;
    KeyRoute route;
    int code;
  } const cases[] = {
      {Qt::Key_Up, false, false, false, 0, KeyRoute::key_code, -201},
      {Qt::Key_Right, true, false, false, 0, KeyRoute::key_code, -204},
      {Qt::Key_Tab, false, false, false, '\t', KeyRoute::key_code, -223},
      {Qt::Key_Backspace, false, false, false, 8, KeyRoute::backspace, 0},
      {Qt::Key_Delete, false, false, false, 127, KeyRoute::delete_forward, 0},
      {Qt::Key_Return, false, false, false, '\r', KeyRoute::enter, 0},
      {Qt::Key_Enter, true, false, false, '\r', KeyRoute::shift_enter, 0},
      {Qt::Key_PageDown, false, false, false, 0, KeyRoute::page_down, 0},
      {Qt::Key_Escape, false, false, false, 27, KeyRoute::escape, 0},
      {Qt::Key_Home, false, true, false, 0, KeyRoute::home_region, 0},
      {Qt::Key_A, false, false, false, 'a', KeyRoute::key_code, 'a'},
      {Qt::Key_Colon, true, false, false, ':', KeyRoute::key_code, ':'},
      {Qt::Key_Apostrophe, false, false, false, '\'', KeyRoute::key_code, -227},
      {Qt::Key_QuoteLeft, false, false, false, '`', KeyRoute::key_code, '\''},
      // Shortcuts belong to the command table, Alt to the menus.
      {Qt::Key_S, false, true, false, 19, KeyRoute::none, 0},
      {Qt::Key_F, false, false, true, 'f', KeyRoute::none, 0},
      {Qt::Key_Return, false, true, false, '\r', KeyRoute::none, 0},
      // A key that types nothing does nothing.
      {Qt::Key_F5, false, false, false, 0, KeyRoute::none, 0},
  };
  for (const Case& c : cases) {
    const KeyAction a = route_key(c.key, c.shift, c.ctrl, c.alt, c.typed);
    EXPECT_EQ(a.route, c.route) << std::hex << c.key;
    EXPECT_EQ(a.code, c.code) << std::hex << c.key;
  }
}

TEST(TypedCharCommand, TranslatesTheSpecialCharacters) {
  EXPECT_EQ(typed_char_command('\''), -227);
  EXPECT_EQ(typed_char_command('`'), '\'');
  EXPECT_EQ(typed_char_command(0xAC), '~');
  EXPECT_EQ(typed_char_command(30), 0);
  EXPECT_EQ(typed_char_command(31), 31);
  EXPECT_EQ(typed_char_command(0x3B1), 0x3B1);  // Greek alpha goes in as itself
}

}  // namespace
}  // namespace desk
