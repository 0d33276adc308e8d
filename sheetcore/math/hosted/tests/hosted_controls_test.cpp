// Registered controls hosted in equations: made by class name, drawn in their box, activated by
// a press that then reaches them, configured through their property sheet and context menu,
// stepped by the engine's evaluator, and saved and reopened with their state in every
// generation; a class not registered keeps its state unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlbase/property_sheet_model.h"
#include "cursor_fixture.h"
#include "draw_testing/recording_context.h"
#include "lwfc/control_interfaces.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/tree_services.h"
#include "test_control/scale_control.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "tree_text.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace {

eqRegion* scale_equation(CTessaryDoc* framework, CLWItem* control) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(LOOMWORK (MATRIX 1 1 y) (BIND GUIPLACE (MATRIX 1 1 x)))"));
  tree* gui = named(eq->expression(), "GUIPLACE");
  gui->ConvertToGUINode();
  auto* item = new CLWEqItem(eq, gui, framework, 1);
  item->create_component(control->class_name().c_str(), control);
  item->add_ref();
  SetEqItem(gui, item);
  eq->setBox(shpBox(20, 40, 140, 90, 20, 60));
  return eq;
}

CLWEqItem* scale_item_in(const eqRegion* eq) {
  tree* top = eq != nullptr ? eq->expression() : nullptr;
  if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
  return dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
}

std::string control_property(const CLWItem* item, const char* name) {
  void* found = nullptr;
  if (item == nullptr || item->control() == nullptr || FAILED(item->control()->QueryInterface(ILWProperties::iid, &found)))
    return "<no control>";
  auto* props = static_cast<ILWProperties*>(found);
  std::string value;
  if (FAILED(props->GetProperty(name, &value))) value = "<unknown>";
  props->Release();
  return value;
}

std::string control_drawn_text(const RecordingContext& gc) {
  std::string all;
  for (const RecordedOp& op : gc.ops)
    if (!op.text.empty()) all += op.text + "|";
  return all;
}

class HostedControls : public ::testing::Test {
 protected:
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }
  void save_and_open(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    doc = std::make_unique<docDocument>(false, &framework);
    doc->read(*file, nullptr);
  }
  // A worksheet with one scale control, its gain and caption set and clicked once.
  CLWEqItem* configured_worksheet() {
    doc = std::make_unique<docDocument>(false, &framework);
    CLWItem* control = CLWItem::host_control(PROGID_TestScaleControl);
    if (control == nullptr) return nullptr;
    control->set_property("Gain", "3");
    control->set_property("Caption", "Hosted");
    eqRegion* eq = scale_equation(&framework, control);
    doc->insert_region(eq, 1, false, false);
    CLWEqItem* item = scale_item_in(eq);
    item->setBox(shpBox(0, 0, 120, 40, 0, 20));
    item->on_mouse_down({10, 10});
    return item;
  }
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(HostedControls, MadeByClassNameWithItsSizeAndPorts) {
  std::unique_ptr<CLWItem> item(make_component_item(nullptr, PROGID_TestScaleControl, {5, 7}));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->hosts_control());
  EXPECT_EQ(item->size(), shpPoint(120, 40));
  EXPECT_EQ(item->placed().left(), 5);
  EXPECT_EQ(item->inputs(), 1);
  EXPECT_EQ(item->outputs(), 1);
  // An unknown class keeps the stand-in.
  std::unique_ptr<CLWItem> unknown(make_component_item(nullptr, "Nobody.Registered.1", {0, 0}));
  ASSERT_NE(unknown, nullptr);
  EXPECT_FALSE(unknown->hosts_control());
  EXPECT_EQ(unknown->size(), shpPoint(64, 48));
  EXPECT_EQ(CLWItem::host_control("Nobody.Registered.1"), nullptr);
}

TEST_F(HostedControls, APressActivatesAndReachesTheControlWhichDrawsItsState) {
  CLWEqItem* item = configured_worksheet();
  ASSERT_NE(item, nullptr);
  CLWItem* control = item->component_item();
  EXPECT_TRUE(control->control_active());
  EXPECT_EQ(control_property(control, "Clicks"), "1");
  item->on_mouse_down({12, 12});
  EXPECT_EQ(control_property(control, "Clicks"), "2");
  RecordingContext screen;
  item->show(&screen);
  EXPECT_NE(control_drawn_text(screen).find("Hosted x3 (2)"), std::string::npos) << control_drawn_text(screen);
  EXPECT_FALSE(screen.of("dspRectangle").empty());
  const size_t with_handles = screen.ops.size();
  // Printed: the same face without size handles.
  RecordingContext printer;
  printer.printer = true;
  item->show(&printer);
  EXPECT_EQ(control_drawn_text(printer), control_drawn_text(screen));
  EXPECT_LT(printer.ops.size(), with_handles);
  // Closing deactivates: presses no longer reach it until it is activated again.
  item->close();
  EXPECT_FALSE(control->control_active());
  EXPECT_FALSE(control->on_message({LWM_LBUTTONDOWN, 0, 0}));
  EXPECT_EQ(control_property(control, "Clicks"), "2");
}

