// A table component's own property sheet in the window: the inspector's Properties command opens
// it (OK and Cancel, no Apply), its fields reach the control, and the font field chooses the
// tables' font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "dataio/data_classes.h"
#include "datatables/input_table.h"
#include "datatables/output_table.h"
#include "desktop/component_dialogs.h"
#include "desktop/table_property_sheet.h"
#include "desktop/table_window_services.h"
#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"
#include "desktop/test_app.h"
#include "gridctrl/grid_ctrl.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

// Once the next modal window opens, `act` runs on it.
void when_modal_opens(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* shown = nullptr;
    (void)QTest::qWaitFor([&] { return (shown = QApplication::activeModalWidget()) != nullptr; }, 5000);
    if (shown != nullptr) act(shown);
  });
}

// A worksheet with one component equation hosting a control of the class.
class TableSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    ts::register_class(CLSID_InputTable, PROGID_InputTable, create_input_table);
    ts::register_class(CLSID_OutputTable, PROGID_OutputTable, create_output_table);
  }
  void TearDown() override {
    doc.reset();
    ts::unregister_class(CLSID_InputTable);
    ts::unregister_class(CLSID_OutputTable);
    desk::remove_table_window_services(*application_host().site_services());
  }
  CGridCtrl* host(const char* prog_id) {
    doc = std::make_unique<docDocument>(false, &framework);
    eq = RegionObj<eqRegion>::create();
    doc->insert_region(eq, 1, false, false);
    if (!eq->make_component_from_expression(prog_id)) return nullptr;
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    if (item == nullptr) return nullptr;
    void* found = nullptr;
    if (FAILED(item->component_item()->control()->QueryInterface(ILWObject::iid, &found))) return nullptr;
    static_cast<ILWObject*>(found)->Release();  // the item keeps it
    return dynamic_cast<CGridCtrl*>(static_cast<ILWObject*>(found));
  }
  static std::string property(CGridCtrl* table, const char* name) {
    std::string value;
    return table->GetProperty(name, &value) == S_OK ? value : "(none)";
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
  eqRegion* eq = nullptr;
};

