// The spreadsheet component against the real spreadsheet program: a matrix sent and read back
// as numpy holds it, formulas recalculated over written data, saving, the program started only
// with consent and ended with the component, and the messages when it cannot start.
#include <dirent.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "excel_test_support.h"
#include "lwfc/registry_settings.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "spreadsheet/excel_wizard.h"
#include "testsupport/window_services.h"

namespace {

using excel_test::LogContainer;
using excel_test::Slot;
using spreadsheet::CalcBridge;
using spreadsheet::CLWExcelCtrl;

// Processes whose command line holds `needle`.
int processes_with(const std::string& needle) {
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process that ends while its command line is read fails the read (ESRCH): it counts as gone.
    try {
      std::ifstream in(entry.path() / "cmdline", std::ios::binary);
      std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (line.find(needle) != std::string::npos) ++found;
    } catch (const std::ios_base::failure&) {
    }
  }
  return found;
}

bool wait_until(const std::function<bool()>& condition, int seconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

bool group_gone(pid_t group) { return ::kill(-group, 0) != 0 && errno == ESRCH; }

// A matrix drawn by numpy, and its column sums and sum of squares as numpy computes them.
struct NumpyData {
  int rows = 0, columns = 0;
  std::vector<double> values;  // row-major
  std::vector<double> column_sums;
  double sum_of_squares = 0;
};

NumpyData numpy_data(int seed) {
  const std::string command =
      "/usr/bin/python3 -c \"import numpy as np\n"
      "a = np.random.default_rng(" + std::to_string(seed) + ").normal(size=(4, 3)) * 1000\n"
      "print(4, 3, *[repr(float(v)) for v in a.flat])\n"
      "print(*[repr(float(v)) for v in a.sum(axis=0)], repr(float((a * a).sum())))\"";
  NumpyData d;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return d;
  std::string text;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  ::pclose(pipe);
  std::istringstream in(text);
  in >> d.rows >> d.columns;
  d.values.resize(static_cast<size_t>(d.rows * d.columns));
  for (double& v : d.values) in >> v;
  d.column_sums.resize(3);
  for (double& v : d.column_sums) in >> v;
  in >> d.sum_of_squares;
  return d;
}

void allow_program(bool yes) {
  CRegistry(HKEY_LOCAL_MACHINE, spreadsheet::SETTINGS_KEY)
      .WriteString(spreadsheet::SETTINGS_SECTION, "AllowScripts", yes ? "1" : "0");
}

// A component with its container and queues; the ports are let go before the queues.
class ComponentRig {
 public:
  ComponentRig() {
    create_excel_ctrl_into();
    ctrl->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    ctrl->SetExecContainer(&container);
  }
  ~ComponentRig() { release(); }
  void release() {
    if (ctrl == nullptr) return;
    ctrl->SetExecContainer(nullptr);
    ctrl = nullptr;
    exec.Reset();
  }
  void connect(int inputs, int outputs) {
    ctrl->SetNumInputs(inputs);
    ctrl->SetNumOutputs(outputs);
    for (int i = 0; i < inputs; ++i) ctrl->SetInputQueue(i, &in[static_cast<size_t>(i)]);
    for (int i = 0; i < outputs; ++i) ctrl->SetOutputQueue(i, &out[static_cast<size_t>(i)]);
  }
  bool step() { return exec->Step(++token) == S_OK; }

  std::array<Slot, 4> in{};
  std::array<Slot, 4> out{Slot(true), Slot(true), Slot(true), Slot(true)};
  LogContainer container;
  std::vector<std::string> messages;
  ts::ComPtr<ILWObjectExec> exec;
  CLWExcelCtrl* ctrl = nullptr;
  uint32_t token = 0;

 private:
  void create_excel_ctrl_into() {
    spreadsheet::create_excel_ctrl(nullptr, ILWObjectExec::iid, reinterpret_cast<void**>(&exec));
    ctrl = static_cast<CLWExcelCtrl*>(exec.Get());
  }
};

// One spreadsheet program for the tests that work in it.
class CalcLink : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_bridge = std::make_shared<CalcBridge>();
    std::string kind;
    shared_bridge->start(spreadsheet::BridgeCommand{}, kind, start_error);
  }
  static void TearDownTestSuite() {
    if (!shared_bridge) return;
    const std::string folder = shared_bridge->profile_folder();
    const pid_t group = shared_bridge->process_group();
    shared_bridge.reset();
    if (group > 0) EXPECT_TRUE(group_gone(group));
    if (!folder.empty()) {
      EXPECT_EQ(processes_with(folder), 0);
      EXPECT_FALSE(std::filesystem::exists(folder));
    }
  }
  void SetUp() override { ASSERT_TRUE(shared_bridge && shared_bridge->running()) << start_error; }

  ts::ComPtr<spreadsheet::ISpreadsheetDocument> workbook(CLSID document_class, const std::string& name,
                                                         uint32_t flags) {
    ts::ComPtr<spreadsheet::ISpreadsheetDocument> document;
    std::string error;
    EXPECT_TRUE(spreadsheet::open_workbook(shared_bridge, document_class, name, flags, document, error)) << error;
    return document;
  }

  static inline std::shared_ptr<CalcBridge> shared_bridge;
  static inline std::string start_error;
  ts::testing::ScopedHome home{TS_BUILD_HOME};
};

