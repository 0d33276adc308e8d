// The form controls' pages in the component property sheet: the text box page enables its
// alignment and scroll options only for a multiline box and the password only otherwise; the
// slider page shows the control's numbers and applies edits to it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "desktop/component_dialogs.h"
#include "desktop/test_app.h"
#include "lwfc/control_interfaces.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

class FormPagesView : public ::testing::Test {
 protected:
  eqRegion* component(const char* prog_id) {
    auto* eq = RegionObj<eqRegion>::create();
    doc.insert_region(eq, 1, false, false);
    return eq->make_component_from_expression(prog_id) ? eq : nullptr;
  }
  static std::string property(eqRegion* eq, const char* name) {
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    if (item == nullptr || item->component_item() == nullptr) return "<none>";
    IUnknown* control = item->component_item()->control();
    void* found = nullptr;
    if (control == nullptr || FAILED(control->QueryInterface(ILWProperties::iid, &found))) return "<none>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    props->GetProperty(name, &value);
    props->Release();
    return value;
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
};

TEST_F(FormPagesView, TheTextBoxPageEnablesItsFieldsByMultiline) {
  desk::test_app();
  eqRegion* eq = component("TSFORMS.TextBoxCtrl.1");
  ASSERT_NE(eq, nullptr);
  desk::ComponentPropertiesDialog dialog(eq);
  ASSERT_TRUE(dialog.ok());
  auto* multiline = dialog.findChild<QCheckBox*>("Multiline");
  auto* alignment = dialog.findChild<QComboBox*>("TextAlignment");
  auto* password = dialog.findChild<QCheckBox*>("Password");
  ASSERT_NE(multiline, nullptr);
  ASSERT_NE(alignment, nullptr);
  ASSERT_NE(password, nullptr);
  // A new box is multiline.
  EXPECT_TRUE(multiline->isChecked());
  EXPECT_TRUE(alignment->isEnabled());
  EXPECT_FALSE(password->isEnabled());
  multiline->click();
  EXPECT_FALSE(alignment->isEnabled());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("VerticalScroll")->isEnabled());
  EXPECT_TRUE(password->isEnabled());
  password->click();
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(property(eq, "Multiline"), "0");
  EXPECT_EQ(property(eq, "Password"), "1");
  // Opened again, the rule starts from the control's state.
  desk::ComponentPropertiesDialog again(eq);
  EXPECT_FALSE(again.findChild<QComboBox*>("TextAlignment")->isEnabled());
  EXPECT_TRUE(again.findChild<QCheckBox*>("Password")->isEnabled());
}

TEST_F(FormPagesView, TheSliderPageShowsAndAppliesTheControlsNumbers) {
  desk::test_app();
  eqRegion* eq = component("Orvantis.SliderControl");
  ASSERT_NE(eq, nullptr);
  desk::ComponentPropertiesDialog dialog(eq);
  ASSERT_TRUE(dialog.ok());
  auto* maximum = dialog.findChild<QLineEdit*>("MaxRange");
  auto* orientation = dialog.findChild<QComboBox*>("Orientation");
  ASSERT_NE(maximum, nullptr);
  ASSERT_NE(orientation, nullptr);
  EXPECT_EQ(maximum->text(), "100");
  // The list box rule leaves other pages alone.
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("Border")->isEnabled());
  maximum->selectAll();
  QTest::keyClicks(maximum, "250");
  orientation->setCurrentIndex(1);
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(property(eq, "MaxRange"), "250");
  EXPECT_EQ(property(eq, "Orientation"), "1");
}

}  // namespace
