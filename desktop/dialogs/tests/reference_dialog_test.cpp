// The Reference dialog under the offscreen platform: browsing fills the path, the relative check
// is offered only for a worksheet with a file, Cancel and an empty path include nothing.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "desktop/modal_runner.h"
#include "desktop/reference_dialog.h"
#include "desktop/test_app.h"

namespace desk {
namespace {

void press_reference(QDialog& d, QDialogButtonBox::StandardButton which) {
  d.findChild<QDialogButtonBox*>()->button(which)->click();
}

TEST(ReferenceDialogView, BrowsesAndAsksForARelativeReference) {
  test_app();
  ScopedModalAnswerer scope([](QDialog& d) {
    auto& dlg = static_cast<CReferenceDialog&>(d);
    EXPECT_TRUE(dlg.relative->isEnabled());
    EXPECT_FALSE(dlg.relative->isChecked());
    dlg.browse->click();
    EXPECT_EQ(dlg.path->text(), "/data/other.tsd");
    dlg.relative->click();
    press_reference(dlg, QDialogButtonBox::Ok);
  });
  const auto chosen = run_reference_dialog(nullptr, true, [](QWidget*) { return std::string("/data/other.tsd"); });
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, "/data/other.tsd");
  EXPECT_TRUE(chosen->relative_reference());
}

TEST(ReferenceDialogView, AnUntitledWorksheetIncludesAbsolutelyAndNothingWithoutAPath) {
  test_app();
  {
    ScopedModalAnswerer scope([](QDialog& d) {
      auto& dlg = static_cast<CReferenceDialog&>(d);
      EXPECT_FALSE(dlg.relative->isEnabled());
      dlg.path->setText("a.tsd");
      dlg.relative->setChecked(true);  // even checked, a relative reference needs a file
      press_reference(dlg, QDialogButtonBox::Ok);
    });
    const auto chosen = run_reference_dialog(nullptr, false);
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->relative_reference());
  }
  {
    ScopedModalAnswerer scope([](QDialog& d) { press_reference(d, QDialogButtonBox::Ok); });
    EXPECT_FALSE(run_reference_dialog(nullptr, true)) << "empty path";
  }
  {
    ScopedModalAnswerer scope([](QDialog& d) {
      static_cast<CReferenceDialog&>(d).path->setText("a.tsd");
      press_reference(d, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(run_reference_dialog(nullptr, true)) << "cancelled";
  }
}

}  // namespace
}  // namespace desk
