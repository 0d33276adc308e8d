// The table components' pages in the component property sheet of the window: the fields edit
// the table, and the pages' own apply keeps what the sheet set.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "dataio/data_classes.h"
#include "datatables/input_table.h"
#include "desktop/component_dialogs.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

TEST(TablePagesInTheSheet, TheDisplayFieldsReachTheInputTable) {
  desk::test_app();
  ts::register_class(CLSID_InputTable, PROGID_InputTable, create_input_table);
  {
    CTessaryDoc framework;
    docDocument doc(false, &framework);
    auto* eq = RegionObj<eqRegion>::create();
    doc.insert_region(eq, 1, false, false);
    ASSERT_TRUE(eq->make_component_from_expression(PROGID_InputTable));
    desk::ComponentPropertiesDialog dialog(eq);
    ASSERT_TRUE(dialog.ok());
    auto* precision = dialog.findChild<QLineEdit*>("NumFormat.dspprecision");
    auto* labels = dialog.findChild<QCheckBox*>("ShowIndexLabels");
    ASSERT_NE(precision, nullptr);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(precision->text(), "4");
    EXPECT_TRUE(labels->isChecked());
    precision->selectAll();
    QTest::keyClicks(precision, "7");
    labels->setChecked(false);
    ASSERT_TRUE(dialog.apply());
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    ASSERT_NE(item, nullptr);
    void* found = nullptr;
    ASSERT_EQ(item->component_item()->control()->QueryInterface(ILWObject::iid, &found), S_OK);
    auto* table = dynamic_cast<CInputCtrl*>(static_cast<ILWObject*>(found));
    static_cast<ILWObject*>(found)->Release();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->NumFormat.dspprecision, 7u);
    EXPECT_FALSE(table->show_labels());
    // Opened again, the sheet shows the new value.
    desk::ComponentPropertiesDialog again(eq);
    auto* field = again.findChild<QLineEdit*>("NumFormat.dspprecision");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "7");
  }
  ts::unregister_class(CLSID_InputTable);
}

TEST(TablePagesInTheSheet, TheInspectorsRadixIsChosenAndNoAccumulationInTheWorksheet) {
  desk::test_app();
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  auto* eq = RegionObj<eqRegion>::create();
  doc.insert_region(eq, 1, false, false);
  ASSERT_TRUE(eq->make_component_from_expression(dataio::PROGID_Inspector));
  {
    desk::ComponentPropertiesDialog dialog(eq);
    ASSERT_TRUE(dialog.ok());
    auto* radix = dialog.findChild<QComboBox*>("DisplayRadix");
    ASSERT_NE(radix, nullptr);
    ASSERT_EQ(radix->count(), 4);
    EXPECT_EQ(radix->currentIndex(), 0);
    // Inside the worksheet the accumulate page cannot switch accumulation on.
    EXPECT_EQ(dialog.findChild<QCheckBox*>("Accumulate"), nullptr);
    radix->setCurrentIndex(2);
    ASSERT_TRUE(dialog.apply());
  }
  auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
  ASSERT_NE(item, nullptr);
  void* found = nullptr;
  ASSERT_EQ(item->component_item()->control()->QueryInterface(ILWProperties::iid, &found), S_OK);
  ts::ComPtr<ILWProperties> props;
  props.Attach(static_cast<ILWProperties*>(found));
  std::string letter;
  ASSERT_EQ(props->GetProperty("NumFormat.radix", &letter), S_OK);
  EXPECT_EQ(letter, "O");
  desk::ComponentPropertiesDialog again(eq);
  auto* radix = again.findChild<QComboBox*>("DisplayRadix");
  ASSERT_NE(radix, nullptr);
  EXPECT_EQ(radix->currentIndex(), 2);
}
