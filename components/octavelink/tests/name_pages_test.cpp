// The script component's variable-name pages: names trimmed and checked, refused ones reported
// and kept, disabled edits still written, Defaults resetting all eight names of a side.
#include "name_pages.h"

#include <gtest/gtest.h>

#include "matlab_ctrl.h"
#include "platform/class_table.h"
#include "testsupport/scoped_home.h"

namespace {

using octavelink::CMatlabCtrl;
using octavelink::MatlabNamePage;
using octavelink::NameSide;

class NamePages : public ::testing::Test {
 protected:
  void SetUp() override {
    void* made = nullptr;
    ASSERT_EQ(octavelink::create_matlab_ctrl(nullptr, ILWObjectExec::iid, &made), S_OK);
    exec.Attach(static_cast<ILWObjectExec*>(made));
    ctrl = static_cast<CMatlabCtrl*>(exec.Get());
  }
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::ComPtr<ILWObjectExec> exec;
  CMatlabCtrl* ctrl = nullptr;
  std::vector<std::string> shown;
  octavelink::NameMessageFn box() {
    return [this](const std::string& caption, const std::string& text) { shown.push_back(caption + ": " + text); };
  }
};

TEST(MatlabNames, RefusedCharacters) {
  for (const char* ok : {"x", "alpha_2", "", "Width"}) EXPECT_TRUE(octavelink::matlab_name_acceptable(ok)) << ok;
  const std::string refused = " ;\"'^*!&$#@()[]{}:?/\\|~`+-=,><";
  ASSERT_EQ(refused.size(), 30u);
  for (char c : refused) EXPECT_FALSE(octavelink::matlab_name_acceptable(std::string("a") + c + "b")) << c;
}

TEST_F(NamePages, EditsFollowThePortsAndOkWritesEveryAcceptableName) {
  ctrl->SetInputs(2);
  MatlabNamePage page(NameSide::inputs);
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.InitDialog();
  EXPECT_EQ(page.edit(0), "in0");
  EXPECT_TRUE(page.enabled(1));
  EXPECT_FALSE(page.enabled(2));
  page.SetEdit(0, "  speed ");
  page.SetEdit(1, "two words");
  page.SetEdit(3, "late");  // disabled, still written
  page.SetEdit(2, "");      // an empty name is accepted
  page.OnOK(box());
  EXPECT_EQ(ctrl->input_name(0), "speed");
  EXPECT_EQ(ctrl->input_name(1), "in1");
  EXPECT_EQ(ctrl->input_name(2), "");
  EXPECT_EQ(ctrl->input_name(3), "late");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Input Variable Names: The name of input 2, \"two words\", is not a valid variable name.");
}

TEST_F(NamePages, DefaultsResetAllEightNamesOfTheSide) {
  for (int k = 0; k < 8; ++k) {
    ctrl->SetOutputName(k, "o" + std::to_string(k));
    ctrl->SetInputName(k, "i" + std::to_string(k));
  }
  MatlabNamePage page(NameSide::outputs);
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.InitDialog();
  EXPECT_EQ(page.edit(0), "o0");
  page.Defaults();
  EXPECT_EQ(page.edit(3), "out3");
  EXPECT_EQ(ctrl->output_name(7), "out7");
  EXPECT_EQ(ctrl->input_name(7), "i7");  // the other side stays
  EXPECT_STREQ(MatlabNamePage::HelpTopic(NameSide::outputs, true), "LinkweaverMatlab_component_properties_outp.html");
  EXPECT_STREQ(MatlabNamePage::HelpTopic(NameSide::inputs, false), "Dialog_MATLAB_component_properties_Input.html");
}

}  // namespace
