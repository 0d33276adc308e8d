// The insertion wizard's page: which boxes the choices enable and show, the settings it hands a
// new viewer with the radio indexes mapped to colour models, filling it back from a viewer's
// settings, and the data-flow program told by a window's text.
#include <gtest/gtest.h>

#include <string>

#include "imageviewer/picture_wizard_page.h"

namespace imageviewer {
namespace {

TEST(PictureWizardPage, ANewPageHasNoOutputsAndNoOutputModel) {
  const PictureWizardPage page;
  const PictureWizardChoices c = page.choices();
  EXPECT_FALSE(c.output_picture);
  EXPECT_FALSE(c.output_selection);
  EXPECT_FALSE(c.no_input);
  EXPECT_EQ(c.input_model, 0);
  EXPECT_EQ(c.output_model, -1);
  // Greyscale in and out, one input, no outputs.
  EXPECT_EQ(page.settings(), (ViewerSettings{4, false, 4, false, false, false, false}));
}

struct EnablingCase {
  const char* name;
  bool in_dataflow;
  bool no_input;
  bool output_picture;
  PictureWizardEnabling expected;
};

class PictureWizardEnablingTest : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(PictureWizardEnablingTest, FollowsNoInputOutputPictureAndTheHost) {
  const EnablingCase& c = GetParam();
  PictureWizardPage page(c.in_dataflow);
  PictureWizardChoices choices;
  choices.no_input = c.no_input;
  choices.output_picture = c.output_picture;
  // The three-port boxes' own values do not change what is enabled.
  choices.three_inputs = choices.three_outputs = true;
  page.set_choices(choices);
  EXPECT_EQ(page.enabling(), c.expected);
}

// Fields: input models, output models, three inputs shown and enabled, three outputs shown and enabled.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PictureWizardEnablingTest,
    ::testing::Values(
        EnablingCase{"WorksheetInputOnly", false, false, false, {true, false, false, true, false, false}},
        EnablingCase{"WorksheetNoInputPictureOut", false, true, true, {false, true, false, false, false, true}},
        EnablingCase{"DataflowInputOnly", true, false, false, {true, false, true, true, true, false}},
        EnablingCase{"DataflowNoInput", true, true, false, {false, false, true, false, true, false}},
        EnablingCase{"DataflowBoth", true, false, true, {true, true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureWizardPage, SettingsMapTheRadioIndexesToColourModels) {
  struct Case {
    int32_t radio;
    int32_t model;
  };
  // Greyscale is model 4; an index outside the four (the output's -1 among them) is greyscale.
  for (const Case& c : {Case{0, 4}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{-1, 4}, Case{4, 4}}) {
    PictureWizardPage page;
    PictureWizardChoices choices;
    choices.input_model = c.radio;
    choices.output_model = c.radio;
    page.set_choices(choices);
    EXPECT_EQ(page.settings().color_data_type, c.model) << c.radio;
    EXPECT_EQ(page.settings().color_data_type_out, c.model) << c.radio;
  }
}

TEST(PictureWizardPage, EveryBoxReachesItsOwnSetting) {
  PictureWizardPage page;
  PictureWizardChoices choices;
  choices.output_picture = true;
  choices.output_model = 2;
  choices.three_outputs = true;
  page.set_choices(choices);
  EXPECT_EQ(page.settings(), (ViewerSettings{4, false, 2, true, false, false, true}));
  choices = {};
  choices.output_selection = true;
  choices.input_model = 1;
  choices.three_inputs = true;
  page.set_choices(choices);
  EXPECT_EQ(page.settings(), (ViewerSettings{1, false, 4, false, true, true, false}));
  choices = {};
  choices.no_input = true;
  page.set_choices(choices);
  EXPECT_EQ(page.settings(), (ViewerSettings{4, true, 4, false, false, false, false}));
}

TEST(PictureWizardPage, FilledFromAViewerItGivesTheSameSettingsBack) {
  const ViewerSettings read{3, false, 1, true, true, true, true};
  PictureWizardPage page;
  page.fill(read);
  EXPECT_EQ(page.choices().input_model, 3);
  EXPECT_EQ(page.choices().output_model, 1);
  EXPECT_EQ(page.settings(), read);
  // Greyscale (4) and the unset 0 both show as the first radio.
  page.fill(ViewerSettings{0, true, 4, false, false, false, false});
  EXPECT_EQ(page.choices().input_model, 0);
  EXPECT_EQ(page.choices().output_model, 0);
  EXPECT_TRUE(page.choices().no_input);
}

TEST(PictureWizardPage, TheDataflowProgramIsToldByTheFirstTenCharacters) {
  struct Case {
    const char* text;
    bool dataflow;
  };
  for (const Case& c : {Case{"Linkweaver", true}, Case{"LINKWEAVER - diagram.lwd", true}, Case{"linkweaver", true},
                        Case{"Linkweave", false}, Case{" Linkweaver", false}, Case{"Tessary", false}, Case{"", false}})
    EXPECT_EQ(names_dataflow_program(c.text), c.dataflow) << c.text;
}

}  // namespace
}  // namespace imageviewer
