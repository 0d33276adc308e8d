// The spreadsheet component without a spreadsheet: range texts split into sheet and cells, the
// port commands, the saved properties in both forms, and the bridge's reply reader.
#include <gtest/gtest.h>

#include "compbase/prop_exchange.h"
#include "excel_test_support.h"
#include "spreadsheet/bridge_protocol.h"
#include "spreadsheet/module_start.h"
#include "testsupport/scoped_home.h"

namespace {

using spreadsheet::CLWExcelCtrl;
using spreadsheet::DataSize;

class ExcelCtrl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObjectExec::iid, reinterpret_cast<void**>(&exec)), S_OK);
    ctrl = static_cast<CLWExcelCtrl*>(exec.Get());
  }
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::ComPtr<ILWObjectExec> exec;
  CLWExcelCtrl* ctrl = nullptr;
};

TEST_F(ExcelCtrl, SplitsRangeTextsLowerCased) {
  ctrl->SetInputRanges({"Sheet2!B2:D5", "A1", "", "a!b!C1"});
  struct Case {
    int n;
    bool ok;
    const char* cells;
    const char* sheet;
  };
  const Case cases[] = {{0, true, "b2:d5", "sheet2"}, {1, true, "a1", ""}, {2, true, "", ""},
                        {3, true, "b!c1", "a"},       {4, false, "", ""},  {-1, false, "", ""}};
  for (const Case& c : cases) {
    std::string cells = "x", sheet = "y";
    EXPECT_EQ(ctrl->SeperateSheetNameandCells(spreadsheet::INPUT_ARRAY, c.n, cells, sheet), c.ok) << c.n;
    EXPECT_EQ(cells, c.cells) << c.n;
    EXPECT_EQ(sheet, c.sheet) << c.n;
  }
  std::string cells, sheet;
  EXPECT_TRUE(ctrl->SeperateSheetNameandCells(spreadsheet::OUTPUT_ARRAY, 0, cells, sheet));
  EXPECT_EQ(cells, "a1:a1");
}

TEST_F(ExcelCtrl, PortCommandsKeepRangesSizesAndStyleInStep) {
  EXPECT_EQ(ctrl->input_ranges(), std::vector<std::string>{"A1"});
  EXPECT_EQ(ctrl->data_sizes(), std::vector<DataSize>{spreadsheet::kNoDataSize});
  ctrl->OnAddinput();
  ctrl->OnAddoutput();
  int32_t inputs = 0, outputs = 0;
  exec->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 2);
  EXPECT_EQ(outputs, 2);
  EXPECT_EQ(ctrl->input_ranges(), (std::vector<std::string>{"A1", ""}));
  EXPECT_EQ(ctrl->output_ranges(), (std::vector<std::string>{"A1:A1", ""}));
  EXPECT_EQ(ctrl->data_sizes().size(), 2u);
  ctrl->OnRemoveinput();
  ctrl->OnRemoveinput();
  exec->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 0);
  EXPECT_TRUE(ctrl->input_ranges().empty());
  EXPECT_TRUE(ctrl->data_sizes().empty());
  EXPECT_EQ(ctrl->style(), 8);
  ctrl->OnRemoveinput();  // none left: nothing happens
  exec->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 0);
  ctrl->OnAddinput();
  EXPECT_EQ(ctrl->style(), 0);
  // Outside the data-flow application the number of ports has no bound.
  for (int i = 0; i < 6; ++i) ctrl->OnAddoutput();
  exec->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 8);
}

TEST_F(ExcelCtrl, PropertiesSaveAndLoadBack) {
  ctrl->SetInputRanges({"Data!A1", "B2"});
  ctrl->SetOutputRanges({"Result!A1:C1"});
  ctrl->SetNumInputs(2);
  CPropExchange save(false, spreadsheet::kExcelVersion);
  ctrl->DoPropExchange(save);
  int versions = 0;
  for (const auto& [name, value] : save.properties())
    if (name == "Version") {
      ++versions;
      EXPECT_EQ(value, "65538");
    }
  EXPECT_EQ(versions, 1);

  ts::ComPtr<ILWObjectExec> other;
  ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObjectExec::iid, reinterpret_cast<void**>(&other)), S_OK);
  auto* loaded = static_cast<CLWExcelCtrl*>(other.Get());
  const auto bytes = save.Save();
  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(bytes, load));
  loaded->DoPropExchange(load);
  EXPECT_EQ(loaded->input_ranges(), ctrl->input_ranges());
  EXPECT_EQ(loaded->output_ranges(), ctrl->output_ranges());
  EXPECT_EQ(loaded->data_sizes(), ctrl->data_sizes());
  EXPECT_EQ(loaded->version(), spreadsheet::kExcelVersion);
}

