// The save-as-web-page dialog under the offscreen platform: controls filled from the save's
// settings and the profile, dependent controls following their choice, a refused quality
// keeping the dialog open, OK writing the choices and Cancel leaving the settings alone.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "desktop/modal_runner.h"
#include "desktop/profile_store.h"
#include "desktop/test_app.h"
#include "desktop/web_page_choices_dialog.h"
#include "htmlwriter/html_export_options.h"

namespace desk {
namespace {

void press_web_button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  box->button(which)->click();
}

class WebPageChoicesDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    store.write("Preferences", "SaveAsWebTemplate", "/t/page.htm");
    settings.image_format = 0;
    settings.image_quality = "75";
    settings.no_template = true;
    settings.title = "Old";
  }
  MemoryProfileStore store;
  htmlExportOptions settings;
};

TEST_F(WebPageChoicesDialog, ControlsFollowTheirChoicesAndOkWritesThem) {
  ScopedModalAnswerer answer([&](QDialog& d) {
    auto& w = static_cast<CWebWizard&>(d);
    EXPECT_EQ(w.target->text(), "/w/out.htm");
    EXPECT_TRUE(w.pictures_only->isChecked());
    EXPECT_FALSE(w.renderer->isEnabled());
    EXPECT_TRUE(w.compressed->isChecked());
    EXPECT_TRUE(w.quality->isEnabled());
    EXPECT_EQ(w.quality->value(), 75);
    EXPECT_TRUE(w.no_template->isChecked());
    EXPECT_FALSE(w.template_path->isEnabled());
    EXPECT_FALSE(w.browse->isEnabled());
    EXPECT_EQ(w.template_path->text(), "/t/page.htm") << "from the profile";
    EXPECT_EQ(w.title->text(), "Old");

    w.mathml->click();
    EXPECT_TRUE(w.renderer->isEnabled());
    w.lossless->click();
    EXPECT_FALSE(w.quality->isEnabled());
    w.compressed->click();
    w.with_template->click();
    EXPECT_TRUE(w.template_path->isEnabled());
    EXPECT_TRUE(w.browse->isEnabled());
    for (int refused : {5, 150}) {
      w.quality->setValue(refused);
      press_web_button(w, QDialogButtonBox::Ok);
      EXPECT_TRUE(w.isVisible()) << refused;
      EXPECT_FALSE(w.message->text().isEmpty());
    }
    w.quality->setValue(90);
    w.title->setText("Beam");
    w.open_after_saving->setChecked(true);
    press_web_button(w, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(run_web_page_choices(nullptr, "/w/out.htm", settings, &store));
  EXPECT_EQ(settings.mathml_output, 1);
  EXPECT_EQ(settings.image_format, 0);
  EXPECT_EQ(settings.image_quality, "90");
  EXPECT_FALSE(settings.no_template);
  EXPECT_EQ(settings.template_name, "/t/page.htm");
  EXPECT_EQ(settings.title, "Beam");
  EXPECT_TRUE(settings.after_save);
}

TEST_F(WebPageChoicesDialog, CancelLeavesTheSettingsAsTheyWere) {
  ScopedModalAnswerer answer([&](QDialog& d) {
    auto& w = static_cast<CWebWizard&>(d);
    w.mathml->click();
    w.title->setText("New");
    press_web_button(w, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(run_web_page_choices(nullptr, "/w/out.htm", settings, &store));
  EXPECT_EQ(settings.mathml_output, 0);
  EXPECT_EQ(settings.title, "Old");
}

}  // namespace
}  // namespace desk
