// An active hosted control is resized by the handles of its box: where the handles lie, how the
// dragged edges follow the pointer down to the smallest size, and a drag through the document's
// messages that resizes a slider in one undoable step kept in the saved worksheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "control_sizing.h"
#include "draw/graphics_context.h"
#include "formcontrols/form_ids.h"
#include "lwfc/control_interfaces.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "tree_text.h"

namespace {

using namespace control_sizing;

TEST(ControlSizingHits, HandlesLieInTheBandAroundAnActiveControl) {
  const shpRect control(20, 30, 180, 62);
  const struct {
    int x, y;
    bool active;
    int code;
  } cases[] = {
      {15, 25, true, HIT_TOP_LEFT},
      {20, 30, true, HIT_TOP_LEFT},  // the handle's right and bottom edges still hit it
      {184, 66, true, HIT_BOTTOM_RIGHT},
      {185, 67, true, HIT_BOTTOM_RIGHT},  // the band reaches one pixel further right and down
      {186, 66, true, HIT_NOWHERE},
      {17, 45, true, HIT_LEFT},
      {100, 64, true, HIT_BOTTOM},
      {183, 45, true, HIT_RIGHT},
      {100, 27, true, HIT_TOP},
      {40, 64, true, HIT_BORDER},  // in the band, on no handle
      {100, 40, true, HIT_BODY},
      {180, 62, true, HIT_BOTTOM_RIGHT},  // the corner handle starts at the control's corner
      {179, 61, true, HIT_BODY},
      {10, 40, true, HIT_NOWHERE},
      {100, 64, false, HIT_BODY},  // without handles the whole band is the control's
      {100, 90, false, HIT_NOWHERE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hit_code(control, {c.x, c.y}, c.active), c.code) << c.x << "," << c.y << (c.active ? "" : " inactive");
}

TEST(ControlSizingHits, EachHandleAnswersItsOwnHitCode) {
  const struct {
    int32_t handle;
    int code;
  } cases[] = {
      {HANDLE_TOP_LEFT, HIT_TOP_LEFT},       {HANDLE_TOP, HIT_TOP},       {HANDLE_TOP_RIGHT, HIT_TOP_RIGHT},
      {HANDLE_LEFT, HIT_LEFT},               {HANDLE_RIGHT, HIT_RIGHT},   {HANDLE_BOTTOM_LEFT, HIT_BOTTOM_LEFT},
      {HANDLE_BOTTOM, HIT_BOTTOM},           {HANDLE_BOTTOM_RIGHT, HIT_BOTTOM_RIGHT},
      {0, HIT_NOWHERE},                      {HANDLE_TOP | HANDLE_LEFT, HIT_NOWHERE},
  };
  for (const auto& c : cases) EXPECT_EQ(handle_hit_code(c.handle), c.code) << c.handle;
}

TEST(ControlSizingDrag, EdgesFollowThePointerDownToTheSmallestSize) {
  const shpRect control(20, 30, 180, 62);
  Drag drag;
  EXPECT_FALSE(drag.start(HIT_BODY, control, {100, 40}));
  EXPECT_FALSE(drag.active());
  ASSERT_TRUE(drag.start(HIT_BOTTOM_RIGHT, control, {182, 64}));
  drag.move({202, 74});
  EXPECT_EQ(drag.proposed(), shpRect(20, 30, 200, 72));
  // The left edge dragged far right stops 10 pixels short of the right edge...
  ASSERT_TRUE(drag.start(HIT_LEFT, control, {17, 45}));
  drag.move({300, 45});
  EXPECT_EQ(drag.proposed(), shpRect(170, 30, 180, 62));
  // ...and follows again, 3 pixels right of the pointer as at the press, only once the pointer
  // is back past the stop.
  drag.move({168, 45});
  EXPECT_EQ(drag.proposed().left(), 170);
  drag.move({160, 45});
  EXPECT_EQ(drag.proposed().left(), 163);
  EXPECT_EQ(drag.finish(), shpRect(163, 30, 180, 62));
  EXPECT_FALSE(drag.active());
  // A top corner stops at the smallest height.
  ASSERT_TRUE(drag.start(HIT_TOP_RIGHT, control, {182, 27}));
  drag.move({182, 200});
  EXPECT_EQ(drag.proposed(), shpRect(20, 52, 180, 62));
}

long packed(shpPoint p) {
  return static_cast<long>((static_cast<uint32_t>(p.x) & 0xFFFFu) | ((static_cast<uint32_t>(p.y) & 0xFFFFu) << 16));
}

class HostedControlSizing : public ::testing::Test {
 protected:
  void SetUp() override {
    image.reset(winGraphicsContext::create_image_gc(600, 400));
    ASSERT_TRUE(image);
    slider = CLWItem::host_control(forms::PROGID_Slider);
    ASSERT_NE(slider, nullptr) << "the form controls' module is not registered";
    eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(LOOMWORK s (BIND GUIPLACE _))"));
    tree* gui = component_gui_node(eq->expression());
    ASSERT_NE(gui, nullptr);
    gui->ConvertToGUINode();
    item = new CLWEqItem(eq, gui, &framework, 1);
    item->create_component(forms::PROGID_Slider, slider);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(130, 210, 140, 220, 130, 220));
    doc->insert_region(eq, 1, false, false);
    doc->set_current_region(eq);
    eq->pack(image.get());
  }
  // The control's rectangle in region points.
  shpRect control() const { return item->getBox(); }
  bool send(unsigned message, shpPoint region_point) {
    return doc->OnWndlssMsg(message, message == LWM_MOUSEMOVE ? 1 : 0, packed(eq->getBox().UL() + region_point));
  }
  void activate() {
    const shpRect r = control();
    item->on_mouse_down({r.left() + 10, r.top() + 10});
    send(LWM_LBUTTONUP, {r.left() + 10, r.top() + 10});
    eq->pack(image.get());
  }
  // Press on the bottom-right handle, move by (dx, dy), let go.
  void drag_corner(int dx, int dy) {
    const shpRect r = control();
    const shpPoint at{r.right() + 2, r.bottom() + 2};
    item->on_mouse_down(at);
    EXPECT_TRUE(send(LWM_MOUSEMOVE, at + shpPoint(dx / 2, dy / 2)));
    EXPECT_TRUE(send(LWM_LBUTTONUP, at + shpPoint(dx, dy)));
    eq->pack(image.get());
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  std::unique_ptr<winGraphicsContext> image;
  CLWItem* slider = nullptr;
  eqRegion* eq = nullptr;
  CLWEqItem* item = nullptr;
};

TEST_F(HostedControlSizing, TheCornerHandleResizesTheControlInOneUndoableStep) {
  activate();
  ASSERT_TRUE(slider->control_active());
  const shpPoint before = slider->size();
  const size_t steps = framework.undo_manager().undo_stack().size();
  drag_corner(24, 12);
  EXPECT_EQ(slider->size(), before + shpPoint(24, 12));
  EXPECT_EQ(control().width(), before.x + 24);
  // The control was told its new extent.
  void* found = nullptr;
  ASSERT_TRUE(SUCCEEDED(slider->control()->QueryInterface(ILWViewControl::iid, &found)));
  auto* view = static_cast<ILWViewControl*>(found);
  LWSize extent;
  view->GetExtent(&extent);
  view->Release();
  EXPECT_EQ(extent.cx, before.x + 24);
  EXPECT_EQ(extent.cy, before.y + 12);
  // The drag let the mouse go; the control is still the active one.
  EXPECT_FALSE(item->has_capture());
  EXPECT_TRUE(slider->control_active());
  ASSERT_EQ(framework.undo_manager().undo_stack().size(), steps + 1);
  ASSERT_TRUE(SUCCEEDED(framework.undo_manager().UndoTo(nullptr)));
  EXPECT_EQ(slider->size(), before);
  ASSERT_TRUE(SUCCEEDED(framework.undo_manager().RedoTo(nullptr)));
  EXPECT_EQ(slider->size(), before + shpPoint(24, 12));
}

// A press that moves the slider changes the control's data: one undo step, which gives the
// state before it back (and Redo the state after it).
TEST_F(HostedControlSizing, AnEditOfTheControlsDataIsOneUndoableStep) {
  activate();
  const std::vector<uint8_t> before = slider->state_bytes();
  const size_t steps = framework.undo_manager().undo_stack().size();
  const shpRect r = control();
  const shpPoint far_end{r.right() - 3, (r.top() + r.bottom()) / 2};
  item->on_mouse_down(far_end);
  send(LWM_LBUTTONUP, far_end);
  const std::vector<uint8_t> after = slider->state_bytes();
  ASSERT_NE(after, before) << "the press did not move the slider";
  ASSERT_EQ(framework.undo_manager().undo_stack().size(), steps + 1);
  EXPECT_STREQ(framework.undo_manager().undo_stack().back()->name(), "CControlStateUndoUnit");
  ASSERT_TRUE(SUCCEEDED(framework.undo_manager().UndoTo(nullptr)));
  EXPECT_EQ(slider->state_bytes(), before);
  ASSERT_TRUE(SUCCEEDED(framework.undo_manager().RedoTo(nullptr)));
  EXPECT_EQ(slider->state_bytes(), after);
  // A press that changes nothing records nothing.
  item->on_mouse_down(far_end);
  send(LWM_LBUTTONUP, far_end);
  EXPECT_EQ(framework.undo_manager().undo_stack().size(), steps + 1);
}

TEST_F(HostedControlSizing, ShrinkingStopsAtTheSmallestSize) {
  activate();
  drag_corner(-1000, -1000);
  EXPECT_EQ(slider->size(), shpPoint(kMinimumSide, kMinimumSide));
}

TEST_F(HostedControlSizing, HandlesWorkOnlyOnTheActiveControlAndPressesInsideReachIt) {
  const shpPoint before = slider->size();
  // The sizing steps recorded (the press reaches the slider, whose moved value is a step of its
  // own).
  auto sizing_steps = [&] {
    const auto& stack = framework.undo_manager().undo_stack();
    return std::count_if(stack.begin(), stack.end(),
                         [](const UndoUnitPtr& u) { return std::string(u->name()) == "CControlSizeUndoUnit"; });
  };
  const auto steps = sizing_steps();
  // Not active: a press on the corner activates the control and sizes nothing.
  const shpRect r = control();
  item->on_mouse_down({r.right() + 2, r.bottom() + 2});
  send(LWM_MOUSEMOVE, {r.right() + 40, r.bottom() + 40});
  send(LWM_LBUTTONUP, {r.right() + 40, r.bottom() + 40});
  EXPECT_EQ(slider->size(), before);
  EXPECT_EQ(sizing_steps(), steps);
  // A drag of the same size that ends where it began records no step.
  eq->pack(image.get());
  ASSERT_TRUE(slider->control_active());
  drag_corner(0, 0);
  EXPECT_EQ(sizing_steps(), steps);
}

TEST_F(HostedControlSizing, TheNewSizeIsSavedWithTheWorksheet) {
  activate();
  const shpPoint before = slider->size();
  drag_corner(30, 8);
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, 31100);
  file->Rewind();
  doc = std::make_unique<docDocument>(false, &framework);
  doc->read(*file, nullptr);
  eqRegion* read = doc->first_region() != nullptr ? doc->first_region()->castToEq() : nullptr;
  ASSERT_NE(read, nullptr);
  auto* reopened = dynamic_cast<CLWEqItem*>(read->component_control_item());
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(reopened->component_item(), nullptr);
  EXPECT_EQ(reopened->component_item()->size(), before + shpPoint(30, 8));
}

}  // namespace
