// A table asks the program's services through its container site when the site offers them,
// and the process's services otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridctrl/cell_input.h"
#include "gridctrl/grid_host.h"
#include "grid_fixture.h"

namespace {

// A container site offering the table window services; it records what the tables ask.
class ServicesSite final : public ILWContainer, public ITableWindowServices {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid == IUnknown::iid || riid == ILWContainer::iid) *out = static_cast<ILWContainer*>(this);
    else if (riid == ITableWindowServices::iid && offers) *out = static_cast<ITableWindowServices*>(this);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }
  HRESULT GetApp(ILWApp** app) override {
    *app = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetVersion(int32_t* version) override {
    *version = 0;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID_TsryContainer;
    return S_OK;
  }
  HRESULT SetClipboard(const GridDataSource* source) override {
    clipboard = *source;
    return S_OK;
  }
  HRESULT GetClipboardText(std::string* text) override {
    if (clipboard.text.empty()) return S_FALSE;
    *text = clipboard.text;
    return S_OK;
  }
  HRESULT StartDrag(const GridDataSource* source) override {
    dragged.push_back(source->text);
    return S_OK;
  }
  HRESULT AskYesNo(const char* text, const char*) override {
    asked.push_back(text);
    return S_FALSE;
  }
  HRESULT ShowMessage(const char* text) override {
    shown.push_back(text);
    return S_OK;
  }
  HRESULT ChooseRowOrColumn(int32_t inserting, int32_t* choice) override {
    choices.push_back(inserting);
    *choice = 0;
    return S_OK;
  }

  bool offers = true;
  uint32_t refs = 1;
  GridDataSource clipboard;
  std::vector<std::string> dragged, asked, shown;
  std::vector<int32_t> choices;
};

class TableServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(factory.Init());
    memory = &reset_memory_grid_host();
    CLWDataValue value;
    make_matrix(factory, value, {{1, 2}, {3, 4}});
    grid->Show(value);
  }
  void TearDown() override { reset_memory_grid_host(); }
  CLWDataFactory factory;
  MemoryGridHost* memory = nullptr;
  ServicesSite site;
  GridHolder grid;
};

TEST_F(TableServices, ASitedTableCopiesThroughItsSitesServices) {
  ASSERT_EQ(grid->SetContainerSite(&site), S_OK);
  ASSERT_TRUE(grid->CopySelection());
  EXPECT_EQ(site.clipboard.text, "1\t2\n3\t4");
  EXPECT_EQ(site.clipboard.format, "Tessary Matrix Format");
  EXPECT_FALSE(memory->has_clipboard);
  std::string text;
  EXPECT_TRUE(grid->table_host().ClipboardText(text));
  EXPECT_EQ(text, "1\t2\n3\t4");
  grid->table_host().ShowMessage("careful");
  EXPECT_EQ(site.shown, std::vector<std::string>{"careful"});
  // The insert and delete dialogs come back as a row or column choice.
  CCellRowColumnDlg insert = CCellInsertDlg();
  insert.OnOpen();
  EXPECT_TRUE(grid->table_host().ChooseRowOrColumn(insert));
  EXPECT_EQ(insert.choice(), 0);
  CCellRowColumnDlg remove = CCellDeleteDlg();
  EXPECT_TRUE(grid->table_host().ChooseRowOrColumn(remove));
  EXPECT_EQ(site.choices, (std::vector<int32_t>{1, 0}));
}

TEST_F(TableServices, WithoutTheSitesServicesTheProcessesServe) {
  site.offers = false;
  ASSERT_EQ(grid->SetContainerSite(&site), S_OK);
  ASSERT_TRUE(grid->CopySelection());
  EXPECT_TRUE(site.clipboard.text.empty());
  EXPECT_EQ(memory->clipboard.text, "1\t2\n3\t4");
  // The in-memory services cancel the dialogs unless told a choice.
  CCellRowColumnDlg dialog = CCellDeleteDlg();
  EXPECT_FALSE(grid->table_host().ChooseRowOrColumn(dialog));
  memory->row_or_column = 1;
  EXPECT_TRUE(grid->table_host().ChooseRowOrColumn(dialog));
  EXPECT_EQ(dialog.choice(), 1);
}

TEST_F(TableServices, AnUnsitedTableUsesTheProcessesServices) {
  ASSERT_TRUE(grid->CopySelection());
  EXPECT_EQ(memory->clipboard.text, "1\t2\n3\t4");
}

}  // namespace
