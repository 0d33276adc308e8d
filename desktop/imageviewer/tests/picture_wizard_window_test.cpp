// The image viewer's insertion wizard in the program window: Insert > Component offers the viewer
// with Next, its wizard's page enables its boxes as they are clicked, Finish inserts a viewer
// with the chosen ports and colour models as one step and Cancel inserts nothing; once the new
// viewer is active its floating tool bar starts at the centre of the window and its buttons
// follow the viewer. The viewer's Properties sheet enables the same page as the wizard does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "desktop/application_shell.h"
#include "desktop/component_dialogs.h"
#include "desktop/document_manager.h"
#include "desktop/image_toolbar.h"
#include "desktop/image_toolbar_model.h"
#include "desktop/image_viewer_windows.h"
#include "desktop/qt_application_host.h"
#include "sheetcore/site_services.h"
#include "desktop/insert_component_chooser.h"
#include "desktop/main_frame.h"
#include "desktop/picture_wizard_dialog.h"
#include "desktop/profile_store.h"
#include "desktop/program_window_fixture.h"
#include "desktop/property_page_rules.h"
#include "desktop/test_app.h"
#include "lwfc/control_interfaces.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "imageviewer/picture_wizard_steps.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/viewer_command_states.h"

namespace {

constexpr int kInsertComponent = 15075;
constexpr const char* kViewerClass = "Orvantis.PictureCtrl.1";
constexpr const char* kViewerDisplay = "Orvantis Imageview";

using desk::PictureWizardDialog;

class PictureWizardWindow : public desk::testing::ProgramWindowFixture {
 protected:
  void SetUp() override {
    ProgramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    desk::reset_toolbar_place();
  }
  void TearDown() override {
    desk::remove_image_viewer_windows(*shell_->host().site_services());
    desk::reset_property_page_rules();
    ProgramWindowFixture::TearDown();
    desk::reset_toolbar_place();
  }

  std::string property(CLWItem* item, const char* name) {
    ts::ComPtr<ILWProperties> props;
    if (item == nullptr || item->control() == nullptr ||
        FAILED(item->control()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&props))))
      return "?";
    std::string value;
    return props->GetProperty(name, &value) == S_OK ? value : "?";
  }

  // Runs Insert > Component, chooses the image viewer and lets `act` work its wizard; answers
  // how many wizards showed.
  int run_with_wizard(const std::function<void(PictureWizardDialog&)>& act, bool* ran) {
    int shown = 0;
    *ran = run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
      if (auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal)) {
        if (!desk::testing::choose_wizard_component(*chooser, QString::fromLatin1(kViewerDisplay)))
          ADD_FAILURE() << "the image viewer is not offered";
      } else if (auto* wizard = qobject_cast<PictureWizardDialog*>(modal)) {
        ++shown;
        act(*wizard);
        if (wizard->isVisible()) wizard->reject();
      }
    });
    return shown;
  }
};

TEST_F(PictureWizardWindow, FinishInsertsAViewerWithTheChosenSettingsAsOneStep) {
  const int before = regions();
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](PictureWizardDialog& wizard) {
    // One page: Finish at once, no way back; the worksheet shows no three-port boxes.
    EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isVisible());
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isVisible());
    EXPECT_TRUE(wizard.input_model(0)->isChecked());
    EXPECT_FALSE(wizard.three_inputs()->isVisible());
    EXPECT_FALSE(wizard.three_outputs()->isVisible());
    // The output models wait for the picture's output.
    EXPECT_FALSE(wizard.output_model(1)->isEnabled());
    wizard.output_picture()->click();
    ASSERT_TRUE(wizard.output_model(1)->isEnabled());
    wizard.output_model(1)->click();
    wizard.output_selection()->click();
    wizard.input_model(3)->click();
    // No input disables the input models; unchecked again they come back as they were.
    wizard.no_input()->click();
    EXPECT_FALSE(wizard.input_model(3)->isEnabled());
    wizard.no_input()->click();
    EXPECT_TRUE(wizard.input_model(3)->isEnabled());
    wizard.button(QWizard::FinishButton)->click();
  }, &ran), 1);
  ASSERT_TRUE(ran);
  ASSERT_EQ(regions(), before + 1);
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->class_name(), kViewerClass);
  EXPECT_EQ(item->inputs(), 1);
  EXPECT_EQ(item->outputs(), 2);
  EXPECT_EQ(property(item, "InputModel"), "3");
  EXPECT_EQ(property(item, "OutputModel"), "1");
  EXPECT_EQ(property(item, "PixelOutput"), "1");
  EXPECT_EQ(property(item, "CoordinatesOutput"), "1");
  ASSERT_TRUE(frame().run_command("ID_EDIT_UNDO"));
  EXPECT_EQ(regions(), before);
}

