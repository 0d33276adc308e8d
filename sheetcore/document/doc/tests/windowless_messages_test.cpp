#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"

namespace {

// A region with a windowless control: records the messages it gets, holds the mouse or the
// keyboard when told.
class ControlRegion : public docRegion {
 public:
  int region_type() const override { return kind; }
  bool has_mouse_capture() const override { return capture; }
  bool has_keyboard_focus() const override { return focus; }
  bool OnWndlssMsg(unsigned msg, unsigned, long) override {
    got.push_back(msg);
    return true;
  }
  bool OnWndlessMouseMsg(unsigned msg, unsigned, const shpPoint&) override {
    got.push_back(msg);
    return true;
  }
  void tsSELECT_PARAGRAPH() override { ++paragraphs; }
  int kind = RK_PLAIN;
  bool capture = false, focus = false;
  std::vector<unsigned> got;
  int paragraphs = 0;
};

long pack(int x, int y) {
  return static_cast<long>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                           static_cast<uint16_t>(x));
}

class WindowlessTest : public DocTest {
 protected:
  void SetUp() override {
    current = region_at<ControlRegion>(0, 0, 100, 50);
    under = region_at<ControlRegion>(0, 200, 100, 250);
    left = region_at<ControlRegion>(-100, 300, -10, 350);
    for (docRegion* r : {static_cast<docRegion*>(current), static_cast<docRegion*>(under),
                         static_cast<docRegion*>(left)})
      doc->insert_region(r, 1, false, false);
    doc->set_current_region(current);
  }

 public:  // named by member pointers in the routing table
  ControlRegion* current;
  ControlRegion* under;
  ControlRegion* left;
};

// Which region a message reaches, by message number and the current region's state.
TEST_F(WindowlessTest, RoutesByMessageNumber) {
  struct Case {
    const char* name;
    unsigned msg;
    long lparam;
    bool capture, focus, has_current;
    ControlRegion* WindowlessTest::*expected;  // none: nobody gets it
    bool answer;
  };
  const Case cases[] = {
      {"mouse under the point", 0x0201, pack(10, 210), false, false, true, &WindowlessTest::under, true},
      {"mouse at negative x", 0x0200, pack(-50, 320), false, false, true, &WindowlessTest::left, true},
      {"mouse captured", 0x0202, pack(10, 210), true, false, true, &WindowlessTest::current, true},
      {"mouse over nothing", 0x0209, pack(500, 500), false, false, true, nullptr, false},
      {"key with focus", 0x0100, 0, false, true, true, &WindowlessTest::current, true},
      {"key without focus", 0x0102, 0, false, false, true, nullptr, false},
      {"help without focus", 0x0053, 0, false, false, true, nullptr, false},
      {"cancel mode with focus", 0x001F, 0, false, true, true, &WindowlessTest::current, true},
      {"other message", 0x0111, 0, false, false, true, &WindowlessTest::current, true},
      {"other without current", 0x0111, 0, false, false, false, nullptr, false},
      {"key without current", 0x0100, 0, false, true, false, nullptr, false},
  };
  for (const Case& c : cases) {
    for (ControlRegion* r : {current, under, left}) r->got.clear();
    current->capture = c.capture;
    current->focus = c.focus;
    doc->set_current_region(c.has_current ? current : nullptr);
    EXPECT_EQ(doc->OnWndlssMsg(c.msg, 0, c.lparam), c.answer) << c.name;
    for (ControlRegion* WindowlessTest::*r : {&WindowlessTest::current, &WindowlessTest::under,
                                             &WindowlessTest::left}) {
      const bool expected = r == c.expected;
      EXPECT_EQ((this->*r)->got.size(), expected ? 1u : 0u) << c.name;
    }
  }
}

TEST_F(WindowlessTest, CursorShapeGoesToTheRegionUnderThePointer) {
  PlacedView view;  // a view's origin: the pointer is already converted
  view.at.origin = {0, 150};
  doc->add_view(&view);
  doc->set_pointer_position({20, 220});
  EXPECT_TRUE(doc->OnWndlssMsg(0x0020, 0, 0));
  EXPECT_EQ(under->got, (std::vector<unsigned>{0x0020}));
  EXPECT_TRUE(current->got.empty());
  current->capture = true;
  EXPECT_TRUE(doc->OnWndlssMsg(0x0020, 0, 0));
  EXPECT_EQ(current->got, (std::vector<unsigned>{0x0020}));
  doc->remove_view(&view);
}

TEST_F(WindowlessTest, MouseMessagesByPoint) {
  EXPECT_TRUE(doc->OnWndlessMouseMsg(0x0201, 0, {10, 210}));
  EXPECT_EQ(under->got.size(), 1u);
  EXPECT_FALSE(doc->OnWndlessMouseMsg(0x0201, 0, {500, 500}));
  current->capture = true;
  EXPECT_TRUE(doc->OnWndlessMouseMsg(0x0201, 0, {500, 500}));
  EXPECT_EQ(current->got.size(), 1u);
}

TEST_F(WindowlessTest, TripleClickSelectsAParagraphOnlyInText) {
  doc->tripleclick({10, 10});
  EXPECT_EQ(current->paragraphs, 0);
  current->kind = RK_TEXT;
  doc->tripleclick({10, 10});
  EXPECT_EQ(current->paragraphs, 1);
  doc->set_current_region(nullptr);
  doc->tripleclick({10, 10});
  EXPECT_EQ(current->paragraphs, 1);
}

}  // namespace
