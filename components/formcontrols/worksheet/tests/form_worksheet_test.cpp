// Form controls in a worksheet: the control's output defines a variable, a change by the user
// (a slider released at a new place, a list item chosen) calculates again what depends on it,
// and the worksheet keeps the controls' state when saved and reopened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formcontrols/form_ids.h"
#include "lwfc/control_interfaces.h"
#include "platform/bstr.h"
#include "platform/dispatch.h"
#include "platform/variant.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_services.h"
#include "tree_text.h"

namespace {

template <class I>
ts::ComPtr<I> face_of(CLWItem* item) {
  ts::ComPtr<I> out;
  if (item != nullptr && item->control() != nullptr)
    item->control()->QueryInterface(I::iid, reinterpret_cast<void**>(out.ReleaseAndGetAddressOf()));
  return out;
}

// A method of the control called as a script calls it.
int32_t call_with_text(CLWItem* item, const char* method, const char* text) {
  auto dispatch = face_of<IDispatch>(item);
  if (!dispatch) return -100;
  ts::Bstr name(method);
  OLECHAR* names[] = {name.get()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return -101;
  ts::Variant arg{std::string_view(text)};
  DISPPARAMS params{&arg, nullptr, 1, 0};
  ts::Variant result;
  if (FAILED(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr))) return -102;
  return result.lVal;
}

std::string property(CLWItem* item, const char* name) {
  auto props = face_of<ILWProperties>(item);
  std::string value = "<none>";
  if (props) props->GetProperty(name, &value);
  return value;
}

class FormWorksheet : public ::testing::Test {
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
  // output := control, hosting a new control of the class.
  CLWItem* control(int y, const char* output, const char* prog_id) {
    CLWItem* item = CLWItem::host_control(prog_id);
    if (item == nullptr) return nullptr;
    auto* eq = RegionObj<eqRegion>::create();
    const std::string text = std::string("(LOOMWORK ") + output + " (BIND GUIPLACE _))";
    eq->set_expression(tree_text::parse_tree(text.c_str()));
    tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
    gui->ConvertToGUINode();
    auto* eq_item = new CLWEqItem(eq, gui, &framework, 1);
    eq_item->create_component(prog_id, item);
    eq_item->add_ref();
    SetEqItem(gui, eq_item);
    eq->setBox(shpBox(0, y, 160, y + 40, 0, y + 20));
    doc->insert_region(eq, 1, true, false);
    return item;
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  // The user presses at x, drags to x2 and lets go, on the active control.
  static void drag(CLWItem* item, int32_t x, int32_t x2) {
    auto view = face_of<ILWViewControl>(item);
    ASSERT_TRUE(view);
    item->activate_control();
    view->OnWindowMessage(LWM_LBUTTONDOWN, 1, x, 10);
    view->OnWindowMessage(LWM_MOUSEMOVE, 1, x2, 10);
    view->OnWindowMessage(LWM_LBUTTONUP, 0, x2, 10);
  }
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }
  void save_and_reopen() {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, 31100);
    file->Rewind();
    doc->delete_regions();
    doc->read(*file, nullptr);
    doc->Recalculate();
  }
  static CLWItem* item_of(eqRegion* eq) {
    tree* top = eq != nullptr ? eq->expression() : nullptr;
    if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
    auto* eq_item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
    return eq_item != nullptr ? eq_item->component_item() : nullptr;
  }

  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(FormWorksheet, ASliderReleasedAtANewPlaceCalculatesWhatDependsOnIt) {
  CLWItem* slider = control(40, "s", forms::kSliderClass.prog_id);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->inputs(), 0);
  EXPECT_EQ(slider->outputs(), 1);
  eqRegion* twice = math(120, "(COMPUTE (TIMES 2 s) _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(equations()[0]), "");
  EXPECT_EQ(shown(twice), "0");
  // 160 wide with 8-pixel margins: x = 80 is the middle of 0 to 100.
  drag(slider, 20, 80);
  doc->Recalculate();
  EXPECT_EQ(shown(twice), "100");
  // A position set without the event waits for the next request to calculate.
  ASSERT_TRUE(slider->set_property("Position", "30"));
  doc->Recalculate();
  EXPECT_EQ(shown(twice), "100");
  auto dispatch = face_of<IDispatch>(slider);
  ASSERT_TRUE(dispatch);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(dispatch->Invoke(21, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
  doc->Recalculate();
  EXPECT_EQ(shown(twice), "60");
}

TEST_F(FormWorksheet, AListItemChosenCalculatesAgainAndATextBoxGivesItsText) {
  CLWItem* list = control(40, "k", forms::kListBoxClass.prog_id);
  ASSERT_NE(list, nullptr);
  for (const char* s : {"low", "medium", "high"}) call_with_text(list, "AddString", s);
  eqRegion* plus = math(120, "(COMPUTE (PLUS k 1) _)");
  CLWItem* text = control(200, "t", forms::kTextBoxClass.prog_id);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->set_property("Text", "hello"));
  eqRegion* shown_text = math(280, "(COMPUTE t _)");
  doc->Recalculate();
  // Nothing chosen yet: -1.
  EXPECT_EQ(shown(plus), "0");
  EXPECT_EQ(shown(shown_text), "\"hello\"");
  auto view = face_of<ILWViewControl>(list);
  list->activate_control();
  // The third item: 2 pixels of edge, then 16 a row.
  view->OnWindowMessage(LWM_LBUTTONDOWN, 1, 10, 2 + 2 * 16 + 3);
  doc->Recalculate();
  EXPECT_EQ(shown(plus), "3");
  EXPECT_EQ(property(list, "CurSel"), "2");
}

TEST_F(FormWorksheet, ButtonClicksCalculateWhatDependsOnThem) {
  CLWItem* box = control(40, "b", forms::kCheckBoxClass.prog_id);
  CLWItem* radio = control(100, "r", forms::kRadioButtonClass.prog_id);
  CLWItem* push = control(160, "p", forms::kPushButtonClass.prog_id);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(radio, nullptr);
  ASSERT_NE(push, nullptr);
  for (CLWItem* item : {box, radio, push}) {
    EXPECT_EQ(item->inputs(), 0);
    EXPECT_EQ(item->outputs(), 1);
  }
  eqRegion* sum = math(240, "(COMPUTE (PLUS (PLUS (TIMES 100 b) (TIMES 10 r)) p) _)");

  doc->Recalculate();
  EXPECT_EQ(shown(sum), "0");
  auto click = [](CLWItem* item) {
    auto view = face_of<ILWViewControl>(item);
    ASSERT_TRUE(view);
    item->activate_control();
    view->OnWindowMessage(LWM_LBUTTONDOWN, 1, 10, 10);
    view->OnWindowMessage(LWM_LBUTTONUP, 0, 10, 10);
  };
  click(box);
  click(radio);
  click(push);
  click(push);
  doc->Recalculate();
  EXPECT_EQ(shown(sum), "112");
  // A second click clears the check box; the radio button stays on.
  click(box);
  click(radio);
  doc->Recalculate();
  EXPECT_EQ(shown(sum), "12");
  EXPECT_EQ(property(radio, "Value"), "1");
  save_and_reopen();
  const std::vector<eqRegion*> read = equations();
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(property(item_of(read[1]), "Value"), "1");
  EXPECT_EQ(property(item_of(read[2]), "Value"), "2");
  EXPECT_EQ(shown(read[3]), "12");
}

TEST_F(FormWorksheet, ControlsKeepTheirStateWhenTheWorksheetIsSavedAndReopened) {
  CLWItem* slider = control(40, "s", forms::kSliderClass.prog_id);
  CLWItem* combo = control(100, "c", forms::kComboBoxClass.prog_id);
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(slider->set_property("MaxRange", "200"));
  ASSERT_TRUE(slider->set_property("Orientation", "1"));
  ASSERT_TRUE(combo->set_property("Style", "2"));
  ASSERT_TRUE(combo->set_property("Sort", "1"));
  drag(slider, 20, 80);
  math(200, "(COMPUTE (PLUS s 1) _)");
  doc->Recalculate();
  // The controls go with the regions when the worksheet is read again.
  const std::string dragged_to = property(slider, "Position");
  save_and_reopen();
  const std::vector<eqRegion*> read = equations();
  ASSERT_EQ(read.size(), 3u);
  CLWItem* slider_again = item_of(read[0]);
  CLWItem* combo_again = item_of(read[1]);
  ASSERT_NE(slider_again, nullptr);
  ASSERT_NE(combo_again, nullptr);
  ASSERT_TRUE(slider_again->hosts_control());
  EXPECT_EQ(property(slider_again, "MaxRange"), "200");
  EXPECT_EQ(property(slider_again, "Orientation"), "1");
  const std::string position = property(slider_again, "Position");
  EXPECT_EQ(position, dragged_to);
  EXPECT_EQ(property(combo_again, "Style"), "2");
  EXPECT_EQ(property(combo_again, "Sort"), "1");
  EXPECT_EQ(shown(read[2]), std::to_string(std::stoi(position) + 1));
}

}  // namespace
