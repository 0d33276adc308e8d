// The spreadsheet wizard's window over its model: an existing workbook needs a file name before
// Next, the counts resize the range grids, and edited ranges reach the answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "desktop/spreadsheet_dialogs.h"
#include "desktop/test_app.h"
#include "spreadsheet/excel_ctrl.h"
#include "spreadsheet/excel_wizard.h"

namespace {

TEST(ExcelWizardSheetView, PagesWriteTheModel) {
  desk::test_app();
  spreadsheet::ExcelWizardModel model;
  desk::ExcelWizardSheet sheet(model);
  sheet.restart();
  auto* file_name = sheet.findChild<QLineEdit*>("FileName");
  auto* input_grid = sheet.findChild<QTableWidget*>("InputsGrid");
  ASSERT_TRUE(file_name != nullptr && input_grid != nullptr);
  EXPECT_TRUE(sheet.currentPage()->isComplete());
  EXPECT_FALSE(file_name->isEnabled());
  sheet.findChild<QRadioButton*>("ExistingWorkbook")->setChecked(true);
  EXPECT_TRUE(file_name->isEnabled());
  EXPECT_TRUE(sheet.findChild<QPushButton*>("Browse")->isEnabled());
  EXPECT_FALSE(sheet.currentPage()->isComplete());
  EXPECT_FALSE(sheet.validateCurrentPage());
  file_name->setText("/data/model.xls");
  sheet.findChild<QCheckBox*>("Icon")->setChecked(true);
  EXPECT_TRUE(sheet.currentPage()->isComplete());
  sheet.next();
  ASSERT_EQ(sheet.currentId(), 1);
  EXPECT_EQ(input_grid->rowCount(), 1);
  EXPECT_EQ(input_grid->item(0, 0)->text(), "A1");
  sheet.findChild<QSpinBox*>("Inputs")->setValue(3);
  EXPECT_EQ(input_grid->rowCount(), 3);
  EXPECT_EQ(input_grid->verticalHeaderItem(2)->text(), "3");
  input_grid->item(2, 0)->setText("Data!C1");
  sheet.findChild<QSpinBox*>("Outputs")->setValue(0);
  EXPECT_EQ(sheet.findChild<QTableWidget*>("OutputsGrid")->rowCount(), 0);
  const spreadsheet::ExcelWizardAnswers answers = model.Finish();
  EXPECT_EQ(answers.inputs, 3);
  EXPECT_EQ(answers.outputs, 0);
  EXPECT_EQ(answers.input_ranges, (std::vector<std::string>{"A1", "", "Data!C1"}));
  EXPECT_EQ(answers.document, "/data/model.xls");
  EXPECT_EQ(answers.buddy_flags, 1u);
}

TEST(ExcelWizardSheetView, DataflowCountsStopAtFour) {
  desk::test_app();
  spreadsheet::ExcelWizardModel model;
  model.in_dataflow_program = true;
  desk::ExcelWizardSheet sheet(model);
  auto* outputs = sheet.findChild<QSpinBox*>("Outputs");
  ASSERT_NE(outputs, nullptr);
  outputs->setValue(9);
  EXPECT_EQ(outputs->value(), 4);
  EXPECT_EQ(model.count(spreadsheet::OUTPUT_ARRAY), 4u);
  EXPECT_EQ(sheet.findChild<QTableWidget*>("OutputsGrid")->rowCount(), 4);
}

}  // namespace
