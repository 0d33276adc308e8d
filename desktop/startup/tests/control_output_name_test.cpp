// A control inserted from the Insert menu waits for the name of its output: the keys typed next
// name it, and the worksheet then gives that name the control's value. A component with inputs
// takes the keys in its first input instead.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "desktop/child_frame.h"
#include "desktop/program_window_fixture.h"
#include "desktop/tessary_view.h"
#include "sheetcore/document_view.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/tree.h"
#include "testsupport/scoped_home.h"

namespace {

class ControlOutputName : public desk::testing::ProgramWindowFixture {
 protected:
  void SetUp() override {
    home_.emplace(TS_BUILD_HOME);
    ProgramWindowFixture::SetUp();
  }
  CTessaryView& view() { return *frame().active_child()->view(); }
  // A new blank worksheet, the cursor at a point of free space, the command run there.
  eqRegion* inserted(const char* command) {
    EXPECT_TRUE(frame().run_command("ID_FILE_NEW"));
    const shpPoint at = view().core_view().doc_to_window({60, 60});
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    EXPECT_TRUE(frame().run_command(command));
    return first_equation();
  }
  static std::string port_text(eqRegion& eq, int side) {
    tree* port = component_port(eq.topNode(), 0, side);
    return port != nullptr && port->NTYPE() == nw::NAME && port->text != nullptr ? port->text : "";
  }

  std::optional<ts::testing::ScopedHome> home_;
};

TEST_F(ControlOutputName, TheNameTypedAfterInsertingAControlNamesItsOutput) {
  const struct {
    const char* command;
    const char* name;
  } controls[] = {{"ID_INSERT_CHECKBOX", "cb"}, {"ID_INSERT_RADIOBUTTON", "rb"}, {"ID_INSERT_PUSHBUTTON", "pb"},
                  {"ID_INSERT_SLIDER", "sl"},   {"ID_INSERT_TEXTBOX", "tb"},       {"ID_INSERT_LISTBOX", "lb"},
                  {"ID_INSERT_TABLE", "it"}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.command);
    eqRegion* eq = inserted(c.command);
    ASSERT_NE(eq, nullptr);
    ASSERT_EQ(eq->topNode()->kind(), nk::LOOMWORK);
    QTest::keyClicks(view().viewport(), QString::fromLatin1(c.name));
    EXPECT_EQ(port_text(*eq, component_side::OUTPUTS), c.name);
    EXPECT_EQ(view().core_view().document()->current_region(), eq) << "the keys went elsewhere";
  }
}

TEST_F(ControlOutputName, AComponentWithAnInputTakesTheKeysInIt) {
  eqRegion* eq = inserted("IDM_CREATESURFACE");
  ASSERT_NE(eq, nullptr);
  ASSERT_EQ(eq->topNode()->kind(), nk::LOOMWORK);
  QTest::keyClicks(view().viewport(), QStringLiteral("M"));
  EXPECT_EQ(port_text(*eq, component_side::INPUTS), "M");
  EXPECT_EQ(port_text(*eq, component_side::OUTPUTS), "");
}

}  // namespace
