// The range pages and the insertion wizard as models: the grid follows the count, applying
// adds or removes ports and keeps existing data sizes, and the wizard's answers set up a new
// component.
#include <gtest/gtest.h>

#include "excel_test_support.h"
#include "spreadsheet/excel_wizard.h"
#include "spreadsheet/range_pages.h"
#include "testsupport/scoped_home.h"
#include "testsupport/window_services.h"

namespace {

using spreadsheet::CLWExcelCtrl;
using spreadsheet::CRangePage;

class ExcelPages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObject::iid, reinterpret_cast<void**>(&object)), S_OK);
    ctrl = CLWExcelCtrl::FromLWObject(object.Get());
    ASSERT_NE(ctrl, nullptr);
  }
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::ComPtr<ILWObject> object;
  CLWExcelCtrl* ctrl = nullptr;
};

TEST_F(ExcelPages, GridFollowsTheCount) {
  ctrl->SetNumInputs(2);  // the range list still holds one entry
  CRangePage page(spreadsheet::INPUT_ARRAY);
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.OnInitDialog();
  EXPECT_EQ(page.grid().texts, (std::vector<std::string>{"A1", ""}));
  EXPECT_EQ(page.grid().headers, (std::vector<std::string>{"1", "2"}));
  std::string message;
  ASSERT_TRUE(page.OnCountChanged("4", message));
  EXPECT_EQ(page.grid().headers, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(page.grid().texts, (std::vector<std::string>{"A1", "", "", ""}));
  ASSERT_TRUE(page.OnCountChanged("1", message));
  EXPECT_EQ(page.grid().texts, std::vector<std::string>{"A1"});
  for (const char* refused : {"32768", "-1", "x", "", "1.5"}) {
    EXPECT_FALSE(page.OnCountChanged(refused, message)) << refused;
    EXPECT_FALSE(message.empty()) << refused;
    EXPECT_EQ(page.count(), 1u);
  }
  EXPECT_TRUE(page.OnCountChanged("32767", message));
}

TEST_F(ExcelPages, ApplyingAddsPortsAndKeepsExistingSizes) {
  ctrl->SetInputRanges({"A1"});
  // A written input keeps its recorded size through a page that changes its text.
  CRangePage page(spreadsheet::INPUT_ARRAY);
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.OnInitDialog();
  std::string message;
  ASSERT_TRUE(page.OnCountChanged("3", message));
  ASSERT_TRUE(page.SetRangeText(0, "Data!B2"));
  ASSERT_TRUE(page.SetRangeText(2, "C3"));
  ASSERT_TRUE(page.OnApply());
  EXPECT_FALSE(page.grid_ready());
  page.OnPropApply(ctrl);
  int32_t inputs = 0, outputs = 0;
  ctrl->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 3);
  EXPECT_EQ(ctrl->input_ranges(), (std::vector<std::string>{"Data!B2", "", "C3"}));
  EXPECT_EQ(ctrl->data_sizes().size(), 3u);
  EXPECT_TRUE(ctrl->IsDirty() == S_OK);

  CRangePage outputs_page(spreadsheet::OUTPUT_ARRAY);
  ASSERT_TRUE(outputs_page.OnPropInit(ctrl));
  outputs_page.OnInitDialog();
  ASSERT_TRUE(outputs_page.OnCountChanged("0", message));
  outputs_page.OnApply();
  outputs_page.OnPropApply(ctrl);
  ctrl->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 0);
  EXPECT_TRUE(ctrl->output_ranges().empty());
  EXPECT_EQ(outputs_page.HelpTopic(), "excel_component_properties__outputs.html");
}

TEST_F(ExcelPages, CancellingLeavesTheComponentAlone) {
  CRangePage page(spreadsheet::OUTPUT_ARRAY);
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.OnInitDialog();
  std::string message;
  page.OnCountChanged("3", message);
  page.OnCancel();
  // Count changes after the grid is gone leave it alone.
  page.OnCountChanged("5", message);
  EXPECT_EQ(page.grid().texts.size(), 3u);
  EXPECT_EQ(ctrl->output_ranges(), std::vector<std::string>{"A1:A1"});
}

TEST(ExcelWizard, FirstPageOffersNextOnlyWithAFileForAnExistingWorkbook) {
  spreadsheet::ExcelWizardModel model;
  using Buttons = spreadsheet::ExcelWizardModel::Buttons;
  EXPECT_EQ(model.FirstPageButtons(), Buttons::next);
  EXPECT_FALSE(model.FileNameEnabled());
  model.existing = true;
  EXPECT_TRUE(model.FileNameEnabled());
  EXPECT_EQ(model.FirstPageButtons(), Buttons::none);
  model.SetFileName(std::string(300, 'f'));
  EXPECT_EQ(model.file_name.size(), 255u);
  EXPECT_EQ(model.FirstPageButtons(), Buttons::next);
}

