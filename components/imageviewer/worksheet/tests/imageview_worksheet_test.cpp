// The image viewer hosted in a worksheet equation: the engine feeds it a worksheet matrix, its
// picture's values come back into the worksheet, it draws the picture, and it is saved and
// reopened with its settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controlbase/property_sheet_model.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_services.h"
#include "tree_print.h"
#include "tree_text.h"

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
  eqRegion* math(int y, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  eqRegion* component(int y, const char* outputs, const char* inputs, CLWItem* control) {
    auto* eq = RegionObj<eqRegion>::create();
    const std::string text = std::string("(LOOMWORK ") + outputs + " (BIND GUIPLACE " + inputs + "))";
    eq->set_expression(tree_text::parse_tree(text.c_str()));
    tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(eq, gui, &framework, 1);
    item->create_component(control->class_name().c_str(), control);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(0, y, 140, y + 50, 0, y + 20));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  static std::string shown(eqRegion* eq) {
    const tree* top = eq->topNode();
    if (top == nullptr || top->right == nullptr || top->right->NTYPE() != nw::OVALUE) return "(none)";
    const tree* display = top->right->left;
    if (display == nullptr || display->NTYPE() != nw::ODISP) return "(none)";
    return print_tree(display->left);
  }
  static std::string error_text(eqRegion* eq) {
    const void* owner = nullptr;
    const char* text = nullptr;
    int x = 0, y = 0;
    return eq->erron() && eq->getErrorInfo(owner, text, x, y) && text != nullptr ? text : "";
  }
  static CLWEqItem* item_in(const eqRegion* eq) {
    tree* top = eq != nullptr ? eq->expression() : nullptr;
    if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
    return dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
  }
  std::vector<eqRegion*> equations() const {
    std::vector<eqRegion*> out;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (eqRegion* eq = r->castToEq()) out.push_back(eq);
    return out;
  }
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
