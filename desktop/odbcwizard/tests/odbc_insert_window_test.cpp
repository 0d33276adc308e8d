// The ODBC read in the program window: Insert > Component offers "ODBC Input", its wizard opens
// a data source (a private SQLite one), lists its tables and columns, and Finish inserts the
// component equation; named by the user, it reads the chosen columns' rows into the worksheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "desktop/child_frame.h"
#include "desktop/component_dialogs.h"
#include "desktop/insert_component_chooser.h"
#include "desktop/odbc_property_sheet.h"
#include "desktop/odbc_wizard_dialog.h"
#include "desktop/program_window_fixture.h"
#include "desktop/tessary_view.h"
#include "odbc_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/document_view.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "testsupport/skip.h"
#include "tree_print.h"

namespace {

constexpr int kInsertComponent = 15075;
constexpr int kComponentProperties = 15076;

// The read core's private ODBC configuration: data source "tsdata" over a SQLite database.
struct OdbcConfiguration : odbctest::OdbcFixture {
  using OdbcFixture::missing;
  using OdbcFixture::SetUpTestSuite;
};

class OdbcInsertWindow : public desk::testing::ProgramWindowFixture {
 protected:
  static void SetUpTestSuite() { OdbcConfiguration::SetUpTestSuite(); }
  void SetUp() override {
    if (!OdbcConfiguration::missing().empty()) TS_SKIP_WITHOUT(OdbcConfiguration::missing());
    ProgramWindowFixture::SetUp();
  }

  // Runs Insert > Component, chooses the ODBC read and lets `act` work its wizard; false when
  // the chooser does not offer it or no wizard showed.
  bool insert_odbc(const std::function<void(desk::OdbcWizardDialog&)>& act) {
    bool offered = false, shown = false;
    const bool ran = run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
      if (auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal)) {
        offered = desk::testing::choose_wizard_component(*chooser, QStringLiteral("ODBC Input"));
      } else if (auto* wizard = qobject_cast<desk::OdbcWizardDialog*>(modal)) {
        shown = true;
        act(*wizard);
        if (wizard->isVisible()) wizard->reject();
      }
    });
    EXPECT_TRUE(offered) << "Insert > Component does not offer the ODBC read";
    return ran && shown;
  }
  QPoint window_point(int32_t x, int32_t y) {
    const shpPoint at = frame().active_child()->view()->core_view().doc_to_window({x, y});
    return {at.x, at.y};
  }

  // The wizard worked as a user does: data source "tsdata", table "measures", the columns
  // `chosen`, Finish.
  static void choose_in_wizard(desk::OdbcWizardDialog& wizard, const std::vector<const char*>& chosen) {
    const int source = wizard.findChild<QComboBox*>("Sources")->findText(QStringLiteral("tsdata"));
    ASSERT_GE(source, 0) << "the private data source is not listed";
    wizard.findChild<QComboBox*>("Sources")->setCurrentIndex(source);
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 1) << "the data source did not open";
    const int table = wizard.findChild<QComboBox*>("Tables")->findText(QStringLiteral("measures"));
    ASSERT_GE(table, 0);
    wizard.findChild<QComboBox*>("Tables")->setCurrentIndex(table);
    // Without a column Finish is not offered.
    EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isEnabled());
    for (const char* name : chosen) {
      const auto items = wizard.findChild<QListWidget*>("Columns")->findItems(QString::fromLatin1(name), Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1) << name;
      items.front()->setSelected(true);
    }
    ASSERT_TRUE(wizard.button(QWizard::FinishButton)->isEnabled());
    wizard.button(QWizard::FinishButton)->click();
  }
  // The read's output named "m" and its value asked for below; the answer shown.
  std::string read_into_worksheet(eqRegion* read) {
    CTessaryView* view = frame().active_child()->view();
    // Without inputs the cursor waits on the output: the user names it, then asks for the value
    // below.
    QTest::keyClicks(view, "m");
    EXPECT_EQ(print_tree(read->expression()), "(LOOMWORK m (BIND (GUI) _))");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(20, 200));
    QTest::keyClicks(view, "m=");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(300, 400));
    core().Recalculate();
    EXPECT_EQ(sheet_testing::error_text(read), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet_testing::last_answer(core()) != "-"; }, 10000));
    return sheet_testing::last_answer(core());
  }
};

