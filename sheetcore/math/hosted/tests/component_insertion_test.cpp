// Components inserted into an equation by class name and calculated by the real engine: a class
// with a wizard runs it (its choice, prepared before and after placing, goes in; a cancelled or
// refusing wizard inserts nothing), a control working on a buddy document gets it beside itself,
// and a control with several inputs and outputs passes data through each port separately.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "sheet_testing/worksheet_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_services.h"
#include "test_control/scale_control.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

class ComponentInsertion : public sheet_testing::WorksheetFixture<HeadlessApplicationHost> {
 protected:
  eqRegion* math(int y, const char* text) { return sheet_testing::add_equation(*doc, y, text); }
  // An empty equation made a component of the class, as the Insert menu does.
  eqRegion* insert(int y, const char* class_name, bool& made) {
    eqRegion* eq = math(y, "_");
    made = eq->make_component_from_expression(class_name);
    return eq;
  }
  static CLWItem* hosted(eqRegion* eq) {
    tree* top = eq->topNode();
    if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
    return item != nullptr ? item->component_item() : nullptr;
  }
  // Names the component's ports: inputs and outputs in port order.
  void name_ports(eqRegion* eq, std::initializer_list<const char*> inputs, std::initializer_list<const char*> outputs) {
    tree* component = eq->topNode();
    ASSERT_EQ(component_port_count(component, component_side::INPUTS), static_cast<int>(inputs.size()));
    ASSERT_EQ(component_port_count(component, component_side::OUTPUTS), static_cast<int>(outputs.size()));
    int i = 0;
    for (const char* name : inputs)
      ASSERT_TRUE(put_component_port(component, tree_text::parse_tree(name), i++, component_side::INPUTS));
    i = 0;
    for (const char* name : outputs)
      ASSERT_TRUE(put_component_port(component, tree_text::parse_tree(name), i++, component_side::OUTPUTS));
    eq->UpdateToComputeEngine(doc->engine());
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  static std::string property(CLWItem* item, const char* name) {
    return item != nullptr ? property_of(item->control(), name) : "<no item>";
  }
  static std::string property_of(IUnknown* object, const char* name) {
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(ILWProperties::iid, &found))) return "<no object>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    props->GetProperty(name, &value);
    props->Release();
    return value;
  }
  void redefine(eqRegion* eq, const char* text) {
    eq->set_expression(tree_text::parse_tree(text));
    eq->UpdateToComputeEngine(doc->engine());
    doc->Recalculate();
  }
  void save_and_open(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    doc = std::make_unique<docDocument>(true, &framework);
    doc->read(*file, nullptr);
  }
  // An item's stream alone, in the newest generation, and the item read from one.
  static std::vector<uint8_t> item_bytes(const CLWItem& item) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    {
      tsArchive out(file.get());
      out.Write_Header(kWriterGenerations[6]);
      out << static_cast<const tsObject*>(&item);
    }
    file->Rewind();
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    for (uint32_t got = 0; (got = file->Read(chunk, sizeof chunk, "test")) > 0;)
      bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
  }
  static std::unique_ptr<CLWItem> item_from(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
    file->Rewind();
    tsArchive in(file.get());
    if (!in.Read_Header()) return nullptr;
    return std::unique_ptr<CLWItem>(static_cast<CLWItem*>(in.ReadObject(&CLWItem::tsclassCLWItem)));
  }
  static std::string drawn_text(CLWItem& item) {
    RecordingContext screen;
    item.draw(&screen, shpRect(0, 0, 90, 30));
    std::string all;
    for (const RecordedOp& op : screen.ops)
      if (!op.text.empty()) all += op.text + "|";
    return all;
  }
  static bool swap_text(std::vector<uint8_t>& bytes, const std::string& from, const std::string& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end() || from.size() != to.size()) return false;
    std::copy(to.begin(), to.end(), at);
    return true;
  }
  // The equations of the document in reading order, found by their first node's text.
  eqRegion* equation_with(const char* top_text) {
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->topNode() != nullptr &&
                                        print_tree(eq->topNode()).rfind(top_text, 0) == 0)
        return eq;
    return nullptr;
  }
};

