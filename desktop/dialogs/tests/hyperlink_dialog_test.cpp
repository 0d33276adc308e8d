// The hyperlink dialog under the offscreen platform: a new link stored from the fields, a refused
// target keeping the dialog open, browsing, the relative check, and removing an existing link.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/label_mnemonics.h"
#include "desktop/hyperlink_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_obj.h"

namespace desk {
namespace {

class HyperlinkDialogView : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    doc = std::make_unique<docDocument>(false);
    region = RegionObj<docRegion>::create();
    region->setBox(shpBox(10, 10, 60, 30, 10, 20));
    doc->insert_region(region, 1, false, false);
    doc->set_current_region(region);
    doc->set_file_name(Locator("C:\\work\\sheets\\main.tsd"));
  }
  static void press(QDialog& d, QDialogButtonBox::StandardButton which) {
    d.findChild<QDialogButtonBox*>()->button(which)->click();
  }
  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  std::unique_ptr<docDocument> doc;
  docRegion* region = nullptr;
};

TEST_F(HyperlinkDialogView, BrowsesRefusesAndStoresARelativeLink) {
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& dlg = static_cast<CHyperlinkDlg&>(d);
    EXPECT_EQ(labels_without_buddy(dlg), std::vector<std::string>{});
    EXPECT_FALSE(dlg.remove->isVisible());
    EXPECT_TRUE(dlg.relative->isEnabled());
    EXPECT_TRUE(dlg.relative->isChecked());
    dlg.target->setText("c:\\a:b.tsd");
    press(dlg, QDialogButtonBox::Ok);
    EXPECT_TRUE(dlg.message->text().contains("c:\\a:b.tsd")) << "refused, dialog stays";
    dlg.browse->click();
    EXPECT_EQ(dlg.target->text(), "..\\other\\b.tsd");
    dlg.relative->click();
    EXPECT_EQ(dlg.target->text(), "C:\\work\\other\\b.tsd");
    dlg.relative->click();
    dlg.popup->click();
    dlg.status->setText("Other sheet");
    press(dlg, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(run_hyperlink_dialog(nullptr, *doc, [](QWidget*) { return std::string("C:\\work\\other\\b.tsd"); }));
  const docRegionAttribute* a = region->RegionAttribute(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind(), RC_POPUP);
  EXPECT_EQ(a->status_text().value_or(""), "Other sheet");
  ASSERT_NE(a->get_locator(), nullptr);
  EXPECT_EQ(a->get_locator()->IsRelative(), 1);
}

TEST_F(HyperlinkDialogView, AnExistingLinkCanBeRemoved) {
  region->RegionAttribute(new docRegionAttribute(RC_LAUNCHAPP, nullptr, "pdf"), 0);
  region->RegionAttribute(0)->set_locator(Locator("C:\\docs\\paper.pdf"));
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& dlg = static_cast<CHyperlinkDlg&>(d);
    EXPECT_FALSE(dlg.remove->isHidden());
    EXPECT_EQ(dlg.status->text(), "pdf");
    EXPECT_EQ(dlg.target->text(), "C:\\docs\\paper.pdf");
    dlg.remove->click();
  });
  EXPECT_FALSE(run_hyperlink_dialog(nullptr, *doc));
  EXPECT_EQ(region->attribute_count(), 0u);
}

}  // namespace
}  // namespace desk
