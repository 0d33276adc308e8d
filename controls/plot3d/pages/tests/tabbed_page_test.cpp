// Tabs over records: values kept per tab, a refused value keeps the tab, the shown tab
// remembered in the page's own slot of the plot's memory.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plot3d/pages/tabbed_page.h"

namespace {

using plot3d::pages::PageIndex;
using plot3d::pages::PageMemory;

// A page whose one value, shown from the tab's record, must not be negative.
class NumberTabsPage : public plot3d::pages::TabbedPage<int> {
 public:
  NumberTabsPage(PageMemory* memory, int PageMemory::*slot, int tabs)
      : TabbedPage(PageIndex::axes, memory, slot, tabs) {}
  int value = 0;
  int updates = 0;

 protected:
  void load() override { show_remembered_tab(); }
  std::optional<std::string> validate() const override {
    if (value < 0) return std::string("negative");
    return std::nullopt;
  }
  void apply_to_objects() override { keep_shown(); }
  void update_controls() override { ++updates; }
  void show_record(const int& r) override { value = r; }
  void keep_record(int& r) override { r = value; }
};

TEST(TabbedPage, KeepsValuesPerTabAndRemembersInItsOwnSlot) {
  struct Case {
    int PageMemory::*slot;
    const char* name;
  };
  const Case cases[] = {{&PageMemory::modelTab, "model"}, {&PageMemory::axisTab, "axis"},
                        {&PageMemory::planeTab, "plane"}, {&PageMemory::lightTab, "light"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageMemory memory;
    memory.*c.slot = 2;
    NumberTabsPage page(&memory, c.slot, 3);
    page.activate();
    EXPECT_EQ(page.shown_tab(), 2) << "opens on the remembered tab";
    EXPECT_GE(page.updates, 1) << "showing a tab recomputes the controls";
    page.value = 7;
    ASSERT_TRUE(page.select_tab(0));
    EXPECT_EQ(memory.*c.slot, 0);
    EXPECT_EQ(page.record(2), 7) << "the left tab keeps its value";
    page.value = -1;
    std::string message;
    EXPECT_FALSE(page.select_tab(1, &message));
    EXPECT_EQ(message, "negative");
    EXPECT_EQ(page.shown_tab(), 0) << "a refused value keeps the tab";
    page.value = 4;
    EXPECT_FALSE(page.select_tab(3)) << "no such tab";
    EXPECT_FALSE(page.select_tab(-1));
    EXPECT_EQ(memory.*c.slot, 0);
    PageMemory untouched;
    for (int PageMemory::*other : {&PageMemory::modelTab, &PageMemory::axisTab, &PageMemory::planeTab,
                                   &PageMemory::lightTab}) {
      if (other != c.slot) EXPECT_EQ(memory.*other, untouched.*other) << "only its own slot";
    }
  }
}

TEST(TabbedPage, NoTabsStillHasARecordToShow) {
  PageMemory memory;
  memory.modelTab = 5;
  NumberTabsPage page(&memory, &PageMemory::modelTab, 0);
  page.activate();
  EXPECT_EQ(page.tab_count(), 0);
  EXPECT_EQ(page.shown_tab(), 0);
  EXPECT_FALSE(page.select_tab(0));
  EXPECT_TRUE(page.apply()) << "applying keeps the shown value in the lone record";
  EXPECT_EQ(page.record(0), 0);
}

}  // namespace
