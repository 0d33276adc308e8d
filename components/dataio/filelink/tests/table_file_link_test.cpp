// The tables read and write data files through the file components' filter and wizards: a file
// numpy wrote is imported, an exported file is read back by numpy, a missing file is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "datafilelink/table_file_link.h"
#include "datatables/input_table.h"
#include "datatables/output_table.h"
#include "file_test_support.h"
#include "fileio/file_components.h"
#include "fileio/file_wizards.h"
#include "fileio/format_types.h"
#include "gridctrl/grid_host.h"
#include "host_fixture.h"
#include "table_fixture.h"
#include "testsupport/scoped_home.h"
#include "testsupport/window_services.h"

namespace {

class TableFileLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(factory.Init());
    ASSERT_FALSE(folder.path().empty());
    host = &reset_memory_grid_host();
    dataio::connect_table_files();
  }
  void TearDown() override {
    set_table_filter_maker(nullptr);
    set_table_file_wizard(nullptr);
  }
  // The wizard's pages, which the table's site offers, answered with `path` as a comma-separated
  // file; false: cancelled.
  void choose_file(const std::string& path, bool finish = true) {
    answer = [path, finish] {
      fileio::CFileFilter* filter = fileio::page_filter();
      if (filter == nullptr) return false;
      filter->file_name = path;
      filter->format_type = fileio::kTypeCsv;
      return finish;
    };
  }
  // Sites `table` where the program's window of the file wizards is offered.
  template <class Table>
  void site(Table& table) {
    ASSERT_EQ(table.SetContainerSite(window_site.Get()), S_OK);
  }
  static void import(CInputCtrl& table) {
    const auto& ids = table.command_table();
    const auto at = std::find(ids.begin(), ids.end(), uint32_t{ID_TABLE_IMPORT});
    ASSERT_NE(at, ids.end());
    LWCommandInfo info;
    info.command = static_cast<uint32_t>(at - ids.begin());
    table.InvokeCommand(&info);
  }

  // A finished wizard records the file type as the settings' default: a registry of the test's own.
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  CLWDataFactory factory;
  MemoryGridHost* host = nullptr;
  fileio_test::TempFolder folder;
  std::function<bool()> answer;
  const ts::ComPtr<ts::testing::ServiceSite> window_site = [this] {
    auto made = ts::make_com<ts::testing::ServiceSite>();
    made->offer(fileio::FileWizardWindows{[this](fileio::FileWizardSteps&) { return answer && answer(); }});
    return made;
  }();
};

TEST_F(TableFileLink, TheInputTableImportsACsvFileWrittenByNumpy) {
  ASSERT_EQ(folder.python("import sys, numpy as np\n"
                          "np.savetxt(sys.argv[1] + '/in.csv', np.array([[1.5, 2], [-3, 4e6], [0.25, 7]]),"
                          " delimiter=',', fmt='%.17g')\n"),
            0);
  Made<CInputCtrl> table;
  site(*table);
  ASSERT_NE(table->GetFilter(), nullptr);
  // A cancelled wizard reads nothing.
  choose_file(folder.file("in.csv"), false);
  import(*table);
  EXPECT_EQ(rows_text(table->value()), "0");
  EXPECT_EQ(table->GetFilter()->GetFileName(), "");
  choose_file(folder.file("in.csv"));
  import(*table);
  EXPECT_EQ(rows_text(table->value()), "1.5 2; -3 4e+06; 0.25 7");
  EXPECT_EQ(table->GetFilter()->GetFileName(), folder.file("in.csv"));
  EXPECT_TRUE(host->messages.empty());
}

TEST_F(TableFileLink, TheOutputTableWritesAFileNumpyReadsBack) {
  Made<COutputCtrl> table;
  site(*table);
  CLWDataValue shown;
  ASSERT_TRUE(factory.CreateRealMatrix(&shown, 2, 3));
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      GridCell cell;
      cell.re = r * 10 + c + 0.5;
      ASSERT_TRUE(grid_set_cell(shown, r, c, cell));
    }
  table->Receive(shown);
  choose_file(folder.file("out.csv"));
  table->RunOutputCommand(ID_OUTPUT_WRITE);
  EXPECT_TRUE(host->messages.empty());
  EXPECT_EQ(folder.python("import sys, numpy as np\n"
                          "a = np.loadtxt(sys.argv[1] + '/out.csv', delimiter=',', ndmin=2)\n"
                          "sys.exit(0 if np.array_equal(a, [[0.5, 1.5, 2.5], [10.5, 11.5, 12.5]]) else 1)\n"),
            0);
}

TEST_F(TableFileLink, AMissingFileIsReportedAndTheTableKeepsItsValue) {
  ASSERT_EQ(folder.python("import sys, numpy as np\n"
                          "np.savetxt(sys.argv[1] + '/in.csv', np.array([[8.0, 9.0]]), delimiter=',')\n"),
            0);
  Made<CInputCtrl> table;
  site(*table);
  choose_file(folder.file("in.csv"));
  import(*table);
  ASSERT_EQ(rows_text(table->value()), "8 9");
  choose_file(folder.file("gone.csv"));
  import(*table);
  EXPECT_EQ(rows_text(table->value()), "8 9");
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_NE(host->messages[0].find("gone.csv"), std::string::npos) << host->messages[0];
}

}  // namespace
