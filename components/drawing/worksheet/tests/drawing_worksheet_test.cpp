// The drawing component in a worksheet calculated by the real engine, on a system without a
// drawing program: inserting it, calculating it (an error at the component, the rest of the
// worksheet calculated), opening its pages, and a worksheet that holds one saved, opened and
// saved again with the component's state unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controlbase/property_sheet_model.h"
#include "drawing/drawing_ctrl.h"
#include "drawing/drawing_texts.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "testsupport/scoped_home.h"

namespace {

using drawing::CLWImagCtrl;

CLWImagCtrl* drawing_ctrl_of(CLWItem* item) {
  void* face = nullptr;
  if (item == nullptr || item->control() == nullptr ||
      FAILED(item->control()->QueryInterface(drawing::ILWImag::iid, &face)))
    return nullptr;
  static_cast<drawing::ILWImag*>(face)->Release();
  return static_cast<CLWImagCtrl*>(static_cast<drawing::ILWImag*>(face));
}

class DrawingWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
  }
  eqRegion* math(int y, const std::string& text) { return sheet_testing::add_equation(*doc, y, text); }
  // outputs := the drawing component(inputs), one input and one output related to names.
  eqRegion* component(int y, const char* outputs, const char* inputs) {
    CLWItem* control = CLWItem::host_control(drawing::kLWImagClass.prog_id);
    if (control == nullptr) return nullptr;
    CLWImagCtrl* ctrl = drawing_ctrl_of(control);
    ctrl->set_message_sink([this](const std::string& text) { messages += text + ";"; });
    ctrl->SetPortCounts(1, 1);
    ctrl->SetRelationships({"width"}, {"area"});
    ctrl->set_zoom_to_fit(true);
    return sheet_testing::add_component(*doc, framework, y, outputs, inputs, control);
  }
  static CLWItem* item_of(eqRegion* eq) {
    auto* item = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
    return item != nullptr ? item->component_item() : nullptr;
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
  std::string messages;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(DrawingWorksheet, InsertedFromTheInsertCommandItHostsTheComponent) {
  math(40, "(DEFINE x 5)");
  auto* target = RegionObj<eqRegion>::create();
  doc->insert_region(target, 1, false, false);
  ASSERT_TRUE(target->make_component_from_expression(drawing::kLWImagClass.prog_id));
  CLWItem* item = item_of(target);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->hosts_control());
  ASSERT_NE(drawing_ctrl_of(item), nullptr);
  drawing_ctrl_of(item)->set_message_sink([this](const std::string& text) { messages += text + ";"; });
  EXPECT_EQ(drawing_ctrl_of(item)->input_count(), 0);
  eqRegion* after = math(160, "(COMPUTE (PLUS x 1) _)");
  doc->Recalculate();
  EXPECT_EQ(shown(after), "6");
}

TEST_F(DrawingWorksheet, CalculatingFailsAtTheComponentAndTheSheetGoesOn) {
  math(40, "(DEFINE x (TIMES 5 m))");
  eqRegion* comp = component(80, "y", "x");
  ASSERT_NE(comp, nullptr);
  eqRegion* after = math(160, "(COMPUTE (DIVIDE x m) _)");
  doc->Recalculate();
  EXPECT_NE(error_text(comp).find(drawing::TEXT_STEP_NO_CONNECTION), std::string::npos) << error_text(comp);
  EXPECT_NE(messages.find(drawing::TEXT_NO_DRAWING_DOCUMENT), std::string::npos) << messages;
  EXPECT_EQ(shown(after), "5");
  // Again: the same error, nothing left behind.
  doc->Recalculate();
  EXPECT_NE(error_text(comp).find(drawing::TEXT_STEP_NO_CONNECTION), std::string::npos);
  EXPECT_EQ(shown(after), "5");
}

TEST_F(DrawingWorksheet, ItsPagesOpenWithoutADrawing) {
  eqRegion* comp = component(80, "y", "x");
  ASSERT_NE(comp, nullptr);
  PropertySheetModel sheet({ts::ComPtr<IUnknown>(item_of(comp)->control())});
  ASSERT_TRUE(sheet.load());
  ASSERT_EQ(sheet.pages().size(), 1u);
  EXPECT_EQ(sheet.pages()[0].title, drawing::TEXT_PAGE_CAPTION);
  EXPECT_EQ(sheet.value(0, 1), "width");
  sheet.set_value(0, 1, "height");
  EXPECT_TRUE(sheet.apply());
  EXPECT_EQ(drawing_ctrl_of(item_of(comp))->input_names(), std::vector<std::string>{"height"});
  sheet.set_value(0, 1, "");
  std::string error;
  EXPECT_FALSE(sheet.apply(&error));
  EXPECT_EQ(error, "Input 0");
}

TEST_F(DrawingWorksheet, SavedOpenedAndSavedAgainKeepsTheComponentsState) {
  math(40, "(DEFINE x 5)");
  eqRegion* comp = component(80, "y", "x");
  ASSERT_NE(comp, nullptr);
  const std::vector<uint8_t> state = item_of(comp)->state_bytes();
  ASSERT_FALSE(state.empty());
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, kWriterGenerations[std::size(kWriterGenerations) - 1]);
  file->Rewind();
  doc = std::make_unique<docDocument>(true, &framework);
  doc->read(*file, nullptr);
  auto eqs = equations();
  ASSERT_EQ(eqs.size(), 2u);
  CLWItem* back = item_of(eqs[1]);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->hosts_control());
  EXPECT_EQ(back->state_bytes(), state);
  CLWImagCtrl* ctrl = drawing_ctrl_of(back);
  EXPECT_EQ(ctrl->input_names(), std::vector<std::string>{"width"});
  EXPECT_EQ(ctrl->output_names(), std::vector<std::string>{"area"});
  EXPECT_TRUE(ctrl->zoom_to_fit());
  // The worksheet opened calculates on, with the component's error.
  doc->Recalculate();
  EXPECT_NE(error_text(eqs[1]).find(drawing::TEXT_STEP_NO_CONNECTION), std::string::npos);
}

}  // namespace
