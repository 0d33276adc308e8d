// The statistics components' pages in the component property sheet: name edits of missing ports
// greyed (following the counts typed on the script page before they are applied), Reset putting
// the default names back at once, and edits applied to the component.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "desktop/component_dialogs.h"
#include "desktop/graph_type_chooser.h"
#include "desktop/property_page_rules.h"
#include "desktop/statistics_windows.h"
#include "desktop/test_app.h"
#include "desktop/when_modal.h"
#include "lwfc/control_interfaces.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

class StatisticsPagesView : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    desk::install_statistics_page_rule();
  }
  void TearDown() override { desk::reset_property_page_rules(); }
  eqRegion* component(const char* prog_id) {
    auto* eq = RegionObj<eqRegion>::create();
    doc.insert_region(eq, 1, false, false);
    return eq->make_component_from_expression(prog_id) ? eq : nullptr;
  }
  static ILWProperties* properties(eqRegion* eq) {
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    if (item == nullptr || item->component_item() == nullptr) return nullptr;
    IUnknown* control = item->component_item()->control();
    void* found = nullptr;
    if (control == nullptr || FAILED(control->QueryInterface(ILWProperties::iid, &found))) return nullptr;
    return static_cast<ILWProperties*>(found);
  }
  static std::string property(eqRegion* eq, const char* name) {
    ILWProperties* props = properties(eq);
    if (props == nullptr) return "<none>";
    std::string value;
    props->GetProperty(name, &value);
    props->Release();
    return value;
  }
  static void set(eqRegion* eq, const char* name, const char* value) {
    if (ILWProperties* props = properties(eq)) {
      EXPECT_EQ(props->SetProperty(name, value), S_OK) << name;
      props->Release();
    }
  }
  static void type_into(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
};

TEST_F(StatisticsPagesView, TheScriptsNamePagesFollowTheTypedCounts) {
  eqRegion* eq = component("Loomwork.Qmint.OCX");
  ASSERT_NE(eq, nullptr);
  set(eq, "Inputs", "2");
  desk::ComponentPropertiesDialog dialog(eq);
  ASSERT_TRUE(dialog.ok());
  auto* inputs = dialog.findChild<QLineEdit*>("Inputs");
  auto* in1 = dialog.findChild<QLineEdit*>("InputName1");
  auto* in2 = dialog.findChild<QLineEdit*>("InputName2");
  auto* out0 = dialog.findChild<QLineEdit*>("OutputName0");
  auto* out1 = dialog.findChild<QLineEdit*>("OutputName1");
  ASSERT_TRUE(inputs && in1 && in2 && out0 && out1);
  EXPECT_TRUE(in1->isEnabled());
  EXPECT_FALSE(in2->isEnabled());
  EXPECT_TRUE(out0->isEnabled());
  EXPECT_FALSE(out1->isEnabled());
  // Three inputs typed on the script page: the third name edit opens before anything is applied.
  type_into(inputs, "3");
  EXPECT_TRUE(in2->isEnabled());
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("InputName3")->isEnabled());
  type_into(inputs, "0");
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("InputName0")->isEnabled());
  // A count out of range counts as 1.
  type_into(dialog.findChild<QLineEdit*>("Outputs"), "12");
  EXPECT_TRUE(out0->isEnabled());
  EXPECT_FALSE(out1->isEnabled());
  type_into(inputs, "3");
  type_into(in2, "weight");
  type_into(dialog.findChild<QLineEdit*>("Outputs"), "1");
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(property(eq, "Inputs"), "3");
  EXPECT_EQ(property(eq, "InputName2"), "weight");
}

TEST_F(StatisticsPagesView, ResetPutsTheDefaultNamesBackAtOnce) {
  eqRegion* eq = component("Loomwork.Qmint.OCX");
  ASSERT_NE(eq, nullptr);
  set(eq, "InputName0", "alpha");
  set(eq, "OutputName0", "beta");
  desk::ComponentPropertiesDialog dialog(eq);
  auto* in0 = dialog.findChild<QLineEdit*>("InputName0");
  ASSERT_NE(in0, nullptr);
  EXPECT_EQ(in0->text(), "alpha");
  auto* reset = dialog.findChild<QPushButton*>("ResetInputNames");
  ASSERT_NE(reset, nullptr);
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_EQ(in0->text(), "in0");
  EXPECT_EQ(property(eq, "InputName0"), "in0");
  // The output side stays until its own Reset.
  EXPECT_EQ(property(eq, "OutputName0"), "beta");
  QTest::mouseClick(dialog.findChild<QPushButton*>("ResetOutputNames"), Qt::LeftButton);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("OutputName0")->text(), "out0");
}

