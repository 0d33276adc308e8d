// The wizard's window over the page's model: the boxes start as the page holds them, each click
// is read back and re-runs the enabling, and the data-flow program's three-port boxes show only
// there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "desktop/picture_wizard_dialog.h"
#include "desktop/test_app.h"
#include "imageviewer/picture_wizard_page.h"

namespace {

using desk::PictureWizardDialog;
using imageviewer::PictureWizardPage;

TEST(PictureWizardDialogView, TheBoxesStartAsThePageHoldsThem) {
  desk::test_app();
  PictureWizardPage page;
  imageviewer::ViewerSettings settings;
  settings.color_data_type = 2;
  settings.color_data_type_out = 3;
  settings.pixel_output = true;
  page.fill(settings);
  PictureWizardDialog wizard(page);
  EXPECT_TRUE(wizard.input_model(2)->isChecked());
  EXPECT_TRUE(wizard.output_model(3)->isChecked());
  EXPECT_TRUE(wizard.output_picture()->isChecked());
  EXPECT_FALSE(wizard.output_selection()->isChecked());
  EXPECT_TRUE(wizard.output_model(0)->isEnabled());
  // A new page has no output model chosen.
  PictureWizardPage fresh;
  PictureWizardDialog fresh_wizard(fresh);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(fresh_wizard.output_model(i)->isChecked()) << i;
  EXPECT_FALSE(fresh_wizard.output_model(0)->isEnabled());
}

TEST(PictureWizardDialogView, ClicksReachThePageAndItsEnablingInTheDataflowProgram) {
  desk::test_app();
  PictureWizardPage page(true);
  PictureWizardDialog wizard(page);
  wizard.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
  EXPECT_TRUE(wizard.three_inputs()->isVisible());
  EXPECT_TRUE(wizard.three_outputs()->isVisible());
  EXPECT_TRUE(wizard.three_inputs()->isEnabled());
  EXPECT_FALSE(wizard.three_outputs()->isEnabled());
  wizard.three_inputs()->click();
  wizard.input_model(1)->click();
  EXPECT_TRUE(page.choices().three_inputs);
  EXPECT_EQ(page.choices().input_model, 1);
  // No input: the input models and three inputs are off, and keep their values.
  wizard.no_input()->click();
  EXPECT_TRUE(page.choices().no_input);
  EXPECT_FALSE(wizard.three_inputs()->isEnabled());
  EXPECT_FALSE(wizard.input_model(1)->isEnabled());
  EXPECT_TRUE(page.choices().three_inputs);
  // The picture's output opens its models and three outputs.
  wizard.output_picture()->click();
  EXPECT_TRUE(wizard.three_outputs()->isEnabled());
  wizard.output_model(2)->click();
  wizard.three_outputs()->click();
  EXPECT_EQ(page.settings(), (imageviewer::ViewerSettings{1, true, 2, true, false, true, true}));
  wizard.output_picture()->click();
  EXPECT_FALSE(wizard.output_model(2)->isEnabled());
  EXPECT_FALSE(wizard.three_outputs()->isEnabled());
  EXPECT_FALSE(page.settings().pixel_output);
}

}  // namespace
