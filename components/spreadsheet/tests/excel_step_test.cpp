// One step of the spreadsheet component against an in-memory document: what is written where,
// what is cleared first, which sheet a range text names, and every failure of the step.
#include <gtest/gtest.h>

#include <array>

#include "excel_test_support.h"
#include "testsupport/scoped_home.h"

namespace {

using excel_test::FakeDocument;
using excel_test::LogContainer;
using excel_test::Slot;
using spreadsheet::CLWExcelCtrl;

class ExcelStep : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObjectExec::iid, reinterpret_cast<void**>(&exec)), S_OK);
    ctrl = static_cast<CLWExcelCtrl*>(exec.Get());
    ctrl->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    ctrl->SetExecContainer(&container);
  }
  void TearDown() override {
    if (ctrl != nullptr) ctrl->SetExecContainer(nullptr);
    ctrl = nullptr;
    exec.Reset();
  }

  void use_document(CLSID document_class, std::vector<std::string> sheets = {"Sheet1"}) {
    doc = ts::make_com<FakeDocument>(document_class, std::move(sheets));
    ctrl->SetBuddyObject(static_cast<spreadsheet::ISpreadsheetDocument*>(doc.Get()));
  }
  // One step as the container asks for it.
  bool step() { return exec->Step(++token) == S_OK; }
  void connect(int inputs, int outputs) {
    ctrl->SetNumInputs(inputs);
    ctrl->SetNumOutputs(outputs);
    for (int i = 0; i < inputs; ++i) ctrl->SetInputQueue(i, &in[static_cast<size_t>(i)]);
    for (int i = 0; i < outputs; ++i) ctrl->SetOutputQueue(i, &out[static_cast<size_t>(i)]);
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::ComPtr<ILWObjectExec> exec;
  CLWExcelCtrl* ctrl = nullptr;
  uint32_t token = 0;
  LogContainer container;
  std::vector<std::string> messages;
  ts::ComPtr<FakeDocument> doc;
  // The component's ports hold these: they outlive it.
  std::array<Slot, 4> in{};
  std::array<Slot, 4> out{Slot(true), Slot(true), Slot(true), Slot(true)};
};