TEST(ExcelState, DataSizesInOrderAndAZeroCountKeepsTheList) {
  spreadsheet::ExcelState state;
  state.data_sizes = {{3, 2}, {-1, -1}, {5, 1}};
  CPropExchange save(false);
  spreadsheet::exchange_excel_properties(save, state);
  spreadsheet::ExcelState back;
  back.data_sizes = {{9, 9}};
  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(save.Save(), load));
  spreadsheet::exchange_excel_properties(load, back);
  EXPECT_EQ(back.data_sizes, state.data_sizes);

  spreadsheet::ExcelState none;
  none.data_sizes.clear();
  CPropExchange save0(false);
  spreadsheet::exchange_excel_properties(save0, none);
  CPropExchange load0(true);
  ASSERT_TRUE(CPropExchange::Load(save0.Save(), load0));
  spreadsheet::ExcelState kept;
  kept.data_sizes = {{4, 4}};
  spreadsheet::exchange_excel_properties(load0, kept);
  EXPECT_EQ(kept.data_sizes, (std::vector<DataSize>{{4, 4}}));
}

TEST(ExcelState, VersionOneArchivePadsEightSlotsAndLeavesOutUnsetSizes) {
  spreadsheet::ExcelState state;
  state.data_sizes = {{2, 3}, {-1, -1}};
  state.input_cells = {"A1", "B1"};
  state.output_cells = {"C1:D2"};
  state.file_name = "book.xls";
  const auto bytes = spreadsheet::write_excel_archive1(state);
  spreadsheet::ExcelState back;
  bool older = true;
  ASSERT_TRUE(spreadsheet::read_excel_archive1(bytes, back, older));
  EXPECT_FALSE(older);
  EXPECT_EQ(back.data_sizes, (std::vector<DataSize>{{2, 3}}));
  EXPECT_EQ(back.input_cells, (std::vector<std::string>{"A1", "B1", "A3", "A4", "A5", "A6", "A7", "A8"}));
  EXPECT_EQ(back.output_cells,
            (std::vector<std::string>{"C1:D2", "A2:A2", "A3:A3", "A4:A4", "A5:A5", "A6:A6", "A7:A7", "A8:A8"}));
  EXPECT_EQ(back.file_name, "book.xls");
  // Every cut of the archive is refused and leaves the state alone.
  for (size_t n = 0; n < bytes.size(); ++n) {
    spreadsheet::ExcelState untouched;
    ASSERT_FALSE(spreadsheet::read_excel_archive1(std::span(bytes.data(), n), untouched, older)) << n;
    EXPECT_EQ(untouched.input_cells, std::vector<std::string>{"A1"});
  }
}

TEST(ExcelModule, ResourceLibraryAndHelpFile) {
  EXPECT_EQ(spreadsheet::excel_resource_library_name("DE"), "lwexcelRes_DE.dll");
  EXPECT_EQ(spreadsheet::excel_help_file("D:\\Help"), "D:\\Help\\Linkweaver.hlp");
  EXPECT_EQ(spreadsheet::excel_help_file("D:\\Help\\"), "D:\\Help\\Linkweaver.hlp");
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  const auto start = spreadsheet::start_excel_module();
  EXPECT_EQ(start.resource_library, "lwexcelRes_" + start.language + ".dll");
}

TEST(BridgeProtocol, FieldsRoundTripThroughEscapes) {
  const std::vector<std::string> fields = {"set", "a\tb", "line\nfeed", "back\\slash", "", "cr\r", "\\t"};
  EXPECT_EQ(spreadsheet::split_fields(spreadsheet::join_fields(fields)), fields);
  EXPECT_EQ(spreadsheet::join_fields({"a\tb"}), "a\\tb");
}

TEST(BridgeProtocol, RepliesAndBlocks) {
  struct Case {
    const char* line;
    bool parsed;
    bool ok;
  };
  const Case replies[] = {{"ok", true, true},           {"ok\t1\t2", true, true}, {"err\tnouno\tNo UNO.", true, false},
                          {"err\tonly-kind", false, false}, {"", false, false},      {"OK", false, false}};
  for (const Case& c : replies) {
    spreadsheet::BridgeReply r;
    EXPECT_EQ(spreadsheet::parse_bridge_reply(c.line, r), c.parsed) << c.line;
    if (c.parsed) EXPECT_EQ(r.ok, c.ok) << c.line;
  }
  spreadsheet::BridgeReply r;
  ASSERT_TRUE(spreadsheet::parse_bridge_reply("ok\t2\t2\tn1.5\tsx\\ty\te\tn-1e+300", r));
  spreadsheet::SheetBlock block;
  ASSERT_TRUE(spreadsheet::decode_block(r.fields, 0, block));
  EXPECT_EQ(block.at(0, 0).value, 1.5);
  EXPECT_EQ(block.at(0, 1).string, "x\ty");
  EXPECT_EQ(block.at(1, 0).kind, spreadsheet::SheetCell::empty);
  EXPECT_EQ(block.at(1, 1).value, -1e300);
  const std::vector<std::vector<std::string>> bad = {
      {"2", "2", "n1", "n2", "n3"},   // too few cells
      {"1", "1", "n1", "n2"},         // too many
      {"-1", "-1", "n1"},             // negative counts
      {"1", "1", "x1"},               // no cell kind
      {"1", "1", "n"},                // no number
      {"1", "1", "n1.5x"},            // trailing text
      {"99999", "99999"},             // more cells than a block may hold
      {"0", "3"},                     // empty but not 0 x 0
      {"1"},
  };
  for (const auto& fields : bad) EXPECT_FALSE(spreadsheet::decode_block(fields, 0, block)) << fields[0];
}

}  // namespace
