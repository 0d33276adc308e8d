// A popup menu built from a command table.
#include <gtest/gtest.h>

#include "lwfc/control_interfaces.h"

TEST(ControlMenu, OnePopupHoldsTheCommandsInOrderEnabledAndUnchecked) {
  const LWMenuCommand commands[] = {{7, "Add Input"}, {9, "Edit Script..."}};
  const LWMenu menu = popup_menu("Script", commands);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].kind, LWMenuItem::popup);
  EXPECT_EQ(menu[0].text, "Script");
  ASSERT_EQ(menu[0].items.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const LWMenuItem& item = menu[0].items[i];
    EXPECT_EQ(item.kind, LWMenuItem::command);
    EXPECT_EQ(item.id, commands[i].id);
    EXPECT_EQ(item.text, commands[i].text);
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(item.checked);
    EXPECT_TRUE(item.items.empty());
  }
  EXPECT_TRUE(popup_menu("Empty", {})[0].items.empty());
}
