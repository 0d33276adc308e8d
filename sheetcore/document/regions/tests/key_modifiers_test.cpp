#include "sheetcore/key_modifiers.h"

#include <gtest/gtest.h>

namespace {

struct ModifierCase {
  const char* argument;
  int shift, ctrl, alt;
};

TEST(KeyModifiers, ArgumentsAreReadAsShiftCtrlAlt) {
  const ModifierCase cases[] = {
      {nullptr, 0, 0, 0}, {"", 0, 0, 0},       {"0 0 0", 0, 0, 0}, {"1 0 0", 1, 0, 0},
      {"0 1 0", 0, 1, 0}, {"0 0 1", 0, 0, 1},  {"1 1 1", 1, 1, 1}, {"1", 1, 0, 0},
      {"0 1", 0, 1, 0},   {"x 1 1", 0, 0, 0},
  };
  for (const ModifierCase& c : cases) {
    SCOPED_TRACE(c.argument != nullptr ? c.argument : "(null)");
    const KeyModifiers m = read_key_modifiers(c.argument);
    EXPECT_EQ(m.shift, c.shift);
    EXPECT_EQ(m.ctrl, c.ctrl);
    EXPECT_EQ(m.alt, c.alt);
  }
}

}  // namespace