TEST_F(PictureWizardWindow, NoInputMakesAViewerWithoutPorts) {
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](PictureWizardDialog& wizard) {
    wizard.no_input()->click();
    wizard.button(QWizard::FinishButton)->click();
  }, &ran), 1);
  ASSERT_TRUE(ran);
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->inputs(), 0);
  EXPECT_EQ(item->outputs(), 0);
  EXPECT_EQ(property(item, "NoInputs"), "1");
}

TEST_F(PictureWizardWindow, CancelInsertsNothing) {
  const int before = regions();
  bool ran = true;
  ASSERT_EQ(run_with_wizard([](PictureWizardDialog& wizard) {
    wizard.output_picture()->click();
    wizard.reject();
  }, &ran), 1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(regions(), before);
}

TEST_F(PictureWizardWindow, TheNewViewersToolBarStartsAtTheWindowsCentreAndFollowsIt) {
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](PictureWizardDialog& wizard) { wizard.button(QWizard::FinishButton)->click(); }, &ran),
            1);
  ASSERT_TRUE(ran);
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  item->activate_control();
  desk::ImageToolBar* bar = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<desk::ImageToolBar*>(w); found != nullptr && found->isVisible()) bar = found;
    return bar != nullptr;
  }));
  const QPoint centre = frame().mapToGlobal(frame().rect().center());
  EXPECT_EQ(bar->pos(), centre);
  // Without a picture the zoom and orientation buttons are off; the tool in use is pressed.
  namespace cmd = imageviewer::cmd;
  ASSERT_NE(bar->action(cmd::kZoomIn), nullptr);
  EXPECT_FALSE(bar->action(cmd::kZoomIn)->isEnabled());
  EXPECT_FALSE(bar->action(cmd::kFlipHoriz)->isEnabled());
  bar->action(cmd::kToolRow)->trigger();
  EXPECT_EQ(property(item, "MouseAction"), "5");
  EXPECT_TRUE(bar->action(cmd::kToolRow)->isChecked());
  bar->action(cmd::kToolPoint)->trigger();
  EXPECT_TRUE(bar->action(cmd::kToolPoint)->isChecked());
  EXPECT_FALSE(bar->action(cmd::kToolRow)->isChecked());
  // A change made elsewhere reaches the buttons too.
  ts::ComPtr<ILWProperties> props;
  ASSERT_EQ(item->control()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&props)), S_OK);
  ASSERT_EQ(props->SetProperty("MouseAction", "6"), S_OK);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->action(cmd::kToolColumn)->isChecked(); }));
  EXPECT_FALSE(bar->action(cmd::kToolPoint)->isChecked());
  item->deactivate_control();
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(PictureWizardWindow, TheViewersPropertySheetEnablesItsPageAsTheWizardDoes) {
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](PictureWizardDialog& wizard) {
    wizard.output_selection()->click();
    wizard.button(QWizard::FinishButton)->click();
  }, &ran), 1);
  ASSERT_TRUE(ran);
  eqRegion* eq = first_equation();
  ASSERT_NE(eq, nullptr);
  desk::ComponentPropertiesDialog sheet(eq, &frame());
  ASSERT_TRUE(sheet.ok());
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  auto* no_input = sheet.findChild<QCheckBox*>("NoInputs");
  auto* output_picture = sheet.findChild<QCheckBox*>("PixelOutput");
  auto* input_model = sheet.findChild<QComboBox*>("InputModel");
  auto* output_model = sheet.findChild<QComboBox*>("OutputModel");
  auto* three_inputs = sheet.findChild<QCheckBox*>("ThreeInputs");
  auto* three_outputs = sheet.findChild<QCheckBox*>("ThreePixelOutputs");
  ASSERT_TRUE(no_input && output_picture && input_model && output_model && three_inputs && three_outputs);
  // As the viewer was set up: the picture's output is off, so its model waits; a worksheet has
  // no three-port boxes.
  EXPECT_TRUE(input_model->isEnabled());
  EXPECT_FALSE(output_model->isEnabled());
  EXPECT_TRUE(three_inputs->isHidden());
  EXPECT_TRUE(three_outputs->isHidden());
  output_picture->click();
  EXPECT_TRUE(output_model->isEnabled());
  no_input->click();
  EXPECT_FALSE(input_model->isEnabled());
  EXPECT_TRUE(three_inputs->isHidden());
  ASSERT_TRUE(sheet.apply());
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->inputs(), 0);
  EXPECT_EQ(property(item, "PixelOutput"), "1");
  EXPECT_EQ(property(item, "CoordinatesOutput"), "1");
  // Opened again, the sheet starts from the viewer's settings.
  desk::ComponentPropertiesDialog again(eq, &frame());
  EXPECT_FALSE(again.findChild<QComboBox*>("InputModel")->isEnabled());
  EXPECT_TRUE(again.findChild<QComboBox*>("OutputModel")->isEnabled());
}

}  // namespace
