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

TEST(RouteKey, ArrowsHomeAndEndCarryTheirModifiers) {
  struct Case {
    int key;
    bool shift, ctrl, alt;
    KeyRoute route;
    int code, m_shift, m_ctrl, m_alt;
  } const cases[] = {
      {Qt::Key_Right, true, false, false, KeyRoute::key_code, -204, 1, 0, 0},   // grows the selection
      {Qt::Key_Left, false, true, false, KeyRoute::key_code, -203, 0, 1, 0},    // moves by operands
      {Qt::Key_Left, false, false, true, KeyRoute::key_code, -203, 0, 0, 1},
      {Qt::Key_Down, false, false, false, KeyRoute::key_code, -202, 0, 0, 0},
      {Qt::Key_Home, false, false, false, KeyRoute::region_key, -221, 0, 0, 0},
      {Qt::Key_End, true, false, false, KeyRoute::region_key, -222, 1, 0, 0},
      {Qt::Key_Home, false, true, false, KeyRoute::home_region, 0, 0, 0, 0},
      {Qt::Key_End, false, true, false, KeyRoute::end_region, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const KeyAction a = route_key(c.key, c.shift, c.ctrl, c.alt, 0);
    EXPECT_EQ(a.route, c.route) << std::hex << c.key;
    EXPECT_EQ(a.code, c.code) << std::hex << c.key;
    EXPECT_EQ(a.shift, c.m_shift) << std::hex << c.key;
    EXPECT_EQ(a.ctrl, c.m_ctrl) << std::hex << c.key;
    EXPECT_EQ(a.alt, c.m_alt) << std::hex << c.key;
  }
}

TEST(RouteKey, EquationShortcutsGiveTheInterpretersCodes) {
  struct Case {
    int key;
    bool shift;
    KeyRoute route;
    int code;
  } const cases[] = {
      {Qt::Key_G, false, KeyRoute::region_key, -9},  // Greek: needs a name to act on
      {Qt::Key_Equal, false, KeyRoute::key_code, -236},
      {Qt::Key_3, false, KeyRoute::key_code, -237},
      {Qt::Key_0, false, KeyRoute::key_code, -238},
      {Qt::Key_9, false, KeyRoute::key_code, -239},
      {Qt::Key_Minus, false, KeyRoute::key_code, -240},
      {Qt::Key_8, false, KeyRoute::key_code, -241},
      {Qt::Key_1, false, KeyRoute::key_code, -242},
      {Qt::Key_6, false, KeyRoute::key_code, -243},
      {Qt::Key_4, false, KeyRoute::key_code, -244},
      {Qt::Key_Period, false, KeyRoute::key_code, -276},
      {Qt::Key_Backslash, false, KeyRoute::key_code, -298},
      {Qt::Key_BracketRight, false, KeyRoute::key_code, -288},
      // A shifted symbol comes as its own key or as the unshifted one, by layout.
      {Qt::Key_Dollar, true, KeyRoute::key_code, -277},
      {Qt::Key_4, true, KeyRoute::key_code, -277},
      {Qt::Key_NumberSign, true, KeyRoute::key_code, -278},
      {Qt::Key_Question, true, KeyRoute::key_code, -275},
      {Qt::Key_Greater, true, KeyRoute::key_code, -308},
      {Qt::Key_BraceRight, true, KeyRoute::key_code, -290},
      {Qt::Key_BraceLeft, true, KeyRoute::key_code, -289},
      {Qt::Key_I, true, KeyRoute::key_code, -281},
      {Qt::Key_L, true, KeyRoute::key_code, -282},
      {Qt::Key_A, true, KeyRoute::key_code, -283},
      {Qt::Key_B, true, KeyRoute::key_code, -284},
      {Qt::Key_P, true, KeyRoute::key_code, -272},
      {Qt::Key_Z, true, KeyRoute::key_code, -266},
      // The command table's own shortcuts stay its own.
      {Qt::Key_I, false, KeyRoute::none, 0},
      {Qt::Key_N, true, KeyRoute::none, 0},
  };
  for (const Case& c : cases) {
    const KeyAction a = route_key(c.key, c.shift, true, false, 0);
    EXPECT_EQ(a.route, c.route) << std::hex << c.key << " shift " << c.shift;
    EXPECT_EQ(a.code, c.code) << std::hex << c.key << " shift " << c.shift;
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