TEST_F(StatisticsPagesView, TheGraphsInputPageGreysMissingInputsAndResetClearsConditioning) {
  eqRegion* eq = component("Loomwork.QmintGraph.OCX");
  ASSERT_NE(eq, nullptr);
  set(eq, "Inputs", "2");
  set(eq, "CondVar1", "1");
  set(eq, "InputName1", "group");
  desk::ComponentPropertiesDialog dialog(eq);
  ASSERT_TRUE(dialog.ok());
  auto* in1 = dialog.findChild<QLineEdit*>("InputName1");
  auto* in2 = dialog.findChild<QLineEdit*>("InputName2");
  auto* cond1 = dialog.findChild<QCheckBox*>("CondVar1");
  auto* cond2 = dialog.findChild<QCheckBox*>("CondVar2");
  ASSERT_TRUE(in1 && in2 && cond1 && cond2);
  EXPECT_TRUE(in1->isEnabled());
  EXPECT_TRUE(cond1->isEnabled());
  EXPECT_TRUE(cond1->isChecked());
  EXPECT_FALSE(in2->isEnabled());
  EXPECT_FALSE(cond2->isEnabled());
  QTest::mouseClick(dialog.findChild<QPushButton*>("ResetInputNames"), Qt::LeftButton);
  EXPECT_EQ(in1->text(), "in1");
  EXPECT_FALSE(cond1->isChecked());
  EXPECT_EQ(property(eq, "CondVar1"), "0");
  // The type page still applies.
  type_into(dialog.findChild<QLineEdit*>("PlotType"), "Scatter");
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(property(eq, "PlotType"), "Scatter");
}

// The graph type page's Choose button offers the types the graph draws, starting from the page's
// texts; the choice goes into the page's edits and reaches the component with the sheet's OK only.
TEST_F(StatisticsPagesView, TheGraphTypeIsChosenIntoThePage) {
  eqRegion* eq = component("Loomwork.QmintGraph.OCX");
  ASSERT_NE(eq, nullptr);
  set(eq, "PlotType", "Scatter");
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "sheet kept" : "sheet cancelled");
    desk::ComponentPropertiesDialog dialog(eq);
    ASSERT_TRUE(dialog.ok());
    auto* choose = dialog.findChild<QPushButton*>("ChooseGraphType");
    auto* axis = dialog.findChild<QLineEdit*>("AxisType");
    auto* plot = dialog.findChild<QLineEdit*>("PlotType");
    ASSERT_TRUE(choose && axis && plot);
    ASSERT_TRUE(choose->isEnabled()) << "the statistics program was not found";
    QString started_axis, started_plot;
    desk::testing::when_modal<desk::GraphTypeChooser>([&](desk::GraphTypeChooser& chooser) {
      started_axis = chooser.axis();
      started_plot = chooser.plot();
      chooser.axis_list()->setCurrentItem(chooser.axis_list()->findItems("Log X", Qt::MatchExactly).value(0));
      chooser.plot_list()->setCurrentItem(chooser.plot_list()->findItems("Line", Qt::MatchExactly).value(0));
      chooser.accept();
    });
    choose->click();
    EXPECT_EQ(started_axis, QStringLiteral("Linear"));
    EXPECT_EQ(started_plot, QStringLiteral("Scatter"));
    EXPECT_EQ(axis->text(), QStringLiteral("Log X"));
    EXPECT_EQ(plot->text(), QStringLiteral("Line"));
    EXPECT_EQ(property(eq, "AxisType"), "Linear") << "chosen into the component before OK";
    if (keep)
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    else
      dialog.reject();
  }
  EXPECT_EQ(property(eq, "AxisType"), "Log X");
  EXPECT_EQ(property(eq, "PlotType"), "Line");
}

// A type the graph does not list stays offered, so that OK keeps it.
TEST(GraphTypeChooser, KeepsATypeItDoesNotList) {
  desk::test_app();
  desk::GraphTypeChooser chooser(QStringLiteral("Polar"), QStringLiteral("Line"));
  EXPECT_EQ(chooser.axis(), QStringLiteral("Polar"));
  EXPECT_EQ(chooser.plot(), QStringLiteral("Line"));
  EXPECT_EQ(chooser.axis_list()->count(), 5);
  desk::GraphTypeChooser empty{QString(), QString()};
  EXPECT_EQ(empty.axis(), QStringLiteral("Linear"));
  EXPECT_EQ(empty.plot(), QStringLiteral("Line with Scatter"));
}

}  // namespace
