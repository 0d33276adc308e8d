// The tables' window services: the system clipboard in both forms, drags, the boxes and the
// row-or-column dialog, and a table in a worksheet reaching them through its container site.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "datatables/input_table.h"
#include "desktop/row_column_dialog.h"
#include "desktop/table_window_services.h"
#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

GridDataSource table_source(const std::string& text) {
  GridDataSource source;
  source.format = "Tessary Table Component Format";
  source.text = text;
  source.data = {2, 7, 9};
  return source;
}

// Once the next modal window opens, `act` runs on it.
void on_next_modal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* shown = nullptr;
    (void)QTest::qWaitFor([&] { return (shown = QApplication::activeModalWidget()) != nullptr; }, 5000);
    if (shown != nullptr) act(shown);
  });
}

class TableWindowServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    services = desk::make_table_window_services();
    QGuiApplication::clipboard()->clear();
  }
  ts::ComPtr<ITableWindowServices> services;
};

TEST_F(TableWindowServicesTest, TheClipboardHoldsTextAndTheTablesOwnFormat) {
  std::string text;
  EXPECT_EQ(services->GetClipboardText(&text), S_FALSE);
  const GridDataSource source = table_source("1\t2\n3\t4");
  ASSERT_EQ(services->SetClipboard(&source), S_OK);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1\t2\n3\t4");
  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->data("application/x-tessary-Tessary Table Component Format"), QByteArray("\x02\x07\x09", 3));
  ASSERT_EQ(services->GetClipboardText(&text), S_OK);
  EXPECT_EQ(text, "1\t2\n3\t4");
  // Text without the table's bytes carries no own format.
  std::unique_ptr<QMimeData> plain(desk::table_mime_data(GridDataSource{"Tessary Matrix Format", {}, "5"}));
  EXPECT_EQ(plain->text(), "5");
  EXPECT_FALSE(plain->hasFormat(desk::table_mime_type("Tessary Matrix Format")));
}

TEST_F(TableWindowServicesTest, ADragCarriesBothFormsWithTheCopyEffect) {
  std::vector<std::string> dragged;
  desk::set_table_drag_runner([&](QMimeData* data) {
    dragged.push_back(data->text().toStdString() + "|" +
                      std::to_string(data->data(desk::table_mime_type("Tessary Table Component Format")).size()));
    delete data;
  });
  const GridDataSource source = table_source("8");
  EXPECT_EQ(services->StartDrag(&source), S_OK);
  desk::set_table_drag_runner(nullptr);
  EXPECT_EQ(dragged, std::vector<std::string>{"8|3"});
}

TEST_F(TableWindowServicesTest, TheRowOrColumnDialogAnswersTheChoiceOrCancels) {
  struct Case {
    bool inserting;
    bool pick_column;
    bool accept;
    HRESULT result;
    int32_t choice;
  } cases[] = {{true, false, true, S_OK, 1}, {false, true, true, S_OK, 0}, {true, true, false, S_FALSE, -1}};
  for (const Case& c : cases) {
    QString title;
    on_next_modal([&](QWidget* shown) {
      auto* dialog = qobject_cast<RowColumnDialog*>(shown);
      if (dialog == nullptr) return;
      title = dialog->windowTitle();
      if (c.pick_column) dialog->column_button()->setChecked(true);
      c.accept ? dialog->accept() : dialog->reject();
    });
    int32_t choice = -1;
    EXPECT_EQ(services->ChooseRowOrColumn(c.inserting ? 1 : 0, &choice), c.result);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(title, c.inserting ? "Insert" : "Delete");
  }
}

TEST_F(TableWindowServicesTest, QuestionsAnswerYesOnlyForYesAndMessagesAreShown) {
  for (bool yes : {true, false}) {
    QString asked;
    on_next_modal([&](QWidget* shown) {
      auto* box = qobject_cast<QMessageBox*>(shown);
      if (box == nullptr) return;
      asked = box->text();
      box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(services->AskYesNo("Copy all of it?", "Warning"), yes ? S_OK : S_FALSE);
    EXPECT_EQ(asked, "Copy all of it?");
  }
  QString told;
  on_next_modal([&](QWidget* shown) {
    auto* box = qobject_cast<QMessageBox*>(shown);
    if (box == nullptr) return;
    told = box->text();
    box->accept();
  });
  EXPECT_EQ(services->ShowMessage("The clipboard holds no table."), S_OK);
  EXPECT_EQ(told, "The clipboard holds no table.");
}

TEST_F(TableWindowServicesTest, AnInstalledSetServesATableInAWorksheet) {
  ts::register_class(CLSID_InputTable, PROGID_InputTable, create_input_table);
  desk::install_table_window_services(*application_host().site_services());
  {
    CTessaryDoc framework;
    docDocument doc(false, &framework);
    auto* eq = RegionObj<eqRegion>::create();
    doc.insert_region(eq, 1, false, false);
    ASSERT_TRUE(eq->make_component_from_expression(PROGID_InputTable));
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    ASSERT_NE(item, nullptr);
    void* found = nullptr;
    ASSERT_EQ(item->component_item()->control()->QueryInterface(ILWObject::iid, &found), S_OK);
    auto* table = dynamic_cast<CInputCtrl*>(static_cast<ILWObject*>(found));
    static_cast<ILWObject*>(found)->Release();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->BeginEdit(0, 1));
    table->editor()->Type("6");
    table->HideEditor();
    ASSERT_TRUE(table->CopyWholeValue());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "0\t6");
    // Pasted back from the system clipboard.
    QGuiApplication::clipboard()->setText("1\t2\t3");
    ASSERT_TRUE(table->Paste());
    EXPECT_EQ(table->data_columns(), 3);
  }
  desk::remove_table_window_services(*application_host().site_services());
  ts::unregister_class(CLSID_InputTable);
}

}  // namespace