TEST_F(CalcLink, AMatrixSentComesBackAsNumpyHoldsIt) {
  const NumpyData data = numpy_data(7);
  ASSERT_EQ(data.values.size(), 12u);
  ComponentRig rig;
  auto document = workbook(spreadsheet::CLSID_ExcelSheet, "", LWBUDDY_NEW);
  ASSERT_TRUE(document);
  rig.ctrl->SetBuddyObject(document.Get());
  rig.connect(1, 1);
  rig.ctrl->SetInputRanges({"B2"});
  rig.ctrl->SetOutputRanges({"B2:D5"});
  rig.in[0].held = excel_test::real_matrix(data.rows, data.columns, data.values);
  ASSERT_TRUE(rig.step()) << (rig.container.fatal.empty() ? "" : rig.container.fatal[0]);
  int rows = 0, columns = 0;
  const std::vector<double> back = excel_test::row_major(rig.out[0].held.Detach(), rows, columns);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(back, data.values);  // every digit
  EXPECT_EQ(rig.ctrl->data_sizes(), (std::vector<spreadsheet::DataSize>{{3, 4}}));

  // A smaller matrix empties the rest of the old block.
  rig.in[0].held = excel_test::real_matrix(1, 1, {42});
  ASSERT_TRUE(rig.step());
  EXPECT_EQ(excel_test::row_major(rig.out[0].held.Detach(), rows, columns),
            (std::vector<double>{42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CalcLink, FormulasOverWrittenDataAreRecalculated) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lwexcel_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "model.fods";
  {
    std::ofstream f(path);
    f << R"fods(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
<table:table table:name="Data"><table:table-row><table:table-cell/></table:table-row></table:table>
<table:table table:name="Result"><table:table-row>
<table:table-cell table:formula="of:=SUM([Data.A1:.A4])"/>
<table:table-cell table:formula="of:=SUM([Data.B1:.B4])"/>
<table:table-cell table:formula="of:=SUM([Data.C1:.C4])"/>
</table:table-row><table:table-row>
<table:table-cell table:formula="of:=SUMSQ([Data.A1:.C4])"/>
</table:table-row></table:table>
</office:spreadsheet></office:body></office:document>
)fods";
  }
  const auto original = std::filesystem::file_size(path);
  ComponentRig rig;
  // An embedded copy of a workbook: its sheets are found by name.
  auto document = workbook(spreadsheet::CLSID_ExcelWorkbook, path.string(), 0);
  ASSERT_TRUE(document);
  rig.ctrl->SetBuddyObject(document.Get());
  rig.connect(1, 2);
  rig.ctrl->SetInputRanges({"data!A1"});
  rig.ctrl->SetOutputRanges({"RESULT!A1:C1", "Result!A2"});
  for (int seed : {1, 2}) {
    const NumpyData data = numpy_data(seed);
    rig.in[0].held = excel_test::real_matrix(data.rows, data.columns, data.values);
    ASSERT_TRUE(rig.step()) << (rig.container.fatal.empty() ? "" : rig.container.fatal[0]);
    int rows = 0, columns = 0;
    const std::vector<double> sums = excel_test::row_major(rig.out[0].held.Detach(), rows, columns);
    ASSERT_EQ(sums.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(sums[i], data.column_sums[i], 1e-9 * std::abs(data.column_sums[i])) << seed;
    const std::vector<double> squares = excel_test::row_major(rig.out[1].held.Detach(), rows, columns);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_NEAR(squares[0], data.sum_of_squares, 1e-9 * data.sum_of_squares) << seed;
  }
  // A sheet the workbook does not have ends the step.
  rig.ctrl->SetOutputRanges({"Result!A1:C1", "Missing!A1"});
  rig.in[0].held = excel_test::real_matrix(1, 1, {1});
  EXPECT_FALSE(rig.step());
  EXPECT_EQ(rig.container.fatal, std::vector<std::string>{spreadsheet::excel_string(spreadsheet::IDS_NO_SHEET)});
  EXPECT_EQ(std::filesystem::file_size(path), original);  // the copy was written, not the file
  rig.release();
  document.Reset();
  std::filesystem::remove_all(dir);
}

TEST_F(CalcLink, TheSaveCommandWritesTheWorkbook) {
  static std::string target;
  target = (std::filesystem::temp_directory_path() / ("lwexcel_save_" + std::to_string(::getpid()) + ".xls")).string();
  ComponentRig rig;
  auto document = workbook(spreadsheet::CLSID_ExcelSheet, "", LWBUDDY_NEW);
  rig.ctrl->SetBuddyObject(document.Get());
  // Not sited, the control has no save dialog: nothing is written.
  rig.ctrl->OnSaveExcel();
  EXPECT_FALSE(std::filesystem::exists(target));
  // The site answers the program's save dialog.
  const auto site = ts::make_com<ts::testing::ServiceSite>();
  spreadsheet::SpreadsheetWindows windows;
  windows.save_workbook = [](const char*, std::string& path) {
    path = target;
    return true;
  };
  site->offer(windows);
  ASSERT_EQ(rig.ctrl->SetContainerSite(site.Get()), S_OK);
  rig.ctrl->OnSaveExcel();
  EXPECT_TRUE(rig.messages.empty()) << rig.messages[0];
  EXPECT_GT(std::filesystem::file_size(target), 0u);
  std::filesystem::remove(target);
}

TEST_F(CalcLink, RefusedRangesAndBadDocumentsAnswerFalse) {
  auto document = workbook(spreadsheet::CLSID_ExcelWorkbook, "", LWBUDDY_NEW);
  spreadsheet::CXLWorksheet sheet;
  ASSERT_TRUE(sheet.AttachSheet(document.Get(), "SHEET1"));
  spreadsheet::CXLRange range, cell, moved;
  EXPECT_FALSE(sheet.GetRange("zz:!!", range));
  ASSERT_TRUE(sheet.GetRange("b2:d5", range));
  ASSERT_TRUE(range.GetCell(1, 1, cell));
  EXPECT_EQ(std::make_pair(cell.first_column(), cell.first_row()), std::make_pair(1, 1));
  ASSERT_TRUE(cell.GetOffset(1, 2, moved));
  EXPECT_EQ(std::make_pair(moved.first_column(), moved.first_row()), std::make_pair(3, 2));  // D3
  EXPECT_FALSE(sheet.AttachSheet(document.Get(), "Other"));
  ts::ComPtr<spreadsheet::ISpreadsheetDocument> missing;
  std::string error;
  EXPECT_FALSE(spreadsheet::open_workbook(shared_bridge, spreadsheet::CLSID_ExcelSheet, "/nonexistent/book.xls",
                                          LWBUDDY_LINK, missing, error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

class CalcProgram : public ::testing::Test {
 protected:
  ts::testing::ScopedHome home{TS_BUILD_HOME};
};

TEST_F(CalcProgram, StartsWithConsentAndEndsWithTheComponent) {
  allow_program(true);
  ComponentRig rig;
  rig.connect(1, 1);
  ASSERT_EQ(rig.exec->SetState(0), S_OK);  // execution starts: the component opens its workbook
  ASSERT_NE(rig.ctrl->own_bridge(), nullptr) << (rig.messages.empty() ? "" : rig.messages[0]);
  const pid_t group = rig.ctrl->own_bridge()->process_group();
  const std::string folder = rig.ctrl->own_bridge()->profile_folder();
  EXPECT_TRUE(wait_until([&] { return processes_with(folder) >= 2; }));  // the bridge and the program
  rig.in[0].held = excel_test::real_matrix(1, 2, {1.5, -2});
  ASSERT_TRUE(rig.step());
  rig.ctrl->SetOutputRanges({"A1:B1"});
  rig.in[0].held = excel_test::real_matrix(1, 2, {3, 4});
  ASSERT_TRUE(rig.step());
  int rows = 0, columns = 0;
  EXPECT_EQ(excel_test::row_major(rig.out[0].held.Detach(), rows, columns), (std::vector<double>{3, 4}));
  rig.exec->SetState(2);
  rig.release();
  EXPECT_TRUE(group_gone(group));
  EXPECT_EQ(processes_with(folder), 0);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// The workbook goes with the worksheet: saved, the component keeps what its workbook holds, and
// loaded again it opens that workbook rather than a new one. A linked file is not kept.
TEST_F(CalcProgram, TheWorkbookIsKeptInsideTheWorksheet) {
  allow_program(true);
  std::vector<uint8_t> saved;
  {
    ComponentRig rig;
    rig.connect(1, 0);
    ASSERT_EQ(rig.exec->SetState(0), S_OK);
    ASSERT_NE(rig.ctrl->own_bridge(), nullptr) << (rig.messages.empty() ? "" : rig.messages[0]);
    rig.in[0].held = excel_test::real_matrix(1, 2, {1.5, -2});
    ASSERT_TRUE(rig.step());
    EXPECT_TRUE(rig.ctrl->stored_workbook().empty());
    CPropExchange save(false, spreadsheet::kExcelVersion);
    rig.ctrl->DoPropExchange(save);
    EXPECT_FALSE(rig.ctrl->stored_workbook().empty()) << (rig.messages.empty() ? "" : rig.messages[0]);
    saved = save.Save();
    rig.exec->SetState(2);
  }
  ComponentRig again;
  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(saved, load));
  again.ctrl->DoPropExchange(load);
  ASSERT_FALSE(again.ctrl->stored_workbook().empty());
  again.connect(1, 1);
  again.ctrl->SetOutputRanges({"A1:B1"});
  ASSERT_EQ(again.exec->SetState(0), S_OK);
  ASSERT_NE(again.ctrl->own_bridge(), nullptr) << (again.messages.empty() ? "" : again.messages[0]);
  // The input writes a cell beside what the first component wrote; the output reads both.
  again.ctrl->SetInputRanges({"C1"});
  again.in[0].held = excel_test::real_matrix(1, 1, {7});
  ASSERT_TRUE(again.step());
  int rows = 0, columns = 0;
  EXPECT_EQ(excel_test::row_major(again.out[0].held.Detach(), rows, columns), (std::vector<double>{1.5, -2}));
  again.exec->SetState(2);

  // Linked to a file, the component keeps nothing of the workbook.
  again.ctrl->SetBuddyInfo(spreadsheet::CLSID_ExcelWorkbook, "/nonexistent/linked.ods", LWBUDDY_LINK);
  CPropExchange linked(false, spreadsheet::kExcelVersion);
  again.ctrl->DoPropExchange(linked);
  for (const auto& [name, value] : linked.properties())
    if (name == "Workbook") EXPECT_TRUE(value.empty());
  allow_program(false);
}

TEST_F(CalcProgram, WithoutTheProgramTheMessageAndTheComponentWorksOn) {
  struct Case {
    const char* name;
    bool allowed;
    const char* path;  // PATH while the program is looked for
    std::vector<std::string> python_options;
    std::string reason_start;
  };
  const Case cases[] = {
      {"no consent", false, nullptr, {}, spreadsheet::TEXT_NO_CONSENT},
      {"no program on PATH", true, "/nonexistent-bin", {}, "The spreadsheet program \"soffice\" was not found."},
      {"no UNO module", true, nullptr, {"-S"}, "The UNO module cannot be loaded: "},
  };
  for (const Case& c : cases) {
    allow_program(c.allowed);
    ts::testing::ScopedEnv path("PATH", c.path != nullptr ? std::string(c.path) : std::string(std::getenv("PATH")));
    ComponentRig rig;
    spreadsheet::BridgeCommand command;
    command.python_options = c.python_options;
    rig.ctrl->set_bridge_command(command);
    rig.connect(1, 1);
    rig.exec->SetState(0);
    ASSERT_EQ(rig.messages.size(), 1u) << c.name;
    const std::string head = spreadsheet::excel_string(spreadsheet::IDS_NO_DOCUMENT) + "\n";
    EXPECT_EQ(rig.messages[0].substr(0, head.size() + c.reason_start.size()), head + c.reason_start) << c.name;
    if (c.path != nullptr) EXPECT_EQ(rig.messages[0], head + c.reason_start) << c.name;
    EXPECT_EQ(rig.ctrl->own_bridge(), nullptr) << c.name;
    // Steps fail with the missing sheet; the component itself works on.
    rig.in[0].held = excel_test::real_matrix(1, 1, {1});
    EXPECT_FALSE(rig.step()) << c.name;
    EXPECT_EQ(rig.container.fatal, std::vector<std::string>{spreadsheet::excel_string(spreadsheet::IDS_NO_SHEET)});
    rig.ctrl->OnAddinput();
    int32_t inputs = 0, outputs = 0;
    rig.exec->GetPortCounts(&inputs, &outputs);
    EXPECT_EQ(inputs, 2) << c.name;
  }
  allow_program(false);
}

TEST(CalcBridgeStart, AMissingScriptIsReported) {
  spreadsheet::BridgeCommand command;
  command.script = "/nonexistent/calc_bridge.py";
  CalcBridge bridge;
  std::string kind, error;
  EXPECT_FALSE(bridge.start(command, kind, error));
  EXPECT_EQ(kind, "nobridge");
  EXPECT_FALSE(bridge.running());
  EXPECT_FALSE(spreadsheet::installed_bridge_script().empty());
}

}  // namespace
