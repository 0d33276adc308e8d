// The port commands: the change each id makes, when it is allowed, and their menu.
#include <gtest/gtest.h>

#include "lwfc/port_commands.h"

namespace {

constexpr PortCommands kPorts{7, 8, 9, 10};

TEST(PortCommands, EachIdChangesItsSideByOne) {
  struct Case {
    uint32_t id;
    bool input;
    int32_t delta;
  };
  for (const Case& c : {Case{7, true, 1}, Case{8, false, 1}, Case{9, true, -1}, Case{10, false, -1}}) {
    SCOPED_TRACE(c.id);
    const std::optional<PortChange> change = kPorts.change_of(c.id);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->input, c.input);
    EXPECT_EQ(change->delta, c.delta);
    // Two inputs and five outputs before the change.
    EXPECT_EQ(change->after(2, 5), (c.input ? 2 : 5) + c.delta);
  }
  EXPECT_FALSE(kPorts.change_of(11).has_value());
  EXPECT_FALSE(kPorts.change_of(0).has_value());
}

TEST(PortCommands, AnAddStopsAtTheLimitAndARemoveAtNone) {
  const PortChange add_input = *kPorts.change_of(7);
  const PortChange remove_output = *kPorts.change_of(10);
  EXPECT_TRUE(add_input.allowed(3, 4, 4));
  EXPECT_FALSE(add_input.allowed(4, 0, 4));   // the inputs are full; the outputs do not count
  EXPECT_TRUE(remove_output.allowed(0, 1, 4));
  EXPECT_FALSE(remove_output.allowed(3, 0, 4));
}

TEST(PortCommands, ThePopupHoldsThePortRowsThenTheOthers) {
  const LWMenuCommand more[] = {{20, "Edit Script..."}};
  const LWMenu menu = port_popup_menu("Script", kPorts, more);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].kind, LWMenuItem::popup);
  EXPECT_EQ(menu[0].text, "Script");
  const std::pair<uint32_t, const char*> expected[] = {
      {7, "Add Input"}, {8, "Add Output"}, {9, "Remove Input"}, {10, "Remove Output"}, {20, "Edit Script..."}};
  ASSERT_EQ(menu[0].items.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(menu[0].items[i].id, expected[i].first);
    EXPECT_EQ(menu[0].items[i].text, expected[i].second);
    EXPECT_TRUE(menu[0].items[i].enabled);
  }
}

}  // namespace