TEST_F(HostedControls, PropertySheetAndContextMenuReachTheControl) {
  CLWEqItem* item = configured_worksheet();
  ASSERT_NE(item, nullptr);
  CLWItem* control = item->component_item();
  PropertySheetModel sheet({ts::ComPtr<IUnknown>(control->control())});
  ASSERT_TRUE(sheet.load());
  EXPECT_EQ(sheet.value(0, 0), "3");
  sheet.set_value(0, 0, "7");
  ASSERT_TRUE(sheet.apply());
  EXPECT_EQ(control_property(control, "Gain"), "7");
  // The control's commands follow the item's own entries, from id 12000.
  ContextMenu menu;
  item->add_to_context_menu(menu);
  uint32_t doubling = 0;
  for (const ContextMenuItem& entry : menu.items)
    if (entry.text == "Double gain") doubling = entry.command;
  ASSERT_EQ(doubling, 12001u);
  EXPECT_EQ(item->context_command(static_cast<int>(doubling)), 1);
  EXPECT_EQ(control_property(control, "Gain"), "14");
  EXPECT_EQ(item->context_command(12026), 0);
}

TEST_F(HostedControls, SavedAndReopenedWithItsStateInEveryGeneration) {
  for (uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    ASSERT_NE(configured_worksheet(), nullptr);
    save_and_open(generation);
    const std::vector<eqRegion*> read = equations();
    ASSERT_EQ(read.size(), 1u);
    CLWEqItem* item = scale_item_in(read[0]);
    ASSERT_NE(item, nullptr);
    const CLWItem* control = item->component_item();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->hosts_control());
    EXPECT_EQ(control_property(control, "Gain"), "3");
    EXPECT_EQ(control_property(control, "Caption"), "Hosted");
    EXPECT_EQ(control_property(control, "Clicks"), "1");
    EXPECT_EQ(control->size(), shpPoint(120, 40));
    int inputs = 0, outputs = 0;
    EXPECT_EQ(GetNumInputsOutputs(component_gui_node(read[0]->expression()), inputs, outputs), 1);
    EXPECT_EQ(inputs + outputs, 2);
  }
}

TEST_F(HostedControls, AClassNotRegisteredKeepsItsStateUntilItIsBack) {
  ASSERT_NE(configured_worksheet(), nullptr);
  std::unique_ptr<ItsFile> saved(ItsFile::NewMemoryFile());
  doc->write(*saved, nullptr, 31100);
  std::unique_ptr<ItsFile> resaved(ItsFile::NewMemoryFile());
  {
    // Elsewhere, without the control: a stand-in that writes the state back as read.
    ts::testing::ScopedHome elsewhere;
    saved->Rewind();
    auto away = std::make_unique<docDocument>(false, &framework);
    away->read(*saved, nullptr);
    docRegion* r = away->first_region();
    CLWEqItem* item = r != nullptr && r->castToEq() != nullptr ? scale_item_in(r->castToEq()) : nullptr;
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->component_item()->hosts_control());
    EXPECT_FALSE(item->component_item()->state_bytes().empty());
    away->write(*resaved, nullptr, 31100);
  }
  resaved->Rewind();
  doc = std::make_unique<docDocument>(false, &framework);
  doc->read(*resaved, nullptr);
  const std::vector<eqRegion*> read = equations();
  ASSERT_EQ(read.size(), 1u);
  const CLWItem* control = scale_item_in(read[0])->component_item();
  ASSERT_TRUE(control->hosts_control());
  EXPECT_EQ(control_property(control, "Gain"), "3");
  EXPECT_EQ(control_property(control, "Clicks"), "1");
}

TEST_F(HostedControls, TheEngineStepsTheHostedControl) {
  CLWEqItem* item = configured_worksheet();
  ASSERT_NE(item, nullptr);
  ITsxComponent* evaluator = get_component_interface(component_gui_node(equations()[0]->expression()));
  ASSERT_NE(evaluator, nullptr);
  EXPECT_EQ(evaluator, item->component_item()->evaluator());
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{gc, &engine};
  sComplex* z = nullptr;
  gc->mkComplex(&z);
  z->type = Num;
  z->data.rp = 2.5;
  z->data.ip = 0;
  sAnyval* in[1] = {reinterpret_cast<sAnyval*>(z)};
  sAnyval* out = nullptr;
  ASSERT_EQ(evaluator->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Num);
  EXPECT_EQ(reinterpret_cast<sComplex*>(out)->data.rp, 7.5);
  // A stand-in has no evaluator.
  CLWItem stand_in("Nobody.Registered.1", {10, 10}, 1, 1);
  EXPECT_EQ(stand_in.evaluator(), nullptr);
}

}  // namespace