TEST_F(TableSheetTest, TheInspectorsPropertiesCommandOpensItsOwnSheet) {
  desk::install_table_window_services(*application_host().site_services());
  CGridCtrl* inspector = host(dataio::PROGID_Inspector);
  ASSERT_NE(inspector, nullptr);
  LWMenu menu;
  ASSERT_EQ(inspector->QueryContextMenu(&menu, 0, 1000, 2000, 0), S_OK);
  const auto& ids = inspector->command_table();
  const auto at = std::find(ids.begin(), ids.end(), uint32_t{ID_GRID_PROPERTIES});
  ASSERT_NE(at, ids.end());
  LWCommandInfo properties;
  properties.command = static_cast<uint32_t>(at - ids.begin());

  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "OK" : "Cancel");
    QString title;
    QStringList tabs;
    bool has_apply = true;
    when_modal_opens([&](QWidget* shown) {
      title = shown->windowTitle();
      if (auto* pages = shown->findChild<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
      auto* buttons = shown->findChild<QDialogButtonBox*>();
      has_apply = buttons == nullptr || buttons->button(QDialogButtonBox::Apply) != nullptr;
      if (auto* precision = shown->findChild<QLineEdit*>("NumFormat.dspprecision")) {
        precision->selectAll();
        QTest::keyClicks(precision, "9");
      }
      if (buttons != nullptr) buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    ASSERT_EQ(inspector->InvokeCommand(&properties), S_OK);
    EXPECT_EQ(title, "Properties");
    EXPECT_EQ(tabs, (QStringList{"Display", "Accumulate"}));
    EXPECT_FALSE(has_apply);
    EXPECT_EQ(property(inspector, "NumFormat.dspprecision"), accept ? "9" : "4");
  }
}

TEST_F(TableSheetTest, TheFontFieldChoosesTheTablesFont) {
  // The field's text and the font it names, both ways.
  const QFont bold = desk::table_sheet_font("-20;700;1;DejaVu Sans");
  EXPECT_EQ(bold.family(), "DejaVu Sans");
  EXPECT_EQ(bold.pixelSize(), 20);
  EXPECT_EQ(bold.weight(), QFont::Bold);
  EXPECT_TRUE(bold.italic());
  EXPECT_EQ(desk::table_sheet_font_text(bold), "-20;700;1;DejaVu Sans");

  struct Case {
    const char* name;
    const char* prog_id;
    bool measures;  // the input table measures its cells; the inspector keeps the user's size
  } cases[] = {{"input table", PROGID_InputTable, true}, {"inspector", dataio::PROGID_Inspector, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGridCtrl* table = host(c.prog_id);
    ASSERT_NE(table, nullptr);
    const int32_t height = table->cell_height();
    desk::TablePropertiesDialog dialog(static_cast<ILWObject*>(table), "Properties");
    ASSERT_TRUE(dialog.ok());
    auto* button = dialog.findChild<QPushButton*>("Font");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Arial");
    // What the font dialog would hand back, then OK.
    size_t page = 0, field = 0;
    for (size_t p = 0; p < dialog.model().pages().size(); ++p)
      for (size_t f = 0; f < dialog.model().pages()[p].fields.size(); ++f)
        if (dialog.model().pages()[p].fields[f].property == "Font") page = p, field = f;
    ASSERT_EQ(dialog.model().value(page, field), "-12;400;0;Arial");
    dialog.model().set_value(page, field, "-30;700;1;DejaVu Sans");
    ASSERT_TRUE(dialog.apply());
    EXPECT_EQ(table->main_font().height, -30);
    EXPECT_EQ(table->main_font().weight, 700);
    EXPECT_EQ(table->main_font().italic, 1);
    EXPECT_STREQ(table->main_font().face, "DejaVu Sans");
    if (c.measures) EXPECT_GT(table->cell_height(), height);
    else EXPECT_EQ(table->cell_height(), height);
    // A text that names no font is refused and changes nothing.
    for (const char* bad : {"", "-30;700;1;", "0;400;0;Arial", "-12;400;2;Arial", "big;400;0;Arial"}) {
      desk::TablePropertiesDialog again(static_cast<ILWObject*>(table), "Properties");
      again.model().set_value(page, field, bad);
      std::string error;
      EXPECT_FALSE(again.model().apply(&error)) << bad;
      EXPECT_EQ(error, "Font") << bad;
      EXPECT_EQ(table->main_font().height, -30) << bad;
    }
  }
}

TEST_F(TableSheetTest, TheOtherTablesOpenTheirOwnSheetInTheWindow) {
  desk::install_table_window_services(*application_host().site_services());
  struct Case {
    const char* prog_id;
    uint32_t command;
  } cases[] = {{dataio::PROGID_Constant, ID_GRID_PROPERTIES},
               {PROGID_InputTable, ID_GRID_PROPERTIES},
               {PROGID_OutputTable, ID_OUTPUT_DISPLAY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prog_id);
    CGridCtrl* table = host(c.prog_id);
    ASSERT_NE(table, nullptr);
    LWMenu menu;
    ASSERT_EQ(table->QueryContextMenu(&menu, 0, 1000, 2000, 0), S_OK);
    const auto& ids = table->command_table();
    const auto at = std::find(ids.begin(), ids.end(), c.command);
    ASSERT_NE(at, ids.end());
    LWCommandInfo properties;
    properties.command = static_cast<uint32_t>(at - ids.begin());
    const std::string labels = property(table, "ShowIndexLabels");
    ASSERT_TRUE(labels == "0" || labels == "1") << labels;

    for (bool accept : {false, true}) {
      SCOPED_TRACE(accept ? "OK" : "Cancel");
      QString title;
      QStringList tabs;
      bool has_apply = true;
      when_modal_opens([&](QWidget* shown) {
        title = shown->windowTitle();
        if (auto* pages = shown->findChild<QTabWidget*>())
          for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
        if (auto* box = shown->findChild<QCheckBox*>("ShowIndexLabels")) box->click();
        auto* buttons = shown->findChild<QDialogButtonBox*>();
        has_apply = buttons == nullptr || buttons->button(QDialogButtonBox::Apply) != nullptr;
        if (buttons != nullptr) buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      });
      ASSERT_EQ(table->InvokeCommand(&properties), S_OK);
      EXPECT_EQ(title, "Properties");
      EXPECT_EQ(tabs, QStringList{"Display"});
      EXPECT_FALSE(has_apply);
      EXPECT_EQ(property(table, "ShowIndexLabels"), accept ? (labels == "1" ? "0" : "1") : labels);
    }
  }
}

TEST_F(TableSheetTest, TheComponentSheetShowsAFontFieldAsAFontButton) {
  CGridCtrl* table = host(PROGID_InputTable);
  ASSERT_NE(table, nullptr);
  // Any installed family other than the tables' own.
  QString other;
  for (const QString& family : QFontDatabase::families())
    if (family != "Arial" && !QFontDatabase::isPrivateFamily(family)) {
      other = family;
      break;
    }
  ASSERT_FALSE(other.isEmpty()) << "no font installed";

  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "chosen" : "cancelled");
    desk::ComponentPropertiesDialog dialog(eq);
    ASSERT_TRUE(dialog.ok());
    auto* button = dialog.findChild<QPushButton*>("Font");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Arial");
    QFont picked;
    when_modal_opens([&](QWidget* shown) {
      auto* fonts = qobject_cast<QFontDialog*>(shown);
      if (fonts == nullptr) {
        shown->close();
        return;
      }
      fonts->setCurrentFont(QFont(other, 16, QFont::Bold));
      picked = fonts->currentFont();
      if (choose) fonts->accept();
      else fonts->reject();
    });
    button->click();
    ASSERT_TRUE(dialog.apply());
    if (!choose) {
      EXPECT_EQ(button->text(), "Arial");
      EXPECT_STREQ(table->main_font().face, "Arial");
      continue;
    }
    EXPECT_EQ(button->text(), picked.family());
    EXPECT_EQ(QString::fromUtf8(table->main_font().face), picked.family());
    EXPECT_EQ(table->main_font().weight, 700);
    EXPECT_LT(table->main_font().height, 0);
  }
}

}  // namespace
