// The script component's variable-name pages through the property sheet a container shows:
// edits enabled by the port counts, names trimmed and checked as the component takes them (a
// refused one keeps the port's old name and says why), disabled edits still written, Defaults
// resetting all eight names of a side at once.
#include "name_pages.h"

#include <gtest/gtest.h>

#include "controlbase/property_sheet_model.h"
#include "matlab_ctrl.h"
#include "platform/class_table.h"
#include "testsupport/scoped_home.h"

namespace {

using octavelink::CMatlabCtrl;
using octavelink::NameSide;

class NamePages : public ::testing::Test {
 protected:
  void SetUp() override {
    void* made = nullptr;
    ASSERT_EQ(octavelink::create_matlab_ctrl(nullptr, ILWObjectExec::iid, &made), S_OK);
    exec.Attach(static_cast<ILWObjectExec*>(made));
    ctrl = static_cast<CMatlabCtrl*>(exec.Get());
  }
  PropertySheetModel sheet() { return PropertySheetModel({ts::ComPtr<IUnknown>(static_cast<IUnknown*>(exec.Get()))}); }
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::ComPtr<ILWObjectExec> exec;
  CMatlabCtrl* ctrl = nullptr;
};

TEST(MatlabNames, RefusedCharactersAndTrimming) {
  for (const char* ok : {"x", "alpha_2", "", "Width"}) EXPECT_TRUE(octavelink::matlab_name_acceptable(ok)) << ok;
  const std::string refused = " ;\"'^*!&$#@()[]{}:?/\\|~`+-=,><";
  ASSERT_EQ(refused.size(), 30u);
  for (char c : refused) EXPECT_FALSE(octavelink::matlab_name_acceptable(std::string("a") + c + "b")) << c;
  EXPECT_EQ(octavelink::trimmed_variable_name(" \t speed \n"), "speed");
  EXPECT_EQ(octavelink::trimmed_variable_name("   "), "");
  EXPECT_EQ(octavelink::refused_name_message(NameSide::outputs, 2, "a b"),
            "The name of output 3, \"a b\", is not a valid variable name.");
}

TEST_F(NamePages, EditsFollowThePortsAndEveryAcceptableNameIsWritten) {
  ctrl->SetInputs(2);
  PropertySheetModel model(sheet());
  ASSERT_TRUE(model.load());
  // The two name pages, then the general page with the port counts, greyed.
  ASSERT_EQ(model.pages().size(), 3u);
  const LWPageInfo& general = model.pages()[2];
  EXPECT_EQ(general.title, "General");
  ASSERT_EQ(general.fields.size(), 2u);
  EXPECT_FALSE(general.fields[0].enabled || general.fields[1].enabled);
  EXPECT_EQ(model.value(2, 0), "2");
  EXPECT_EQ(model.value(2, 1), "1");
  const LWPageInfo& inputs = model.pages()[0];
  ASSERT_EQ(inputs.fields.size(), 5u);
  EXPECT_EQ(inputs.fields[0].property, "InputName0");
  EXPECT_TRUE(inputs.fields[1].enabled);
  EXPECT_FALSE(inputs.fields[2].enabled);
  EXPECT_FALSE(inputs.fields[3].enabled);
  EXPECT_EQ(inputs.fields[4].kind, LWPageField::button);
  // One output: only the first output edit is enabled.
  EXPECT_TRUE(model.pages()[1].fields[0].enabled);
  EXPECT_FALSE(model.pages()[1].fields[1].enabled);
  EXPECT_EQ(model.value(0, 0), "in0");
  model.set_value(0, 0, "  speed ");
  model.set_value(0, 2, "");      // an empty name is accepted
  model.set_value(0, 3, "late");  // disabled, still written
  ASSERT_TRUE(model.apply());
  EXPECT_EQ(ctrl->input_name(0), "speed");
  EXPECT_EQ(ctrl->input_name(2), "");
  EXPECT_EQ(ctrl->input_name(3), "late");
}

TEST_F(NamePages, ARefusedNameKeepsTheOldNameAndSaysWhy) {
  PropertySheetModel model(sheet());
  ASSERT_TRUE(model.load());
  model.set_value(0, 1, "two words");
  std::string field, reason;
  EXPECT_FALSE(model.apply(&field, &reason));
  EXPECT_EQ(field, "Input 2");
  EXPECT_EQ(reason, "The name of input 2, \"two words\", is not a valid variable name.");
  EXPECT_EQ(ctrl->input_name(1), "in1");
  EXPECT_TRUE(model.is_modified());
  // Mended, the sheet applies.
  model.set_value(0, 1, "two_words");
  ASSERT_TRUE(model.apply(&field, &reason));
  EXPECT_EQ(ctrl->input_name(1), "two_words");
}

TEST_F(NamePages, DefaultsResetAllEightNamesOfTheSideAtOnce) {
  for (int k = 0; k < 8; ++k) {
    ctrl->SetOutputName(k, "o" + std::to_string(k));
    ctrl->SetInputName(k, "i" + std::to_string(k));
  }
  PropertySheetModel model(sheet());
  ASSERT_TRUE(model.load());
  EXPECT_EQ(model.value(1, 0), "o0");
  model.set_value(1, 1, "typed");
  ASSERT_TRUE(model.press(1, 4));
  EXPECT_EQ(model.value(1, 1), "out1");
  EXPECT_FALSE(model.is_modified());
  EXPECT_EQ(ctrl->output_name(7), "out7");
  EXPECT_EQ(ctrl->input_name(7), "i7");  // the other side stays
  EXPECT_FALSE(model.press(1, 0));       // not a button
  EXPECT_STREQ(octavelink::MatlabNamePage::HelpTopic(NameSide::outputs, true),
               "LinkweaverMatlab_component_properties_outp.html");
}

}  // namespace
