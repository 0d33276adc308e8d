// Insert > Component puts the wizard's choice at the cursor as a component equation hosting its
// control; Component Properties runs the frame's sheet for it; Cancel changes nothing.
#include <optional>
#include <string>

#include "clipboard/new_regions.h"
#include "command_fixture.h"
#include "command_parts.h"
#include "platform/class_table.h"
#include "platform/registry.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "test_control/scale_control.h"

namespace desk::testing {
namespace {

class ComponentTarget : public FakeTarget {
 public:
  std::optional<std::string> ask_component() override {
    calls.push_back("ask component");
    return component_answer;
  }
  bool component_properties_dialog(eqRegion& eq) override {
    sheet_for = &eq;
    return true;
  }
  std::optional<std::string> component_answer;
  eqRegion* sheet_for = nullptr;
};

constexpr int kInsertComponent = 15075;
constexpr int kComponentProperties = 15076;

// Whether the class of a ProgID is installed here with the wizard marker.
bool component_test_brings_wizard(const char* prog_id) {
  CLSID clsid{};
  if (prog_id == nullptr || FAILED(ts::clsid_from_progid(prog_id, &clsid))) return false;
  HKEY key = nullptr;
  const std::string marker = "CLSID\\" + ts::format_guid(clsid) + "\\LWWizard";
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, marker.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

class ComponentCommands : public CommandFixture {
 protected:
  CommandContext context() { return {&doc, &view, &components}; }
  ComponentTarget components;
};

TEST_F(ComponentCommands, InsertsTheChosenComponentAtTheCursorAndOpensItsSheet) {
  core().go_into_limbo();
  core().set_cursor({40, 200});
  CommandContext c = context();
  EXPECT_FALSE(command_state(kComponentProperties, c).enabled);
  // Cancelled: nothing is made.
  ASSERT_TRUE(command_state(kInsertComponent, c).enabled);
  EXPECT_FALSE(run_command(kInsertComponent, c));
  EXPECT_EQ(core().first_region(), nullptr);
  components.component_answer = PROGID_TestScaleControl;
  ASSERT_TRUE(run_command(kInsertComponent, c));
  docRegion* made = core().first_region();
  ASSERT_NE(made, nullptr);
  eqRegion* eq = made->castToEq();
  ASSERT_NE(eq, nullptr);
  ASSERT_NE(eq->topNode(), nullptr);
  EXPECT_EQ(eq->topNode()->kind(), nk::LOOMWORK);
  EXPECT_NE(eq->component_control_item(), nullptr);
  ASSERT_TRUE(command_state(kComponentProperties, c).enabled);
  EXPECT_TRUE(run_command(kComponentProperties, c));
  EXPECT_EQ(components.sheet_for, eq);
}

int component_test_regions(docDocument& d) {
  int n = 0;
  for (docRegion* r = d.first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
  return n;
}

TEST_F(ComponentCommands, AnInsertedComponentIsOneStepThatUndoRemoves) {
  core().go_into_limbo();
  core().set_cursor({40, 200});
  CommandContext c = context();
  components.component_answer = PROGID_TestScaleControl;
  ASSERT_TRUE(run_command(kInsertComponent, c));
  ASSERT_EQ(component_test_regions(core()), 1);
  UndoUnits& undo = doc.undo_manager();
  undo.UndoTo();
  EXPECT_EQ(component_test_regions(core()), 0);
  undo.RedoTo();
  ASSERT_EQ(component_test_regions(core()), 1);
  eqRegion* eq = core().first_region()->castToEq();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->topNode()->kind(), nk::LOOMWORK);
}

TEST_F(ComponentCommands, EachInsertMenuComponentMakesANewComponentEquationUndoneInOneStep) {
  CommandContext c = context();
  for (const int id : {20000, 20001, 20002, 20003, 20004, 20005, 20013, 20014, 20015, 20016, 20017, 20018, 641}) {
    core().go_into_limbo();
    core().set_cursor({40, 200});
    ASSERT_TRUE(command_state(id, c).enabled) << id;
    if (component_test_brings_wizard(parts::wizard_component_prog_id(id))) {
      // The component's wizard runs; with no window here to show its pages it is cancelled
      // and nothing is inserted.
      EXPECT_FALSE(run_command(id, c)) << id;
      EXPECT_EQ(component_test_regions(core()), 0) << id;
      continue;
    }
    ASSERT_TRUE(run_command(id, c)) << id;
    ASSERT_EQ(component_test_regions(core()), 1) << id;
    eqRegion* eq = core().first_region()->castToEq();
    ASSERT_NE(eq, nullptr) << id;
    EXPECT_EQ(eq->topNode()->kind(), nk::LOOMWORK) << id;
    if (id >= 20000 && id <= 20005) {
      // Insert > Controls: the form control itself, never the stand-in of a missing class.
      auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
      ASSERT_NE(item, nullptr) << id;
      ASSERT_NE(item->component_item(), nullptr) << id;
      EXPECT_TRUE(item->component_item()->hosts_control()) << id << " " << parts::wizard_component_prog_id(id);
    }
    doc.undo_manager().UndoTo();
    EXPECT_EQ(component_test_regions(core()), 0) << id;
  }
}

TEST_F(ComponentCommands, AComponentWithAWizardGoesInOnlyWhenItsWizardGoesOn) {
  core().go_into_limbo();
  core().set_cursor({40, 200});
  CommandContext c = context();
  components.component_answer = PROGID_TestCancelledWizard;
  EXPECT_FALSE(run_command(kInsertComponent, c));
  EXPECT_EQ(component_test_regions(core()), 0);
  components.component_answer = PROGID_TestScaleWizard;
  ASSERT_TRUE(run_command(kInsertComponent, c));
  ASSERT_EQ(component_test_regions(core()), 1);
  eqRegion* eq = core().first_region()->castToEq();
  ASSERT_NE(eq, nullptr);
  EXPECT_NE(eq->component_control_item(), nullptr);
  doc.undo_manager().UndoTo();
  EXPECT_EQ(component_test_regions(core()), 0);
}

TEST_F(ComponentCommands, ThePlotWizardRunsOverTheEquationBeingEdited) {
  core().go_into_limbo();
  core().set_cursor({40, 200});
  eqRegion* eq = insert_empty_equation(core(), {40, 200});
  ASSERT_NE(eq, nullptr);
  view.send_key('x', 0, 0, 0);
  ASSERT_EQ(eq->topNode()->kind(), nk::NAME);
  CommandContext c = context();
  // A name that differs only in case is another component, tried in a new equation beside
  // this one (its wizard is cancelled here, and the new equation goes again).
  components.component_answer = "tessary.3dplot.wizard";
  EXPECT_FALSE(run_command(kInsertComponent, c));
  EXPECT_EQ(component_test_regions(core()), 1);
  EXPECT_EQ(eq->topNode()->kind(), nk::NAME);
  // The wizard itself runs over the expression; with no window here to show its pages it is
  // cancelled and the equation keeps x (the window's tests finish it).
  core().enter_region(eq);
  ASSERT_EQ(core().current_region(), eq);
  EXPECT_FALSE(run_command(641, c));
  EXPECT_EQ(component_test_regions(core()), 1);
  ASSERT_EQ(eq->topNode()->kind(), nk::NAME);
  EXPECT_STREQ(eq->topNode()->text_or_empty(), "x");
}

}  // namespace
}  // namespace desk::testing
