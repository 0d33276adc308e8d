// Insert > Component puts the wizard's choice at the cursor as a component equation hosting its
// control; Component Properties runs the frame's sheet for it; Cancel changes nothing.
#include <optional>
#include <string>

#include "command_fixture.h"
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

}  // namespace
}  // namespace desk::testing
