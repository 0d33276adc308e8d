// The file filters the tables keep: the input table reads the filter's file, the output table
// writes what it shows after each step; failures leave the value and say why.
#include <gtest/gtest.h>

#include <algorithm>

#include "datatables/input_table.h"
#include "datatables/output_table.h"
#include "gridctrl/grid_host.h"
#include "host_fixture.h"
#include "table_fixture.h"

namespace {

// A filter over a value kept in memory: reading copies it, writing keeps a copy.
class MemoryFilter final : public TableFileFilter {
 public:
  std::string GetFileName() const override { return file; }
  std::string GetErrorText() const override { return "The file cannot be read: " + file; }
  bool Read(CLWDataValue& value) override {
    ++reads;
    return !fail && value.Clone(source);
  }
  bool Write(const CLWDataValue& value) override {
    ++writes;
    written.Destroy();
    return !fail && written.Clone(value);
  }
  void SetDocumentPath(const std::string& path) override { document = path; }
  void DoPropExchange(CPropExchange& px) override { px.PX_String("FileName", file); }
  void CopyFrom(const TableFileFilter& other) override {
    const auto& o = static_cast<const MemoryFilter&>(other);
    file = o.file;
    fail = o.fail;
    if (o.source.IsValid()) {
      source.Destroy();
      source.Clone(o.source);
    }
  }
  std::string file, document;
  bool fail = false;
  int reads = 0, writes = 0;
  CLWDataValue source, written;
};

class TableFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(factory.Init());
    host = &reset_memory_grid_host();
    set_table_filter_maker([](bool) { return std::make_unique<MemoryFilter>(); });
  }
  void TearDown() override {
    set_table_filter_maker(nullptr);
    set_table_file_wizard(nullptr);
  }
  CLWDataFactory factory;
  MemoryGridHost* host = nullptr;
  FakeSite site;
};

TEST_F(TableFilters, TheInputTableReadsTheNamedFileAndFollowsItsSize) {
  Made<CInputCtrl> table;
  ASSERT_NE(table->GetFilter(), nullptr);
  table->SetDocumentPath("/sheets/a.tsm");
  EXPECT_EQ(static_cast<MemoryFilter*>(table->GetFilter())->document, "/sheets/a.tsm");
  // A table showing 12 rows takes a 30 x 4 file: 12 rows stay, 4 columns show.
  table->SetVisibleRows(12);
  MemoryFilter page;
  page.file = "data.csv";
  ASSERT_TRUE(factory.CreateRealMatrix(&page.source, 30, 4));
  table->OnPropertiesApply(&page);
  EXPECT_EQ(table->data_rows(), 30);
  EXPECT_EQ(table->visible_rows(), 12);
  EXPECT_EQ(table->visible_columns(), 4);
  // A file that cannot be read: the message names it and the value stays.
  page.fail = true;
  table->OnPropertiesApply(&page);
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(host->messages[0], "The file cannot be read: data.csv");
  EXPECT_EQ(table->data_rows(), 30);
  // No file named: nothing is read.
  MemoryFilter none;
  table->OnPropertiesApply(&none);
  EXPECT_EQ(static_cast<MemoryFilter*>(table->GetFilter())->reads, 2);
}

TEST_F(TableFilters, TheFiltersSettingsAreStoredFromLayoutElevenOn) {
  Made<CInputCtrl> table;
  MemoryFilter page;
  page.file = "kept.csv";
  page.fail = true;
  table->OnPropertiesApply(&page);
  CPropExchange newest(false, kGridLayout11_0), older(false, kGridLayout9_2);
  table->DoPropExchange(newest);
  table->DoPropExchange(older);
  auto has_file = [](const CPropExchange& px) {
    for (const auto& p : px.properties())
      if (p.first == "FileName") return true;
    return false;
  };
  EXPECT_TRUE(has_file(newest));
  EXPECT_FALSE(has_file(older));
}

TEST_F(TableFilters, TheOutputTableWritesAfterEveryStepAndAFailureStopsTheRun) {
  Made<COutputCtrl> table;
  table->SetContainerSite(&site);
  table->SetExecContainer(&site);
  MemoryFilter page;
  page.file = "out.csv";
  table->ApplyFilter(page);
  Slot in;
  in.input = true;
  CLWDataValue m;
  ASSERT_TRUE(factory.CreateScalar(&m, 4.5));
  in.held = m.Get();
  table->SetInputQueue(0, &in);
  ASSERT_EQ(table->Step(7), S_OK);
  auto* filter = static_cast<MemoryFilter*>(table->GetFilter());
  EXPECT_EQ(filter->writes, 1);
  EXPECT_EQ(rows_text(filter->written), "4.5");
  EXPECT_NE(site.log.find("complete:7;"), std::string::npos);
  // A failed write: a fatal error with the filter's text, the step not completed.
  filter->fail = true;
  in.held = m.Get();
  site.log.clear();
  ASSERT_EQ(table->Step(8), S_OK);
  EXPECT_NE(site.log.find("fatal:The file cannot be read: out.csv;"), std::string::npos);
  EXPECT_EQ(site.log.find("complete:8;"), std::string::npos);
  table->SetInputQueue(0, nullptr);
  table->SetExecContainer(nullptr);
}

TEST_F(TableFilters, ImportAndExportRunTheWizardOverACopyOfTheFilter) {
  Made<CInputCtrl> in_table;
  Made<COutputCtrl> out_table;
  CLWDataValue source;
  ASSERT_TRUE(factory.CreateScalar(&source, 6.25));
  int runs = 0;
  bool cancel = true;
  set_table_file_wizard([&](TableFileFilter& page, bool write, IUnknown*) {
    ++runs;
    auto& memory = static_cast<MemoryFilter&>(page);
    memory.file = write ? "out.csv" : "in.csv";
    if (!write) memory.source.Clone(source);
    return !cancel;
  });
  // The import command of the context menu; a cancelled wizard changes nothing.
  const auto& ids = in_table->command_table();
  const auto at = std::find(ids.begin(), ids.end(), uint32_t{ID_TABLE_IMPORT});
  ASSERT_NE(at, ids.end());
  LWCommandInfo info;
  info.command = static_cast<uint32_t>(at - ids.begin());
  in_table->InvokeCommand(&info);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rows_text(in_table->value()), "0");
  cancel = false;
  in_table->InvokeCommand(&info);
  EXPECT_EQ(rows_text(in_table->value()), "6.25");
  EXPECT_EQ(static_cast<MemoryFilter*>(in_table->GetFilter())->file, "in.csv");
  // Exporting writes what the table shows.
  out_table->Receive(in_table->value());
  out_table->RunOutputCommand(ID_OUTPUT_WRITE);
  auto* written = static_cast<MemoryFilter*>(out_table->GetFilter());
  EXPECT_EQ(written->file, "out.csv");
  EXPECT_EQ(rows_text(written->written), "6.25");
}

}  // namespace
