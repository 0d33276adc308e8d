// A component equation hosting a registered control is laid out by the region: the GUI node's
// box is the control's size placed by the item's alignment, the item receives the placed box,
// and the control draws in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw/graphics_context.h"
#include "draw_testing/recording_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "test_control/scale_control.h"
#include "tree_text.h"

namespace {

class HostedControlLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    image.reset(winGraphicsContext::create_image_gc(400, 300));
    ASSERT_TRUE(image);
    CLWItem* control = CLWItem::host_control(PROGID_TestScaleControl);
    ASSERT_NE(control, nullptr);
    control->set_property("Caption", "Laid");
    eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(LOOMWORK (MATRIX 1 1 y) (BIND GUIPLACE (MATRIX 1 1 x)))"));
    gui = component_gui_node(eq->expression());
    ASSERT_NE(gui, nullptr);
    gui->ConvertToGUINode();
    item = new CLWEqItem(eq, gui, &framework, 1);
    item->create_component(control->class_name().c_str(), control);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(20, 60, 30, 70, 20, 60));
    doc->insert_region(eq, 1, false, false);
  }
  void lay_out() {
    eq->pack(image.get());
    gui = component_gui_node(eq->expression());
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  std::unique_ptr<winGraphicsContext> image;
  eqRegion* eq = nullptr;
  tree* gui = nullptr;
  CLWEqItem* item = nullptr;
};

TEST_F(HostedControlLayout, TheGuiNodeTakesTheControlsSizeAndTheItemItsPlacedBox) {
  lay_out();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->box.width(), 120);
  EXPECT_EQ(gui->box.height(), 40);
  // The item holds the box the placement gave the node, in the region's coordinates.
  const shpBox placed = item->getBox();
  EXPECT_EQ(placed.left(), gui->box.left());
  EXPECT_EQ(placed.top(), gui->box.top());
  EXPECT_EQ(placed.right(), gui->box.right());
  EXPECT_EQ(placed.bottom(), gui->box.bottom());
  EXPECT_EQ(item->component_item()->placed().left(), gui->box.left());
  EXPECT_EQ(item->component_item()->placed().top(), gui->box.top());
  // The region holds the control and the output beside it.
  const shpBox region = eq->getBox();
  EXPECT_GE(gui->box.top(), 0);
  EXPECT_LE(gui->box.bottom(), region.height() + 1);
  EXPECT_GT(region.width(), 120);
  EXPECT_GE(region.height(), 40);
}

TEST_F(HostedControlLayout, AlignmentPlacesTheControlAgainstTheBaseline) {
  struct Case {
    int alignment;
    int top_above_baseline;
  };
  for (const Case c : {Case{ALIGN_HANG, 0}, Case{ALIGN_CENTRED, 20}, Case{ALIGN_STAND, 40}, Case{ALIGN_HANG_BELOW, 0},
                       Case{ALIGN_STAND_ABOVE, 40}}) {
    SCOPED_TRACE(c.alignment);
    item->set_alignment(c.alignment, 1);
    lay_out();
    const tree* outputs = component_outputs(eq->expression());
    ASSERT_NE(outputs, nullptr);
    // The output stands on the component's baseline.
    EXPECT_EQ(outputs->box.alignPtY() - gui->box.top(), c.top_above_baseline);
    EXPECT_EQ(gui->box.height(), 40);
  }
}

TEST_F(HostedControlLayout, AnActiveControlKeepsItsSizeInsideItsFrame) {
  lay_out();
  const shpBox before = gui->box;
  item->on_mouse_down({5, 5});
  ASSERT_TRUE(item->component_item()->control_active());
  lay_out();
  // The node grows by the frame around the control; the control keeps its own size.
  EXPECT_GT(gui->box.width(), before.width());
  EXPECT_GT(gui->box.height(), before.height());
  EXPECT_EQ(item->getBox().width(), 120);
  EXPECT_EQ(item->getBox().height(), 40);
}

TEST_F(HostedControlLayout, TheControlDrawsInItsLaidOutBox) {
  lay_out();
  RecordingContext gc;
  eq->show(&gc);
  const shpBox placed = item->getBox();
  bool framed = false;
  for (const RecordedOp& op : gc.of("dspRectangle"))
    if (op.args.size() >= 4 && op.args[0] == placed.left() && op.args[1] == placed.top() && op.args[2] == placed.right() &&
        op.args[3] == placed.bottom())
      framed = true;
  EXPECT_TRUE(framed) << "control frame not drawn at the node's box";
  bool captioned = false;
  for (const RecordedOp& op : gc.ops)
    if (op.text.find("Laid x") != std::string::npos && op.args.size() >= 2) {
      captioned = true;
      EXPECT_EQ(op.args[0], placed.left() + 4);
      EXPECT_EQ(op.args[1], placed.top() + 4);
    }
  EXPECT_TRUE(captioned);

  // On an image the control's pale fill shows inside the region at the node's place.
  const shpBox region = eq->getBox();
  doc->redraw(image.get(), shpRect(0, 0, 400, 300), nullptr, false, false, nullptr, true);
  const int x = region.left() + placed.left() + placed.width() / 2;
  const int y = region.top() + placed.top() + placed.height() / 2 + 12;
  EXPECT_EQ(image->device_pixel(x, y), 0xFFF8F0u) << x << "," << y;
}

}  // namespace