TEST_F(ExcelStep, WritesTheInputAtTheRangeAndReadsTheWholeOutputRange) {
  use_document(spreadsheet::CLSID_ExcelSheet);
  connect(1, 1);
  in[0].held = excel_test::real_matrix(2, 3, {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(step());
  EXPECT_EQ(doc->log, (std::vector<std::string>{"set 0 0 0 2 3", "calc 0", "get 0 0 0 0 0"}));
  int rows = 0, columns = 0;
  EXPECT_EQ(excel_test::row_major(out[0].held.Detach(), rows, columns), std::vector<double>{1});
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(ctrl->data_sizes(), (std::vector<spreadsheet::DataSize>{{3, 2}}));
  EXPECT_EQ(container.completed, 1);

  // A wider output range reads its full extent, whatever was written.
  ctrl->SetOutputRanges({"b1:d2"});
  in[0].held = excel_test::real_matrix(2, 3, {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(step());
  EXPECT_EQ(excel_test::row_major(out[0].held.Detach(), rows, columns), (std::vector<double>{2, 3, 0, 5, 6, 0}));
  EXPECT_EQ(columns, 3);
}

TEST_F(ExcelStep, AShrunkInputEmptiesItsOldBlockFirst) {
  use_document(spreadsheet::CLSID_ExcelSheet);
  connect(1, 0);
  ctrl->SetInputRanges({"B2:Z99"});
  const std::vector<std::pair<int, std::vector<std::string>>> steps = {
      {3, {"set 0 1 1 3 3", "calc 0"}},
      {3, {"set 0 1 1 3 3", "calc 0"}},  // same size: no clearing
      {2, {"clear 0 1 1 3 3", "set 0 1 1 2 2", "calc 0"}},
  };
  for (const auto& [n, want] : steps) {
    doc->log.clear();
    in[0].held = excel_test::real_matrix(n, n, std::vector<double>(static_cast<size_t>(n * n), 7.0));
    ASSERT_TRUE(step());
    EXPECT_EQ(doc->log, want) << n;
  }
  EXPECT_EQ(doc->cells.size(), 4u);  // nothing of the 3 x 3 block is left beyond the 2 x 2 one
}

TEST_F(ExcelStep, SheetNamesMatchWithoutCaseInAWorkbookOnly) {
  struct Case {
    CLSID document_class;
    std::string range;
    std::string written;
  };
  const Case cases[] = {
      {spreadsheet::CLSID_ExcelWorkbook, "Sheet2!B2", "set 1 1 1 1 1"},
      {spreadsheet::CLSID_ExcelWorkbook, "DATA!c3", "set 0 2 2 1 1"},
      {spreadsheet::CLSID_ExcelWorkbook, "A1", "set 0 0 0 1 1"},  // no name: the first sheet
      {spreadsheet::CLSID_ExcelSheet, "Sheet2!B2", "set 0 1 1 1 1"},  // the older document is its own sheet
      {spreadsheet::CLSID_ExcelSheet, "nosuch!B2", "set 0 1 1 1 1"},
  };
  for (const Case& c : cases) {
    use_document(c.document_class, {"Data", "sheet2"});
    connect(1, 0);
    ctrl->SetInputRanges({c.range});
    in[0].held = excel_test::real_matrix(1, 1, {4});
    ASSERT_TRUE(step()) << c.range;
    ASSERT_FALSE(doc->log.empty());
    EXPECT_EQ(doc->log[0], c.written) << c.range;
  }
}

TEST_F(ExcelStep, FailuresEndTheStepWithTheirReport) {
  struct Case {
    const char* name;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    bool connect_input;
    bool value_waiting;
    uint32_t report;  // 0: none
  };
  const Case cases[] = {
      {"missing sheet of an unconnected input", {"nosuch!A1"}, {"A1"}, false, false, spreadsheet::IDS_NO_SHEET},
      {"connected input without range", {""}, {"A1"}, true, true, spreadsheet::IDS_INPUT_NO_RANGE},
      {"connected output without range", {"A1"}, {""}, true, true, spreadsheet::IDS_OUTPUT_NO_RANGE},
      {"range the spreadsheet refuses", {"zz"}, {"A1"}, true, true, spreadsheet::IDS_BAD_RANGE},
      {"bad output range", {"A1"}, {"1a"}, true, true, spreadsheet::IDS_BAD_RANGE},
      {"nothing waiting", {"A1"}, {"A1"}, true, false, 0},
  };
  for (const Case& c : cases) {
    use_document(spreadsheet::CLSID_ExcelWorkbook, {"Sheet1"});
    connect(1, 1);
    if (!c.connect_input) ctrl->SetInputQueue(0, nullptr);
    ctrl->SetInputRanges(c.inputs);
    ctrl->SetOutputRanges(c.outputs);
    if (c.value_waiting) in[0].held = excel_test::real_matrix(1, 1, {1});
    container.fatal.clear();
    container.completed = 0;
    EXPECT_FALSE(step()) << c.name;
    EXPECT_EQ(container.completed, 0) << c.name;
    if (c.report == 0)
      EXPECT_TRUE(container.fatal.empty()) << c.name;
    else
      EXPECT_EQ(container.fatal, std::vector<std::string>{spreadsheet::excel_string(c.report)}) << c.name;
  }
}

TEST_F(ExcelStep, WithoutDocumentEveryStepReportsTheMissingSheet) {
  connect(1, 1);
  in[0].held = excel_test::real_matrix(1, 1, {1});
  EXPECT_FALSE(step());
  EXPECT_EQ(container.fatal, std::vector<std::string>{spreadsheet::excel_string(spreadsheet::IDS_NO_SHEET)});
}

TEST_F(ExcelStep, ComplexInputIsNotWrittenAndTheStepGoesOn) {
  use_document(spreadsheet::CLSID_ExcelSheet);
  connect(1, 1);
  CLWDataFactory factory;
  ASSERT_TRUE(factory.Init());
  CLWDataValue complex;
  ASSERT_TRUE(factory.CreateComplexMatrix(&complex, 2, 2));
  in[0].held.Attach(complex.Detach());
  EXPECT_TRUE(step());
  EXPECT_EQ(container.fatal, std::vector<std::string>{spreadsheet::excel_string(spreadsheet::IDS_ONLY_REAL)});
  EXPECT_EQ(doc->log, (std::vector<std::string>{"calc 0", "get 0 0 0 0 0"}));
  EXPECT_TRUE(out[0].held);
  EXPECT_EQ(container.completed, 1);
}

TEST_F(ExcelStep, SpreadsheetErrors) {
  // A refused write reports the spreadsheet's own text and the step goes on; a refused
  // recalculation ends the step without a message.
  use_document(spreadsheet::CLSID_ExcelSheet);
  connect(1, 1);
  doc->failing_verb = "set";
  in[0].held = excel_test::real_matrix(1, 1, {1});
  EXPECT_TRUE(step());
  EXPECT_EQ(container.fatal, std::vector<std::string>{"The spreadsheet refused: set"});
  container.fatal.clear();
  doc->failing_verb = "calc";
  out[0].held.Reset();
  in[0].held = excel_test::real_matrix(1, 1, {1});
  EXPECT_FALSE(step());
  EXPECT_TRUE(container.fatal.empty());
  EXPECT_FALSE(out[0].held);
}

TEST_F(ExcelStep, WithoutInputsNothingIsRecalculated) {
  use_document(spreadsheet::CLSID_ExcelSheet);
  connect(0, 1);
  doc->cells[{0, 0, 0}] = spreadsheet::SheetCell{spreadsheet::SheetCell::number, 2.5, {}};
  EXPECT_TRUE(step());
  EXPECT_EQ(doc->log, std::vector<std::string>{"get 0 0 0 0 0"});
  int rows = 0, columns = 0;
  EXPECT_EQ(excel_test::row_major(out[0].held.Detach(), rows, columns), std::vector<double>{2.5});
}

TEST_F(ExcelStep, TextCellsCrossBothWays) {
  use_document(spreadsheet::CLSID_ExcelSheet);
  connect(1, 1);
  ctrl->SetOutputRanges({"A1:B1"});
  CLWDataValue value;
  CLWDataFactory factory;
  ASSERT_TRUE(factory.Init());
  ASSERT_TRUE(factory.CreateRealMatrix(&value, 1, 2));
  ASSERT_TRUE(value.SetString(0, 1, "tab\there"));
  in[0].held.Attach(value.Detach());
  ASSERT_TRUE(step());
  EXPECT_EQ((doc->cells[{0, 1, 0}]), (spreadsheet::SheetCell{spreadsheet::SheetCell::text, 0, "tab\there"}));
  CLWDataValue back;
  back.Attach(out[0].held.Detach());
  EXPECT_TRUE(back.IsString(0, 1));
  EXPECT_FALSE(back.IsString(0, 0));
}

}  // namespace