TEST(ExcelWizard, AnswersSetUpTheNewComponent) {
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  struct Case {
    bool existing;
    bool icon;
    const char* inputs;
    uint32_t flags;
    int32_t style;
  };
  const Case cases[] = {{false, false, "2", 8, 0}, {true, true, "1", 1, 0}, {false, false, "0", 8, 8}};
  for (const Case& c : cases) {
    spreadsheet::ExcelWizardModel model;
    model.existing = c.existing;
    model.icon = c.icon;
    model.SetFileName("/data/book.xls");
    model.InitSecondPage();
    std::string message;
    ASSERT_TRUE(model.SetCount(spreadsheet::INPUT_ARRAY, c.inputs, message));
    if (model.count(spreadsheet::INPUT_ARRAY) > 1) model.SetRangeText(spreadsheet::INPUT_ARRAY, 1, "B1");
    const spreadsheet::ExcelWizardAnswers answers = model.Finish();
    EXPECT_EQ(answers.buddy_flags, c.flags);
    EXPECT_EQ(answers.document, c.existing ? "/data/book.xls" : "");

    ts::ComPtr<ILWObject> object;
    ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObject::iid, reinterpret_cast<void**>(&object)), S_OK);
    ASSERT_TRUE(spreadsheet::apply_wizard_answers(answers, object.Get()));
    CLWExcelCtrl* ctrl = CLWExcelCtrl::FromLWObject(object.Get());
    int32_t inputs = 0, outputs = 0;
    ctrl->GetPortCounts(&inputs, &outputs);
    EXPECT_EQ(inputs, answers.inputs);
    EXPECT_EQ(outputs, 1);
    EXPECT_EQ(ctrl->style(), c.style);
    EXPECT_EQ(ctrl->data_sizes().size(), static_cast<size_t>(answers.inputs));
    for (const auto& size : ctrl->data_sizes()) EXPECT_EQ(size, spreadsheet::kNoDataSize);
    CLSID document_class{};
    char name[256] = {};
    uint32_t flags = 0;
    ASSERT_EQ(ctrl->GetBuddyInfo(&document_class, name, sizeof name, &flags), S_OK);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(std::string(name), answers.document);
    EXPECT_TRUE(document_class == spreadsheet::CLSID_ExcelSheet);
    if (answers.inputs == 2) EXPECT_EQ(ctrl->input_ranges(), (std::vector<std::string>{"A1", "B1"}));
  }
}

TEST(ExcelWizard, DataflowBoundAndCancelledWizard) {
  spreadsheet::ExcelWizardModel model;
  model.in_dataflow_program = true;
  model.InitSecondPage();
  std::string message;
  EXPECT_FALSE(model.SetCount(spreadsheet::OUTPUT_ARRAY, "5", message));
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(model.count(spreadsheet::OUTPUT_ARRAY), 1u);
  EXPECT_TRUE(model.SetCount(spreadsheet::OUTPUT_ARRAY, "4", message));
  EXPECT_EQ(model.grid(spreadsheet::OUTPUT_ARRAY).texts.size(), 4u);

  // Without a window layer the wizard is cancelled and nothing is made.
  ts::ComPtr<ILWWizard> wizard;
  ASSERT_EQ(spreadsheet::create_excel_wizard(nullptr, ILWWizard::iid, reinterpret_cast<void**>(&wizard)), S_OK);
  CLSID made{};
  EXPECT_EQ(wizard->InvokeWizard(0, &made), S_FALSE);
  // Lent the spreadsheet's windows, its pages decide.
  spreadsheet::SpreadsheetWindows windows;
  windows.wizard = [](spreadsheet::ExcelWizardModel& m) {
    std::string text;
    m.InitSecondPage();
    return m.SetCount(spreadsheet::INPUT_ARRAY, "2", text);
  };
  ts::testing::lend_to_wizard(wizard.Get(), windows);
  EXPECT_EQ(wizard->InvokeWizard(0, &made), S_OK);
  EXPECT_TRUE(made == spreadsheet::kLWExcelClass.clsid);
  // Lent other windows only (a save dialog), it is cancelled.
  windows.wizard = nullptr;
  windows.save_workbook = [](const char*, std::string&) { return true; };
  ts::testing::lend_to_wizard(wizard.Get(), windows);
  EXPECT_EQ(wizard->InvokeWizard(0, &made), S_FALSE);
}

}  // namespace

namespace {

bool collect_excel_page(const LWPageInfo& page, void* data) {
  static_cast<std::vector<LWPageInfo>*>(data)->push_back(page);
  return true;
}

TEST_F(ExcelPages, ASheetOfFieldsEditsPortsAndRangesThroughNamedProperties) {
  auto* sheet = static_cast<ILWPropSheet*>(ctrl);
  auto* props = static_cast<ILWProperties*>(ctrl);
  std::vector<LWPageInfo> pages;
  ASSERT_EQ(sheet->AddPages(&collect_excel_page, &pages), S_OK);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].fields[0].property, "InputCount");
  EXPECT_EQ(pages[1].fields[1].property, "OutputRanges");

  ASSERT_EQ(props->SetProperty("InputCount", "3"), S_OK);
  ASSERT_EQ(props->SetProperty("InputRanges", "Data!A1; B2 "), S_OK);
  EXPECT_TRUE(FAILED(props->SetProperty("OutputCount", "x")));
  EXPECT_TRUE(FAILED(props->SetProperty("OutputCount", "32768")));
  ASSERT_EQ(sheet->ApplyPages(), S_OK);  // the pages themselves were not read back: nothing more changes
  int32_t inputs = 0, outputs = 0;
  ctrl->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 3);
  EXPECT_EQ(outputs, 1);
  EXPECT_EQ(ctrl->input_ranges(), (std::vector<std::string>{"Data!A1", "B2", ""}));
  std::string value;
  ASSERT_EQ(props->GetProperty("InputRanges", &value), S_OK);
  EXPECT_EQ(value, "Data!A1;B2;");
  ASSERT_EQ(props->GetProperty("OutputCount", &value), S_OK);
  EXPECT_EQ(value, "1");
  sheet->ReleasePages();
}

}  // namespace
