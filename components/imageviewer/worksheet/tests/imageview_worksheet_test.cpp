// The image viewer hosted in a worksheet equation: the engine feeds it a worksheet matrix, its
// picture's values come back into the worksheet, it draws the picture, and it is saved and
// reopened with its settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controlbase/property_sheet_model.h"
#include "draw_testing/recording_context.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_services.h"

namespace {

constexpr const char* kImageviewProgId = "Orvantis.PictureCtrl.1";

class ImageviewWorksheet : public ::testing::Test {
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
  eqRegion* math(int y, const char* text) { return sheet_testing::add_equation(*doc, y, text); }
  eqRegion* component(int y, const char* outputs, const char* inputs, CLWItem* control) {
    return sheet_testing::add_component(*doc, framework, y, outputs, inputs, control);
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  static CLWEqItem* item_in(const eqRegion* eq) { return sheet_testing::component_item(eq); }
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }
  static std::string property(const CLWItem* item, const char* name) {
    void* found = nullptr;
    if (item == nullptr || item->control() == nullptr || FAILED(item->control()->QueryInterface(ILWProperties::iid, &found)))
      return "<no control>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    if (FAILED(props->GetProperty(name, &value))) value = "<unknown>";
    props->Release();
    return value;
  }
  // A greyscale viewer whose pixel output hands back the whole picture.
  static CLWItem* viewer() {
    CLWItem* control = CLWItem::host_control(kImageviewProgId);
    if (control == nullptr) return nullptr;
    PropertySheetModel sheet({ts::ComPtr<IUnknown>(control->control())});
    if (!sheet.load()) return nullptr;
    sheet.set_value(0, 0, "1");  // output picture
    sheet.set_value(0, 2, "0");  // greyscale input
    sheet.set_value(0, 3, "0");  // greyscale output
    if (!sheet.apply()) return nullptr;
    control->set_property("MouseAction", "4");
    return control;
  }

  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(ImageviewWorksheet, AMatrixIsShownDrawnSavedAndReopened) {
  math(40, "(DEFINE M (MATRIX 2 3 0 50 100 150 200 300))");
  CLWItem* control = viewer();
  ASSERT_NE(control, nullptr);
  eqRegion* comp = component(80, "P", "M", control);
  eqRegion* show = math(160, "(COMPUTE P _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  const std::string values = shown(show);
  // The picture's bytes: 300 wraps to 44.
  EXPECT_NE(values.find("44"), std::string::npos) << values;
  EXPECT_NE(values.find("150"), std::string::npos) << values;
  EXPECT_EQ(values.find("300"), std::string::npos) << values;
  // The control took the picture's size and draws its grey levels.
  CLWEqItem* item = item_in(comp);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->component_item()->size(), shpPoint(3, 2));
  RecordingContext screen;
  item->show(&screen);
  EXPECT_FALSE(screen.ops.empty());

  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, 31100);
  file->Rewind();
  doc = std::make_unique<docDocument>(true, &framework);
  doc->read(*file, nullptr);
  const std::vector<eqRegion*> read = equations();
  ASSERT_EQ(read.size(), 3u);
  CLWEqItem* again = item_in(read[1]);
  eqRegion* shown_again = read[2];
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(again->component_item()->hosts_control());
  EXPECT_EQ(property(again->component_item(), "PixelOutput"), "1");
  EXPECT_EQ(property(again->component_item(), "MouseAction"), "4");
  EXPECT_EQ(property(again->component_item(), "InputModel"), "0");
  doc->Recalculate();
  ASSERT_NE(shown_again, nullptr);
  EXPECT_EQ(shown(shown_again), values);
}

}  // namespace