TEST_F(OdbcInsertWindow, TheWizardsChoiceReadsTheRowsIntoTheWorksheet) {
  CTessaryView* view = frame().active_child()->view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(20, 20));
  const int before = regions();
  QString warned;
  ASSERT_TRUE(insert_odbc([&warned](desk::OdbcWizardDialog& wizard) {
    wizard.warn = [&warned](const QString& text) { warned = text; };
    choose_in_wizard(wizard, {"id", "price"});
  }));
  EXPECT_EQ(warned.toStdString(), "");
  ASSERT_EQ(regions(), before + 1);
  eqRegion* read = sheet_testing::equations(core()).front();
  CLWEqItem* hosting = sheet_testing::component_item(read);
  ASSERT_NE(hosting, nullptr);
  ASSERT_NE(hosting->component_item(), nullptr);
  EXPECT_TRUE(hosting->component_item()->hosts_control());
  EXPECT_EQ(hosting->component_item()->inputs(), 0);
  EXPECT_EQ(hosting->component_item()->outputs(), 1);

  // The rows in the table's order, column after column; the decimal prices come as their text,
  // a missing one as 0.
  EXPECT_EQ(read_into_worksheet(read), R"((PARENS - [1 2 3 4 "12.5" "3" 0 "0.1"]))");
}

// Component Properties opens the read's own sheet: its data-source page shows the wizard's
// choice, another column chosen there is ordered on the advanced page, which also asks for the
// column names as a first row; OK applies both, and the worksheet reads the new columns.
TEST_F(OdbcInsertWindow, ComponentPropertiesChangesTheColumnsTheirOrderAndTheLabels) {
  CTessaryView* view = frame().active_child()->view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(20, 20));
  ASSERT_TRUE(insert_odbc([](desk::OdbcWizardDialog& wizard) { choose_in_wizard(wizard, {"id", "price"}); }));
  eqRegion* read = sheet_testing::equations(core()).front();
  QStringList tabs, order;
  QString source, table, outputs;
  bool no_column_no_ok = false, shown = false;
  const bool applied = run_with_dialogs(kComponentProperties, [&](QWidget* modal) {
    auto* sheet = qobject_cast<desk::OdbcPropertySheetDialog*>(modal);
    if (sheet == nullptr) {
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    shown = true;
    for (int p = 0; p < sheet->pages()->count(); ++p) tabs << sheet->pages()->tabText(p);
    source = sheet->findChild<QComboBox*>("Sources")->currentText();
    table = sheet->findChild<QComboBox*>("Tables")->currentText();
    outputs = sheet->findChild<QLineEdit*>("Outputs")->text();
    auto* columns = sheet->findChild<QListWidget*>("Columns");
    QPushButton* ok = sheet->buttons()->button(QDialogButtonBox::Ok);
    sheet->findChild<QPushButton*>("ClearAll")->click();
    no_column_no_ok = !ok->isEnabled();
    for (const char* name : {"id", "weight", "price"}) columns->findItems(QString::fromLatin1(name), Qt::MatchExactly).value(0)->setSelected(true);
    // The advanced page: weight moved to the front, the labels row asked for.
    sheet->pages()->setCurrentIndex(1);
    auto* list = sheet->findChild<QListWidget*>("Order");
    list->setCurrentRow(2);
    sheet->findChild<QPushButton*>("MoveUp")->click();
    sheet->findChild<QPushButton*>("MoveUp")->click();
    for (int i = 0; i < list->count(); ++i) order << list->item(i)->text();
    sheet->findChild<QCheckBox*>("LabelColumns")->setChecked(true);
    ok->click();
  });
  ASSERT_TRUE(shown) << "Component Properties did not open the read's sheet";
  EXPECT_TRUE(applied);
  EXPECT_EQ(tabs, (QStringList{"Data Source", "Advanced", "General"}));
  EXPECT_EQ(source, "tsdata");
  EXPECT_EQ(table, "measures");
  EXPECT_EQ(outputs, "1");
  EXPECT_TRUE(no_column_no_ok) << "OK offered without a column";
  EXPECT_EQ(order, (QStringList{"weight", "id", "price"}));
  EXPECT_EQ(read_into_worksheet(read),
            R"((PARENS - ["weight" 2.5 0 (UMINUS - 0.125) (TIMES 1 (POWER 10 300)) "id" 1 2 3 4 "price" "12.5" "3" 0 "0.1"]))");
}

}  // namespace