TEST_F(ComponentInsertion, AClassWithAWizardInsertsTheControlTheWizardChoseAndPrepared) {
  eqRegion* def = math(0, "(DEFINE x 3)");
  bool made = false;
  eqRegion* comp = insert(40, PROGID_TestScaleWizard, made);
  ASSERT_TRUE(made);
  CLWItem* item = hosted(comp);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->hosts_control());
  // The control is the wizard's choice under its own class, prepared before and after placing.
  EXPECT_EQ(item->class_name(), PROGID_TestScaleControl);
  EXPECT_EQ(property(item, "Gain"), "5");
  EXPECT_EQ(property(item, "Caption"), "wizard placed");
  name_ports(comp, {"x"}, {"y"});
  eqRegion* show = math(120, "(COMPUTE y _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(show), "15");
  redefine(def, "(DEFINE x 4)");
  EXPECT_EQ(shown(show), "20");
}

// The wizard runs before its control has a site: it finds the services the attached host's
// windows offer hosted controls among those the insertion lends it.
TEST_F(ComponentInsertion, TheWizardFindsTheWindowServicesOfTheAttachedHost) {
  math(0, "(DEFINE x 3)");
  host.site_services()->offer(TestWizardGain::iid, lwfc::make_service_table(TestWizardGain{7}).Get());
  bool made = false;
  eqRegion* comp = insert(40, PROGID_TestScaleWizard, made);
  ASSERT_TRUE(made);
  EXPECT_EQ(property(hosted(comp), "Gain"), "7");
  name_ports(comp, {"x"}, {"y"});
  eqRegion* show = math(120, "(COMPUTE y _)");
  doc->Recalculate();
  EXPECT_EQ(shown(show), "21");
  // Under another host the wizard is lent none of them.
  HeadlessApplicationHost other;
  ScopedApplicationHost attached(other);
  eqRegion* elsewhere = insert(200, PROGID_TestScaleWizard, made);
  ASSERT_TRUE(made);
  EXPECT_EQ(property(hosted(elsewhere), "Gain"), "5");
}

TEST_F(ComponentInsertion, ACancelledOrRefusingWizardInsertsNothing) {
  for (const char* wizard : {PROGID_TestCancelledWizard, PROGID_TestRefusingWizard}) {
    SCOPED_TRACE(wizard);
    bool made = true;
    eqRegion* eq = insert(40, wizard, made);
    EXPECT_FALSE(made);
    // No stand-in either: the equation is as empty as before.
    ASSERT_NE(eq->topNode(), nullptr);
    EXPECT_EQ(eq->topNode()->NTYPE(), nw::NULLO);
    EXPECT_EQ(hosted(eq), nullptr);
  }
}

TEST_F(ComponentInsertion, TheWizardsChoiceSavesAndOpensAsItsOwnClass) {
  math(0, "(DEFINE x 2)");
  bool made = false;
  eqRegion* comp = insert(40, PROGID_TestScaleWizard, made);
  ASSERT_TRUE(made);
  name_ports(comp, {"x"}, {"y"});
  math(120, "(COMPUTE y _)");
  doc->Recalculate();
  for (uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    save_and_open(generation);
    doc->Recalculate();
    eqRegion* reopened = equation_with("(LOOMWORK");
    ASSERT_NE(reopened, nullptr);
    CLWItem* item = hosted(reopened);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->class_name(), PROGID_TestScaleControl);
    EXPECT_EQ(property(item, "Caption"), "wizard placed");
    eqRegion* show = equation_with("(COMPUTE");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(shown(show), "10");
  }
}

