#include "plot3d/pages/popup_menu.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

TEST(PopupMenu, ItemsAreCopiedInOrderAndSubmenusShared) {
  auto sub = std::make_shared<Menu>();
  sub->items = {{10, "Inner", nullptr}};
  Menu loaded;
  loaded.items = {{0, "", nullptr}, {-1, "View", sub}, {32001, "Rotate", nullptr}, {32002, "", nullptr}};
  Menu popup;
  ASSERT_TRUE(build_popup_menu(loaded, popup));
  ASSERT_EQ(popup.items.size(), 4u);
  EXPECT_EQ(popup.items[0].id, 0);
  EXPECT_EQ(popup.items[1].id, -1);
  EXPECT_EQ(popup.items[1].text, "View");
  EXPECT_EQ(popup.items[1].submenu.get(), sub.get()) << "the same submenu, not a copy";
  EXPECT_EQ(popup.items[2].id, 32001);
  EXPECT_EQ(popup.items[2].text, "Rotate");
  EXPECT_EQ(popup.items[3].text, "");
}

TEST(PopupMenu, EmptyMenuAndRefusedAppend) {
  Menu popup;
  EXPECT_TRUE(build_popup_menu(Menu{}, popup));
  EXPECT_TRUE(popup.items.empty());
  Menu loaded;
  loaded.items = {{1, "a", nullptr}, {2, "b", nullptr}, {3, "c", nullptr}};
  int appended = 0;
  EXPECT_FALSE(build_popup_menu(loaded, popup, [&](Menu& m, const MenuItem& item) {
    if (item.id == 2) return false;
    m.items.push_back(item);
    ++appended;
    return true;
  }));
  EXPECT_EQ(appended, 1);
}

}  // namespace
}  // namespace plot3d::pages
