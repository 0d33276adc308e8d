// The windowless scroll bar: layout of buttons and thumb, hit parts, repeating presses and
// thumb drags reported to the owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gridctrl/scroll_bar_wndlss.h"

namespace {

// Applies every scroll like the table does: the new position goes back to the bar.
class Owner final : public GridScrollOwner {
 public:
  void ScrollByCode(int32_t, int32_t code, int32_t position, CScrollBarWndlss* bar) override {
    codes.push_back(code);
    const int32_t limit = bar->info().max - static_cast<int32_t>(bar->info().page) + 1;
    int32_t next = bar->info().pos;
    if (code == SB_LINEDOWN) next += 1;
    if (code == SB_LINEUP) next -= 1;
    if (code == SB_PAGEDOWN) next += static_cast<int32_t>(bar->info().page);
    if (code == SB_THUMBTRACK) next = position;
    bar->SetScrollPos(std::clamp(next, 0, limit));
  }
  std::vector<int32_t> codes;
};

struct Bar {
  explicit Bar(int32_t max, uint32_t page) : bar(0) {
    bar.SetOwner(&owner);
    bar.SetRect(0, 0, 100, 16);
    GridScrollInfo info;
    info.mask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.max = max;
    info.page = page;
    bar.SetScrollInfo(info);
  }
  CScrollBarWndlss bar;
  Owner owner;
};

TEST(ScrollBar, ButtonsAndThumbFollowRangeAndPosition) {
  Bar b(19, 5);
  EXPECT_EQ(b.bar.button_size(), 16);
  EXPECT_EQ(b.bar.thumb_length(), 17);  // 68 x 5 div 20
  EXPECT_EQ(b.bar.thumb_position(), 16);
  b.bar.SetScrollPos(15);
  EXPECT_EQ(b.bar.thumb_position(), 67);  // 16 + 51 x 15 div 15
  // A long range keeps the thumb at least 10 long.
  Bar longer(999, 5);
  EXPECT_EQ(longer.bar.thumb_length(), 10);
  // A vertical bar uses its height.
  CScrollBarWndlss v(1);
  v.SetRect(0, 0, 16, 60);
  EXPECT_EQ(v.button_size(), 16);
}

TEST(ScrollBar, HitParts) {
  Bar b(19, 5);
  struct Case {
    int32_t x, y, part;
  };
  const Case cases[] = {{5, 8, 0}, {95, 8, 1}, {20, 8, 5}, {33, 8, 5}, {40, 8, 3}, {84, 8, 1}, {50, 20, -1}, {-1, 8, -1}};
  for (const Case& c : cases) EXPECT_EQ(b.bar.HitTest(c.x, c.y), c.part) << c.x;
  b.bar.SetScrollPos(10);
  EXPECT_EQ(b.bar.HitTest(20, 8), 2);
}

TEST(ScrollBar, HoldingAnArrowRepeatsUntilTheLastPosition) {
  Bar b(19, 5);
  b.bar.OnLButtonDown(95, 8);
  EXPECT_EQ(b.bar.info().pos, 1);  // once at once
  EXPECT_TRUE(b.bar.repeating());
  for (int i = 0; i < 30; ++i) b.bar.OnTimer();
  EXPECT_EQ(b.bar.info().pos, 15);  // maximum - page + 1
  b.bar.OnLButtonUp(95, 8);
  EXPECT_FALSE(b.bar.repeating());
  const size_t calls = b.owner.codes.size();
  b.bar.OnTimer();
  EXPECT_EQ(b.owner.codes.size(), calls);
  // The left arrow does nothing at the first position.
  Bar start(19, 5);
  start.bar.OnLButtonDown(5, 8);
  EXPECT_TRUE(start.owner.codes.empty());
}

TEST(ScrollBar, DraggingTheThumbIntoTheFarArrowParksItAndScrollsToTheEnd) {
  Bar b(19, 5);
  b.bar.OnLButtonDown(20, 8);
  EXPECT_TRUE(b.bar.dragging());
  b.bar.OnMouseMove(true, 50, 8);
  EXPECT_EQ(b.bar.thumb_position(), 46);
  EXPECT_EQ(b.owner.codes.back(), SB_THUMBTRACK);
  b.bar.OnMouseMove(true, 98, 8);
  EXPECT_EQ(b.bar.thumb_position(), 84 - 17);
  b.bar.OnLButtonUp(98, 8);
  EXPECT_FALSE(b.bar.dragging());
  EXPECT_EQ(b.bar.info().pos, 15);
}

}  // namespace