TEST_F(ComponentInsertion, EachPortOfAControlCarriesItsOwnData) {
  eqRegion* def_a = math(0, "(DEFINE a 7)");
  math(20, "(DEFINE b 2)");
  bool made = false;
  eqRegion* comp = insert(40, PROGID_TestArithControl, made);
  ASSERT_TRUE(made);
  // The placeholders follow the control's two inputs and three outputs.
  name_ports(comp, {"a", "b"}, {"s", "d", "p"});
  eqRegion* sum = math(120, "(COMPUTE s _)");
  eqRegion* difference = math(140, "(COMPUTE d _)");
  eqRegion* product = math(160, "(COMPUTE p _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(sum), "9");
  EXPECT_EQ(shown(difference), "5");
  EXPECT_EQ(shown(product), "14");
  // A change at one input reaches every output.
  redefine(def_a, "(DEFINE a 10)");
  EXPECT_EQ(shown(sum), "12");
  EXPECT_EQ(shown(difference), "8");
  EXPECT_EQ(shown(product), "20");
  // Inputs of different sizes are the control's error, shown at the component.
  redefine(def_a, "(DEFINE a (MATRIX 2 1 1 2))");
  EXPECT_EQ(error_text(comp), "The arithmetic control takes real inputs of one size");
}

TEST_F(ComponentInsertion, ABuddyIsMadeBesideItsControlFeedsItsStepsAndTravelsWithTheWorksheet) {
  math(0, "(DEFINE x 3)");
  bool made = false;
  eqRegion* comp = insert(40, PROGID_TestBuddyScale, made);
  ASSERT_TRUE(made);
  CLWItem* item = hosted(comp);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->buddy(), nullptr);
  // The control was handed the buddy the item made.
  void* found = nullptr;
  ASSERT_EQ(item->control()->QueryInterface(ILWBuddyObject::iid, &found), S_OK);
  auto* face = static_cast<ILWBuddyObject*>(found);
  IUnknown* given = nullptr;
  ASSERT_EQ(face->GetBuddyObject(&given), S_OK);
  EXPECT_EQ(given, item->buddy());
  given->Release();
  face->Release();
  // The buddy's content decides the control's step.
  void* props = nullptr;
  ASSERT_EQ(item->buddy()->QueryInterface(ILWProperties::iid, &props), S_OK);
  EXPECT_EQ(static_cast<ILWProperties*>(props)->SetProperty("Factor", "4"), S_OK);
  static_cast<ILWProperties*>(props)->Release();
  // The buddy shows in the control's place.
  EXPECT_NE(drawn_text(*item).find("Notebook x4"), std::string::npos) << drawn_text(*item);
  name_ports(comp, {"x"}, {"y"});
  math(120, "(COMPUTE y _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(equation_with("(COMPUTE")), "12");
  for (uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    save_and_open(generation);
    doc->Recalculate();
    CLWItem* reopened = hosted(equation_with("(LOOMWORK"));
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->buddy(), nullptr);
    EXPECT_EQ(property_of(reopened->buddy(), "Factor"), "4");
    EXPECT_EQ(shown(equation_with("(COMPUTE")), "12");
  }
}

TEST_F(ComponentInsertion, ABuddyOfAClassNotInstalledIsKeptAsRead) {
  bool made = false;
  eqRegion* comp = insert(40, PROGID_TestBuddyScale, made);
  ASSERT_TRUE(made);
  void* props = nullptr;
  ASSERT_EQ(hosted(comp)->buddy()->QueryInterface(ILWProperties::iid, &props), S_OK);
  static_cast<ILWProperties*>(props)->SetProperty("Factor", "4");
  static_cast<ILWProperties*>(props)->Release();
  // The item's stream names the buddy by a class that is not installed (same text length).
  std::vector<uint8_t> bytes = item_bytes(*hosted(comp));
  const std::string installed = ts::format_guid(CLSID_TestNotebook);
  const std::string missing = "{5D3C8E27-7A4B-4F6C-9E12-3B8A6D0F1C48}";
  ASSERT_TRUE(swap_text(bytes, installed, missing));
  std::unique_ptr<CLWItem> item = item_from(bytes);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->hosts_control());
  EXPECT_EQ(item->buddy(), nullptr);
  // Written back unchanged: with the class installed again the buddy returns with its content.
  std::vector<uint8_t> kept = item_bytes(*item);
  ASSERT_TRUE(swap_text(kept, missing, installed));
  item = item_from(kept);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->buddy(), nullptr);
  EXPECT_EQ(property_of(item->buddy(), "Factor"), "4");
}

TEST_F(ComponentInsertion, AControlWithoutItsBuddyReportsItAtTheComponent) {
  math(0, "(DEFINE x 3)");
  // Hosted directly, without the placement that makes the buddy.
  CLWItem* control = CLWItem::host_control(PROGID_TestBuddyScale);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->buddy(), nullptr);
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(LOOMWORK y (BIND GUIPLACE x))"));
  tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
  gui->ConvertToGUINode();
  auto* item = new CLWEqItem(eq, gui, &framework, 1);
  item->create_component(PROGID_TestBuddyScale, control);
  item->add_ref();
  SetEqItem(gui, item);
  eq->setBox(shpBox(0, 40, 140, 90, 0, 60));
  doc->insert_region(eq, 1, true, false);
  eqRegion* after = math(120, "(COMPUTE (PLUS x 1) _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(eq), "The buddy scale control has no notebook");
  EXPECT_EQ(shown(after), "4");
}

}  // namespace
