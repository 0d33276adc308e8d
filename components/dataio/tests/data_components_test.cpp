// The constant and the inspector: editing the constant's cells, its commands and the standard
// command interface, its stored state, its face; both stepped inside a worksheet through the
// worksheet adapter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <optional>

#include "constant_ctrl.h"
#include "controlbase/property_sheet_model.h"
#include "datatables/input_table.h"
#include "datatables/output_table.h"
#include "datatables/table_pages.h"
#include "data_value_cells.h"
#include "gridctrl/grid_host.h"
#include "platform/message_texts.h"
#include "dataio/data_classes.h"
#include "dataio/resource_strings.h"
#include "host_fixture.h"
#include "inspector_ctrl.h"
#include "platform/class_table.h"
#include "platform/stream.h"
#include "platform/table_window_services.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "fileio/file_dialog.h"
#include "file_test_support.h"
#include "testsupport/value_makers.h"
#include "values/views.h"
#include "testsupport/window_services.h"

namespace {

// A site offering the window program's file dialog, which answers `chosen` (empty: cancelled)
// with the comma-separated entry of its list.
ts::ComPtr<ts::testing::ServiceSite> file_dialog_site(const std::string& chosen) {
  auto site = ts::make_com<ts::testing::ServiceSite>();
  site->offer(fileio::FileDialogs{[&chosen](const fileio::FileDialogRequest& request) {
                                    fileio::FileDialogAnswer answer;
                                    answer.chosen = !chosen.empty();
                                    answer.path = chosen;
                                    for (size_t i = 0; i < request.entries.size(); ++i)
                                      if (request.entries[i].find("csv") != std::string::npos)
                                        answer.entry = static_cast<int>(i) + 1;
                                    return answer;
                                  },
                                  {}});
  return site;
}

using dataio::CConstantCtrl;
using dataio::CellMatrix;
using dataio::CInspectorCtrl;

template <class T>
ts::ComPtr<T> make_by_prog_id(const char* prog_id, T*& control) {
  void* made = nullptr;
  EXPECT_EQ(ts::create_object(prog_id, ILWObject::iid, &made), S_OK);
  ts::ComPtr<ILWObject> object;
  object.Attach(static_cast<ILWObject*>(made));
  control = static_cast<T*>(object.Get());
  ts::ComPtr<T> held(control);
  return held;
}

// The cells a table shows; one text cell "(no value)" when it shows none.
CellMatrix cells(CGridCtrl* table) {
  if (auto m = dataio::cells_of_data_value(table->value())) return *m;
  CellMatrix none;
  none.at(0, 0) = dataio::Cell{0, 0, true, "(no value)"};
  return none;
}

class ConstantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = &reset_memory_grid_host();
    holder = make_by_prog_id(dataio::kConstantClass.prog_id, constant);
    ASSERT_NE(constant, nullptr);
  }
  void TearDown() override { reset_memory_grid_host(); }

  void type(int32_t row, int32_t column, const std::string& text) {
    ASSERT_TRUE(constant->BeginEdit(row, column));
    constant->editor()->Type(text);
    constant->HideEditor();
  }
  void set_clipboard(const std::string& text) {
    GridDataSource source;
    source.text = text;
    host->SetClipboard(source);
  }
  bool editor_visible() const { return constant->editor() != nullptr && constant->editor()->visible(); }
  // A press and release at the middle of a shown cell.
  void click_cell(int32_t row, int32_t column) {
    const int32_t left = constant->show_labels() ? constant->row_label_width() : 0;
    const int32_t top = constant->show_labels() ? constant->column_label_height() : 0;
    const int32_t x = left + constant->cell_width() * (column - constant->first_column()) + constant->cell_width() / 2;
    const int32_t y = top + constant->cell_height() * (row - constant->first_row()) + constant->cell_height() / 2;
    EXPECT_EQ(constant->OnWindowMessage(LWM_LBUTTONDOWN, MK_LBUTTON, x, y), S_OK);
    EXPECT_EQ(constant->OnWindowMessage(LWM_LBUTTONUP, 0, x, y), S_OK);
  }

  MemoryGridHost* host = nullptr;
  ts::ComPtr<CConstantCtrl> holder;
  CConstantCtrl* constant = nullptr;
};

TEST_F(ConstantTest, StartsAsOneRealZeroWithOneOutput) {
  EXPECT_EQ(cells(constant), CellMatrix());
  EXPECT_EQ(constant->visible_rows(), 1);
  EXPECT_EQ(constant->visible_columns(), 1);
  EXPECT_FALSE(constant->show_labels());
  int32_t inputs = -1, outputs = -1;
  ASSERT_EQ(constant->GetPortCounts(&inputs, &outputs), S_OK);
  EXPECT_EQ(inputs, 0);
  EXPECT_EQ(outputs, 1);
  int32_t style = 0;
  EXPECT_EQ(constant->GetStyle(&style), S_OK);
  EXPECT_EQ(style, 8);
}

TEST_F(ConstantTest, TypingOpensCommitsAndScrollsTheEditor) {
  type(4, 2, "7");
  ASSERT_EQ(cells(constant).rows(), 5);
  ASSERT_EQ(cells(constant).columns(), 3);
  EXPECT_EQ(cells(constant).at(4, 2).re, 7);
  EXPECT_FALSE(editor_visible());
  // Reopening scrolls the shown window (1 x 1) to the cell and loads its text; an unchanged
  // editor commits nothing.
  ASSERT_TRUE(constant->BeginEdit(4, 2));
  EXPECT_EQ(constant->first_row(), 4);
  EXPECT_EQ(constant->first_column(), 2);
  EXPECT_EQ(constant->editor()->text(), "7");
  EXPECT_FALSE(constant->EndEdit(*constant->editor()));
  type(0, 0, "2+3i");
  EXPECT_TRUE(cells(constant).is_complex());
  type(1, 0, "\"12\"");
  EXPECT_TRUE(cells(constant).at(1, 0).is_text);
  EXPECT_EQ(cells(constant).at(1, 0).text, "12");
  constant->EndUIActivation();
  EXPECT_EQ(constant->editor(), nullptr);
}

TEST_F(ConstantTest, TurningComplexMeasuresTheCellsUnlessTheUserSizedThem) {
  const int32_t real_width = constant->cell_width();
  type(0, 0, "2+3i");
  EXPECT_GE(constant->cell_width(), real_width);
  // The control follows its cells.
  LWSize extent{};
  ASSERT_EQ(constant->GetExtent(&extent), S_OK);
  EXPECT_GE(extent.cx, constant->cell_width());
  // Cells the user sized stay as they are.
  CConstantCtrl* sized = nullptr;
  auto held = make_by_prog_id(dataio::kConstantClass.prog_id, sized);
  ASSERT_NE(sized, nullptr);
  ASSERT_EQ(sized->SetProperty("CellWidth", "40"), S_OK);
  ASSERT_TRUE(sized->BeginEdit(0, 0));
  sized->editor()->Type("1.2345678+9.87654321i");
  sized->HideEditor();
  ASSERT_TRUE(sized->value().IsComplex());
  std::string width;
  ASSERT_EQ(sized->GetProperty("CellWidth", &width), S_OK);
  EXPECT_EQ(width, "40");
}

TEST_F(ConstantTest, ValueAndImaginaryPartsAsTabText) {
  ASSERT_EQ(constant->SetProperty("Value", "1\t2\n3\t4"), S_OK);
  ASSERT_EQ(cells(constant).rows(), 2);
  std::string text;
  ASSERT_EQ(constant->GetProperty("IValue", &text), S_OK);
  EXPECT_EQ(text, "");
  // Imaginary parts of another size are refused and the value stays.
  EXPECT_EQ(constant->SetProperty("IValue", "1\t2"), DISP_E_TYPEMISMATCH);
  EXPECT_FALSE(cells(constant).is_complex());
  ASSERT_EQ(constant->SetProperty("IValue", "0\t-1\n0.5\t0"), S_OK);
  EXPECT_TRUE(cells(constant).is_complex());
  EXPECT_EQ(cells(constant).at(0, 1), (dataio::Cell{2, -1, false, {}}));
  ASSERT_EQ(constant->GetProperty("IValue", &text), S_OK);
  EXPECT_EQ(text, "0\t-1\r\n0.5\t0\r\n");
  ASSERT_EQ(constant->GetProperty("Value", &text), S_OK);
  EXPECT_EQ(text, "1\t2\r\n3\t4\r\n");
}

TEST_F(ConstantTest, InsertAndDeleteWorkOnTheEditorsCell) {
  std::optional<bool> answer = true;  // a row
  constant->set_dialog_runner([&](CCellRowColumnDlg& dialog) {
    if (!answer) return false;
    dialog.Press(*answer ? 218 : 219);
    return true;
  });
  type(1, 1, "5");  // 2 x 2
  ASSERT_TRUE(constant->BeginEdit(1, 1));
  EXPECT_TRUE(constant->RunComponentCommand(ID_TABLE_INSERT));
  EXPECT_EQ(cells(constant).rows(), 3);
  EXPECT_EQ(cells(constant).at(2, 1).re, 5);
  answer = false;  // a column
  ASSERT_TRUE(constant->BeginEdit(0, 0));
  constant->RunComponentCommand(ID_TABLE_DELETE);
  EXPECT_EQ(cells(constant).columns(), 1);
  EXPECT_EQ(cells(constant).at(2, 0).re, 5);
  answer.reset();  // cancelled
  ASSERT_TRUE(constant->BeginEdit(0, 0));
  const CellMatrix before = cells(constant);
  constant->RunComponentCommand(ID_TABLE_DELETE);
  EXPECT_EQ(cells(constant), before);
}

TEST_F(ConstantTest, CopyAndPasteOfTheWholeValue) {
  type(1, 1, "4");
  EXPECT_TRUE(constant->RunComponentCommand(ID_TABLE_COPY_ALL));
  EXPECT_EQ(host->clipboard.text, "0\t0\n0\t4");
  EXPECT_EQ(host->clipboard.format, "Tessary Table Component Format");
  set_clipboard("1\t2\n3\tx\n");
  EXPECT_TRUE(constant->RunComponentCommand(ID_TABLE_PASTE_ALL));
  ASSERT_EQ(cells(constant).rows(), 2);
  EXPECT_EQ(cells(constant).at(1, 0).re, 3);
  EXPECT_EQ(cells(constant).at(1, 1).text, "x");
  EXPECT_TRUE(host->messages.empty());
  // Text that is not a table: the message, the value unchanged.
  const CellMatrix before = cells(constant);
  set_clipboard("  \n");
  EXPECT_FALSE(constant->Paste());
  EXPECT_EQ(cells(constant), before);
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(host->messages[0], Msg("TablePasteFailed"));
}

TEST_F(ConstantTest, ImportReadsTheChosenFileAndAFailedReadKeepsTheValue) {
  // Choosing a file records its type as the settings' default: a registry of the test's own.
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  fileio_test::TempFolder folder;
  ASSERT_EQ(folder.python("import sys, numpy as np\n"
                          "np.savetxt(sys.argv[1] + '/in.csv', np.array([[1.5, -2], [3, 4e6]]), delimiter=',')\n"),
            0);
  std::string chosen;
  const auto site = file_dialog_site(chosen);
  ASSERT_EQ(constant->SetContainerSite(site.Get()), S_OK);
  // Cancelled: nothing changes.
  const CellMatrix before = cells(constant);
  constant->Import();
  EXPECT_EQ(cells(constant), before);
  chosen = folder.file("in.csv");
  constant->Import();
  ASSERT_EQ(cells(constant).rows(), 2);
  ASSERT_EQ(cells(constant).columns(), 2);
  EXPECT_EQ(cells(constant).at(0, 1).re, -2);
  EXPECT_EQ(cells(constant).at(1, 1).re, 4e6);
  // The shown window follows the data, up to 10 each way.
  EXPECT_EQ(constant->visible_rows(), 2);
  EXPECT_EQ(constant->visible_columns(), 2);
  EXPECT_TRUE(host->messages.empty());
  // A missing file: its message, the value kept.
  const CellMatrix imported = cells(constant);
  chosen = folder.file("gone.csv");
  constant->Import();
  EXPECT_EQ(cells(constant), imported);
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_NE(host->messages[0].find("gone.csv"), std::string::npos) << host->messages[0];
  constant->SetContainerSite(nullptr);
}

TEST_F(ConstantTest, CommandInterfaceMapsTheEditCommands) {
  ts::ComPtr<dataio::ILWOleCommandTarget> target;
  ASSERT_EQ(constant->QueryInterface(dataio::ILWOleCommandTarget::iid, reinterpret_cast<void**>(&target)), S_OK);
  // Copy with the editor hidden and no selection is disabled.
  EXPECT_EQ(target->Exec(nullptr, dataio::OLECMDID_COPY, 0), dataio::OLECMDERR_E_DISABLED);
  EXPECT_EQ(target->Exec(nullptr, dataio::OLECMDID_COPY, dataio::OLECMDEXECOPT_SHOWHELP), dataio::OLECMDERR_E_DISABLED);
  EXPECT_EQ(target->Exec(nullptr, 99, 0), dataio::OLECMDERR_E_NOTSUPPORTED);
  EXPECT_EQ(target->Exec(nullptr, dataio::OLECMDID_SELECTALL, 0), dataio::OLECMDERR_E_NOTSUPPORTED);
  EXPECT_EQ(target->QueryStatus(nullptr, 1, nullptr, nullptr, 0), E_POINTER);

  dataio::LWOleCmd cmds[] = {{dataio::OLECMDID_CUT, 9}, {dataio::OLECMDID_COPY, 9}, {dataio::OLECMDID_PASTE, 9},
                             {dataio::OLECMDID_SELECTALL, 9}, {dataio::OLECMDID_CLEARSELECTION, 9}};
  ASSERT_EQ(target->QueryStatus(nullptr, 5, cmds, nullptr, 0), S_OK);
  const uint32_t on = dataio::OLECMDF_SUPPORTED | dataio::OLECMDF_ENABLED;
  EXPECT_EQ(cmds[0].cmdf, dataio::OLECMDF_SUPPORTED);
  EXPECT_EQ(cmds[1].cmdf, dataio::OLECMDF_SUPPORTED);
  EXPECT_EQ(cmds[2].cmdf, dataio::OLECMDF_SUPPORTED);  // empty clipboard
  EXPECT_EQ(cmds[3].cmdf, 0u);
  EXPECT_EQ(cmds[4].cmdf, on);
  // The status text of the last supported command, cut to its end.
  std::u16string status;
  ASSERT_EQ(target->QueryStatus(nullptr, 2, cmds, &status, 10), S_OK);
  EXPECT_EQ(status, u"clipboard");

  // With a selection, copy runs and copies the selected cell.
  type(0, 0, "42");
  ASSERT_EQ(constant->DoVerb(LWVERB_UIACTIVATE), S_OK);
  click_cell(0, 0);
  constant->HideEditor();
  EXPECT_EQ(target->Exec(nullptr, dataio::OLECMDID_COPY, 0), S_OK);
  EXPECT_EQ(host->clipboard.text, "42");
  // Paste through the interface, while the editor is hidden, replaces the value.
  set_clipboard("1\t2");
  EXPECT_EQ(target->Exec(nullptr, dataio::OLECMDID_PASTE, 0), S_OK);
  EXPECT_EQ(cells(constant).columns(), 2);
  // A group other than the standard one knows no command.
  const GUID other = ts::make_guid("00000000-0000-0000-0000-000000000001");
  EXPECT_EQ(target->Exec(&other, dataio::OLECMDID_PASTE, 0), dataio::OLECMDERR_E_NOTSUPPORTED);
}

TEST_F(ConstantTest, StateSurvivesItsStreamAndDamagedDataKeepsTheValue) {
  type(2, 1, "1 1/2");
  type(0, 1, "abc");
  ASSERT_EQ(constant->SetProperty("Continuous", "1"), S_OK);
  ASSERT_EQ(constant->SetProperty("Height", "4"), S_OK);
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
  ASSERT_EQ(constant->Save(stream.Get(), 1), S_OK);
  const auto bytes = ts::stream_bytes(stream.Get());

  CConstantCtrl* copy = nullptr;
  auto held = make_by_prog_id(dataio::kConstantClass.prog_id, copy);
  ASSERT_NE(copy, nullptr);
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(bytes, &in), S_OK);
  ASSERT_EQ(copy->Load(in.Get()), S_OK);
  EXPECT_EQ(cells(copy), cells(constant));
  EXPECT_EQ(cells(copy).at(2, 1).re, 1.5);
  EXPECT_TRUE(copy->continuous());
  EXPECT_EQ(copy->visible_rows(), 4);
  int32_t style = 0;
  copy->GetStyle(&style);
  EXPECT_EQ(style, 8);

  // A damaged stored value is not taken.
  CPropExchange px(false);
  ASSERT_TRUE(CPropExchange::Load(std::span(bytes).subspan(4), px));
  CPropExchange saving(false, px.GetVersion());
  for (auto [name, value] : px.properties()) {
    if (name == "lwData") value = "3 3 0\nn1\n";
    saving.PX_String(name.c_str(), value);
  }
  CPropExchange loading(true);
  ASSERT_TRUE(CPropExchange::Load(saving.Save(), loading));
  CConstantCtrl* third = nullptr;
  auto held3 = make_by_prog_id(dataio::kConstantClass.prog_id, third);
  ASSERT_NE(third, nullptr);
  third->DoPropExchange(loading);
  EXPECT_EQ(cells(third), CellMatrix());
  EXPECT_TRUE(third->continuous());
}

TEST_F(ConstantTest, KeysReachTheEditorAndTheEditCommands) {
  ASSERT_EQ(constant->DoVerb(LWVERB_UIACTIVATE), S_OK);
  type(0, 0, "5");
  click_cell(0, 0);
  ASSERT_TRUE(editor_visible());  // active: the release opened the editor
  constant->HideEditor();
  // Ctrl+C copies the selected cell; Ctrl+V pastes once and cuts nothing.
  EXPECT_EQ(constant->OnWindowMessage(LWM_KEYDOWN, VK_C | kGridCtrl, 0, 0), S_OK);
  EXPECT_EQ(host->clipboard.text, "5");
  set_clipboard("1\t2\t3");
  EXPECT_EQ(constant->OnWindowMessage(LWM_KEYDOWN, VK_V | kGridCtrl, 0, 0), S_OK);
  EXPECT_EQ(cells(constant).columns(), 3);
  EXPECT_EQ(host->clipboard.text, "1\t2\t3");
  // An arrow goes to the shown editor: Down commits the cell and opens the one below.
  ASSERT_TRUE(constant->BeginEdit(0, 1));
  constant->editor()->Type("7");
  EXPECT_EQ(constant->OnWindowMessage(LWM_KEYDOWN, VK_DOWN, 0, 0), S_OK);
  EXPECT_EQ(cells(constant).at(0, 1).re, 7);
  ASSERT_TRUE(editor_visible());
  EXPECT_EQ(constant->editor()->row(), 1);
  EXPECT_EQ(constant->editor()->column(), 1);
  // Leaving activation commits the editor and deletes it.
  constant->editor()->Type("9");
  ASSERT_EQ(constant->DoVerb(LWVERB_HIDE), S_OK);
  EXPECT_EQ(constant->editor(), nullptr);
  EXPECT_EQ(cells(constant).at(1, 1).re, 9);
}

TEST_F(ConstantTest, AClickOpensTheEditorOnTheCellAndTheNextCommitsIt) {
  ASSERT_EQ(constant->SetProperty("Width", "3"), S_OK);
  ASSERT_EQ(constant->DoVerb(LWVERB_UIACTIVATE), S_OK);
  click_cell(0, 1);
  ASSERT_TRUE(editor_visible());
  EXPECT_EQ(constant->editor()->column(), 1);
  constant->editor()->Type("8");
  const int32_t x = constant->cell_width() * 2 + 2;
  EXPECT_EQ(constant->OnWindowMessage(LWM_LBUTTONDOWN, MK_LBUTTON, x, 2), S_OK);
  EXPECT_FALSE(editor_visible());
  ASSERT_EQ(cells(constant).columns(), 2);
  EXPECT_EQ(cells(constant).at(0, 1).re, 8);
  EXPECT_EQ(constant->OnWindowMessage(LWM_LBUTTONUP, 0, x, 2), S_OK);
  // Index labels shift the cells.
  ASSERT_EQ(constant->SetProperty("ShowIndexLabels", "1"), S_OK);
  const int32_t middle_y = constant->column_label_height() + constant->cell_height() / 2;
  auto x_of = [&](int32_t c) { return constant->row_label_width() + c * constant->cell_width() + constant->cell_width() / 2; };
  int32_t row = -1, column = -1;
  EXPECT_EQ(constant->HitTest(2, middle_y, row, column), HIT_ROW_LABEL);
  EXPECT_EQ(constant->HitTest(x_of(1), middle_y, row, column), HIT_CELL);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(constant->HitTest(x_of(2), middle_y, row, column), HIT_BEYOND_DATA);
  EXPECT_EQ(column, 2);
}

TEST(ConstantSteps, EnabledOnlyWithItsOutputAndAFailedCopyStopsTheRun) {
  FakeSite site;
  {
    // Without the data classes registered no copy can be made.
    ts::testing::ScopedHome empty;
    auto constant = ts::make_com<CConstantCtrl>();
    ASSERT_EQ(constant->SetExecContainer(&site), S_OK);
    EXPECT_EQ(constant->IsStepEnabled(), S_FALSE);  // output not connected
    EXPECT_EQ(constant->Step(5), S_OK);
    EXPECT_EQ(site.log, "fatal:" + dataio::resource_string(dataio::kStrCloneFailed) + ";request:2;");
    constant->SetExecContainer(nullptr);
  }
}

class RecordingCanvas final : public ILWCanvas {
 public:
  void FillRect(const LWRect&, uint32_t) override {}
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char* text, uint32_t) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST_F(ConstantTest, FaceDrawsTheShownCellsAndLabels) {
  type(0, 0, "1");
  type(1, 1, "abc");
  ASSERT_EQ(constant->SetProperty("Height", "2"), S_OK);
  ASSERT_EQ(constant->SetProperty("Width", "2"), S_OK);
  RecordingCanvas canvas;
  const LWRect bounds{0, 0, 400, 200};
  ASSERT_EQ(constant->Draw(&canvas, &bounds), S_OK);
  auto drew = [&](const std::string& text) {
    return std::find(canvas.texts.begin(), canvas.texts.end(), text) != canvas.texts.end();
  };
  EXPECT_TRUE(drew("1"));
  EXPECT_TRUE(drew("\"abc\""));
  EXPECT_FALSE(drew("5"));
  // Labels count from the origin.
  ASSERT_EQ(constant->SetProperty("ShowIndexLabels", "1"), S_OK);
  ASSERT_EQ(constant->SetProperty("Origin", "4"), S_OK);
  canvas.texts.clear();
  ASSERT_EQ(constant->Draw(&canvas, &bounds), S_OK);
  EXPECT_TRUE(drew("4"));
  EXPECT_TRUE(drew("5"));
}

// The worksheet adapter, by its ProgID, over a component.
class InWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    gc = ts::testing::test_collector();
    ASSERT_NE(gc, nullptr);
    CLSID tsx{};
    ASSERT_EQ(CLSIDFromProgID(u"TsxComponent.TsxComponent11", &tsx), S_OK);
    ASSERT_EQ(CoCreateInstance(tsx, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent2::iid,
                               reinterpret_cast<void**>(&adapter)),
              S_OK);
    ctx = {gc, &engine};
  }
  void TearDown() override {
    if (adapter) adapter->Initialize(nullptr);
  }
  ItsAllocator* gc = nullptr;
  ts::ComPtr<ITsxComponent2> adapter;
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{};
};

TEST_F(InWorksheet, AConstantFeedsTheWorksheetItsMatrixEveryTime) {
  CConstantCtrl* constant = nullptr;
  auto held = make_by_prog_id(dataio::kConstantClass.prog_id, constant);
  ASSERT_NE(constant, nullptr);
  ASSERT_TRUE(constant->BeginEdit(2, 1));
  constant->editor()->Type("7");
  constant->HideEditor();
  ASSERT_TRUE(constant->BeginEdit(0, 0));
  constant->editor()->Type("1+2i");
  constant->HideEditor();
  ASSERT_EQ(adapter->Initialize(static_cast<ILWObject*>(constant)), S_OK);
  for (int run = 0; run < 2; ++run) {
    sAnyval* out = nullptr;
    ASSERT_EQ(adapter->Eval(&ctx, 0, nullptr, &out), S_OK);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->type, Mat);
    const auto* m = reinterpret_cast<const sMatrix*>(out);
    ASSERT_EQ(m->data.dims[0], 3);
    ASSERT_EQ(m->data.dims[1], 2);
    EXPECT_EQ(ts::testing::real_at(m, 2, 1), 7);
    EXPECT_EQ(ts::testing::real_at(m, 0, 0), 1);
    ASSERT_NE(m->data.ivp, nullptr);
    EXPECT_EQ(m->data.ivp[0], 2);
  }
}

TEST_F(InWorksheet, AnInspectorShowsTheWorksheetValue) {
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  int32_t inputs = -1, outputs = -1;
  ASSERT_EQ(inspector->GetPortCounts(&inputs, &outputs), S_OK);
  EXPECT_EQ(inputs, 1);
  ASSERT_EQ(adapter->Initialize(static_cast<ILWObject*>(inspector)), S_OK);
  sAnyval* in[1] = {reinterpret_cast<sAnyval*>(ts::testing::make_matrix(gc, 2, 3, {1, 2, 3, 4, 5, 6}))};
  ASSERT_NE(in[0], nullptr);
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  const CellMatrix shown = cells(inspector);
  ASSERT_EQ(shown.rows(), 2);
  ASSERT_EQ(shown.columns(), 3);
  EXPECT_EQ(shown.at(0, 2).re, 3);
  EXPECT_EQ(shown.at(1, 0).re, 4);
  EXPECT_FALSE(shown.is_complex());

  // Written to a comma-separated file numpy reads back; a folder that does not exist is
  // reported.
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  fileio_test::TempFolder folder;
  std::string chosen = folder.file("out.csv");
  const auto site = file_dialog_site(chosen);
  ASSERT_EQ(inspector->SetContainerSite(site.Get()), S_OK);
  std::vector<std::string>& messages = reset_memory_grid_host().messages;
  EXPECT_TRUE(inspector->RunComponentCommand(ID_OUTPUT_WRITE));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(folder.python("import sys, numpy as np\n"
                          "a = np.loadtxt(sys.argv[1] + '/out.csv', delimiter=',', ndmin=2)\n"
                          "sys.exit(0 if np.array_equal(a, [[1, 2, 3], [4, 5, 6]]) else 1)\n"),
            0);
  chosen = folder.file("no-such-folder/out.csv");
  inspector->RunComponentCommand(ID_OUTPUT_WRITE);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("out.csv"), std::string::npos) << messages[0];
  inspector->SetContainerSite(nullptr);
}

TEST_F(InWorksheet, AnInspectorWithAnOutputPassesTheValueOn) {
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  ASSERT_EQ(inspector->SetProperty("Outputs", "1"), S_OK);
  ASSERT_EQ(adapter->Initialize(static_cast<ILWObject*>(inspector)), S_OK);
  sAnyval* in[1] = {reinterpret_cast<sAnyval*>(ts::testing::make_matrix(gc, 2, 2, {1, 2, 3, 4}, {0, 0, 0, -1}))};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Mat);
  const auto* m = reinterpret_cast<const sMatrix*>(out);
  EXPECT_EQ(ts::testing::real_at(m, 1, 0), 3);
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.ivp[3], -1);
  EXPECT_TRUE(cells(inspector).is_complex());
}

TEST_F(InWorksheet, AnInspectorAccumulatesBlocksAcrossEvaluations) {
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  for (const auto& [name, value] : {std::pair{"Accumulate", "1"}, {"AccumulateRows", "2"}, {"AccumulateCols", "3"}})
    ASSERT_EQ(inspector->SetProperty(name, value), S_OK) << name;
  ASSERT_EQ(adapter->Initialize(static_cast<ILWObject*>(inspector)), S_OK);
  for (int k = 0; k < 3; ++k) {
    sAnyval* in[1] = {reinterpret_cast<sAnyval*>(ts::testing::make_matrix(gc, 1, 2, {2.0 * k + 1, 2.0 * k + 2}))};
    sAnyval* out = nullptr;
    ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
    if (k < 2) EXPECT_EQ(inspector->accumulator().filled(), 2 * (k + 1));
  }
  const CellMatrix shown = cells(inspector);
  ASSERT_EQ(shown.rows(), 2);
  ASSERT_EQ(shown.columns(), 3);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(shown.at(r, c).re, 3 * r + c + 1) << r << "," << c;
}

TEST_F(InWorksheet, AnInspectorWithAnEmptyBlockSizeShowsNothing) {
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  for (const auto& [name, value] : {std::pair{"Accumulate", "1"}, {"AccumulateRows", "0"}, {"AccumulateCols", "3"}})
    ASSERT_EQ(inspector->SetProperty(name, value), S_OK) << name;
  ASSERT_EQ(adapter->Initialize(static_cast<ILWObject*>(inspector)), S_OK);
  for (int k = 0; k < 4; ++k) {
    sAnyval* in[1] = {reinterpret_cast<sAnyval*>(ts::testing::make_matrix(gc, 1, 2, {1, 2}))};
    sAnyval* out = nullptr;
    ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  }
  // Still the empty value it started with.
  EXPECT_FALSE(inspector->accumulator().holds_block());
  EXPECT_EQ(cells(inspector), CellMatrix());
}

TEST(Inspector, PortsFollowTheirPropertiesAndSettingsSurviveTheStream) {
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  struct Case {
    const char* name;
    const char* value;
    int32_t inputs, outputs;
  } cases[] = {{"Outputs", "5", 1, 1}, {"Outputs", "0", 1, 0}, {"Outputs", "1", 1, 1}, {"Inputs", "3", 1, 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(inspector->SetProperty(c.name, c.value), S_OK);
    int32_t inputs = -1, outputs = -1;
    inspector->GetPortCounts(&inputs, &outputs);
    EXPECT_EQ(inputs, c.inputs) << c.name << "=" << c.value;
    EXPECT_EQ(outputs, c.outputs) << c.name << "=" << c.value;
  }
  std::string text;
  ASSERT_EQ(inspector->GetProperty("Inputs", &text), S_OK);
  EXPECT_EQ(text, "1");
  ASSERT_EQ(inspector->SetProperty("AccumulateRowFirst", "0"), S_OK);
  ASSERT_EQ(inspector->SetProperty("AccumulateRows", "4"), S_OK);
  ASSERT_EQ(inspector->SetProperty("Accumulate", "1"), S_OK);
  EXPECT_EQ(inspector->SetProperty("AccumulateCols", "-1"), DISP_E_TYPEMISMATCH);

  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
  ASSERT_EQ(inspector->Save(stream.Get(), 1), S_OK);
  CInspectorCtrl* copy = nullptr;
  auto held2 = make_by_prog_id(dataio::kInspectorClass.prog_id, copy);
  ASSERT_NE(copy, nullptr);
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(ts::stream_bytes(stream.Get()), &in), S_OK);
  ASSERT_EQ(copy->Load(in.Get()), S_OK);
  EXPECT_TRUE(copy->accumulating());
  EXPECT_FALSE(copy->accumulate_settings().row_first);
  EXPECT_EQ(copy->accumulate_settings().rows, 4);
  EXPECT_EQ(copy->accumulate_settings().columns, 2);
}

TEST(Inspector, OutputIsAddedAndRemovedWhileNotPaused) {
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  // Without an execution container the component counts as paused.
  EXPECT_FALSE(inspector->RunComponentCommand(ID_OUTPUT_ADD));
  FakeSite site;
  ASSERT_EQ(inspector->SetExecContainer(&site), S_OK);
  struct Step {
    uint32_t command;
    bool runs;
    int32_t outputs;
  } steps[] = {{ID_OUTPUT_REMOVE, false, 0}, {ID_OUTPUT_ADD, true, 1},
               {ID_OUTPUT_ADD, false, 1}, {ID_OUTPUT_REMOVE, true, 0}};
  for (const auto& step : steps) {
    EXPECT_EQ(inspector->RunComponentCommand(step.command), step.runs) << step.command;
    int32_t inputs = -1, outputs = -1;
    inspector->GetPortCounts(&inputs, &outputs);
    EXPECT_EQ(outputs, step.outputs) << step.command;
  }
  inspector->SetExecContainer(nullptr);
}

// The titles and field properties of the pages an inspector offers in its container's sheet.
std::vector<std::pair<std::string, std::vector<std::string>>> offered_pages(CInspectorCtrl* inspector) {
  std::vector<LWPageInfo> pages;
  EXPECT_EQ(inspector->AddPages(
                [](const LWPageInfo& page, void* data) {
                  static_cast<std::vector<LWPageInfo>*>(data)->push_back(page);
                  return true;
                },
                &pages),
            S_OK);
  inspector->ReleasePages();
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const LWPageInfo& page : pages) {
    out.push_back({page.title, {}});
    for (const LWPageField& f : page.fields) out.back().second.push_back(f.property);
  }
  return out;
}

TEST(InspectorPages, DisplayAndAccumulatePagesInEveryHost) {
  const std::vector<std::string> display = {"ShowIndexLabels",      "NumFormat.dspprecision", "NumFormat.threshold",
                                            "NumFormat.zerotol",    "NumFormat.complextol",   "NumFormat.trailzero",
                                            "DisplayRadix",         "Font"};
  const std::vector<std::string> block = {"AccumulateRows", "AccumulateCols", "AccumulateRowFirst"};
  std::vector<std::string> whole = block;
  whole.insert(whole.begin(), "Accumulate");
  struct Case {
    const char* name;
    CLSID host;
    bool accumulating;
    std::vector<std::string> accumulate_fields;
  } cases[] = {
      // Inside the worksheet accumulation cannot be switched on; a block set elsewhere stays editable.
      {"worksheet", CLSID_TsryContainer, false, {}},
      {"worksheet, accumulating", CLSID_TsryContainer, true, block},
      {"data flow", CLSID_LinkweaverContainer, false, whole},
  };
  for (const Case& c : cases) {
    FakeSite site;
    site.host_class = c.host;
    CInspectorCtrl* inspector = nullptr;
    auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
    ASSERT_NE(inspector, nullptr);
    inspector->SetContainerSite(&site);
    inspector->accumulate_settings().accumulate = c.accumulating;
    const auto pages = offered_pages(inspector);
    ASSERT_EQ(pages.size(), 2u) << c.name;
    EXPECT_EQ(pages[0].first, "Display") << c.name;
    EXPECT_EQ(pages[0].second, display) << c.name;
    EXPECT_EQ(pages[1].first, "Accumulate") << c.name;
    EXPECT_EQ(pages[1].second, c.accumulate_fields) << c.name;
    inspector->SetContainerSite(nullptr);
  }
  // The registered page class still answers its field-less page.
  void* made = nullptr;
  ASSERT_EQ(ts::create_object(dataio::kInspectorPropPageClass.prog_id, dataio::ILWPageDescription::iid, &made), S_OK);
  ts::ComPtr<dataio::ILWPageDescription> page;
  page.Attach(static_cast<dataio::ILWPageDescription*>(made));
  LWPageInfo info;
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(info.title, "General");
  EXPECT_TRUE(info.fields.empty());
}

// Sets a field of the sheet by its property name.
void set_sheet_field(PropertySheetModel& sheet, const std::string& property, const std::string& value) {
  for (size_t p = 0; p < sheet.pages().size(); ++p)
    for (size_t f = 0; f < sheet.pages()[p].fields.size(); ++f)
      if (sheet.pages()[p].fields[f].property == property) return sheet.set_value(p, f, value);
  ADD_FAILURE() << "no field " << property;
}

std::string sheet_field(PropertySheetModel& sheet, const std::string& property) {
  for (size_t p = 0; p < sheet.pages().size(); ++p)
    for (size_t f = 0; f < sheet.pages()[p].fields.size(); ++f)
      if (sheet.pages()[p].fields[f].property == property) return sheet.value(p, f);
  return "(none)";
}

TEST(InspectorPages, SheetValuesReachTheInspectorAndAccumulationSurvivesTheStream) {
  FakeSite site;  // outlives the inspector, which keeps it
  site.host_class = CLSID_LinkweaverContainer;
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  inspector->SetContainerSite(&site);
  {
    PropertySheetModel sheet({ts::ComPtr<IUnknown>(static_cast<ILWObject*>(inspector))});
    ASSERT_TRUE(sheet.load());
    EXPECT_EQ(sheet_field(sheet, "DisplayRadix"), "0");
    EXPECT_EQ(sheet_field(sheet, "Accumulate"), "0");
    set_sheet_field(sheet, "NumFormat.dspprecision", "7");
    set_sheet_field(sheet, "DisplayRadix", "2");
    set_sheet_field(sheet, "Accumulate", "1");
    set_sheet_field(sheet, "AccumulateRows", "3");
    set_sheet_field(sheet, "AccumulateCols", "2");
    set_sheet_field(sheet, "AccumulateRowFirst", "0");
    ASSERT_TRUE(sheet.apply());
  }
  // The pages' own apply keeps what the sheet set by name; accumulating gives the output port.
  EXPECT_EQ(inspector->NumFormat.dspprecision, 7u);
  EXPECT_EQ(inspector->NumFormat.radix, 'O');
  EXPECT_TRUE(inspector->accumulating());
  EXPECT_EQ(inspector->accumulate_settings().rows, 3);
  EXPECT_EQ(inspector->accumulate_settings().columns, 2);
  EXPECT_FALSE(inspector->accumulate_settings().row_first);
  int32_t inputs = 0, outputs = 0;
  inspector->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 1);
  {
    // A value the range check refuses leaves the sheet modified and the inspector unchanged.
    PropertySheetModel sheet({ts::ComPtr<IUnknown>(static_cast<ILWObject*>(inspector))});
    ASSERT_TRUE(sheet.load());
    set_sheet_field(sheet, "DisplayRadix", "4");
    EXPECT_FALSE(sheet.apply());
    EXPECT_EQ(inspector->NumFormat.radix, 'O');
  }

  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
  ASSERT_EQ(inspector->Save(stream.Get(), 1), S_OK);
  CInspectorCtrl* copy = nullptr;
  auto held2 = make_by_prog_id(dataio::kInspectorClass.prog_id, copy);
  ASSERT_NE(copy, nullptr);
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(ts::stream_bytes(stream.Get()), &in), S_OK);
  ASSERT_EQ(copy->Load(in.Get()), S_OK);
  copy->SetContainerSite(&site);
  PropertySheetModel reopened({ts::ComPtr<IUnknown>(static_cast<ILWObject*>(copy))});
  ASSERT_TRUE(reopened.load());
  EXPECT_EQ(sheet_field(reopened, "Accumulate"), "1");
  EXPECT_EQ(sheet_field(reopened, "AccumulateRows"), "3");
  EXPECT_EQ(sheet_field(reopened, "AccumulateCols"), "2");
  EXPECT_EQ(sheet_field(reopened, "AccumulateRowFirst"), "0");
  copy->SetContainerSite(nullptr);
  inspector->SetContainerSite(nullptr);
}

TEST(InspectorPages, ThePageModelsTurnTheOutputOnAndOffAndChangeTheRadix) {
  FakeSite site;  // outlives the inspector, which keeps it
  site.host_class = CLSID_LinkweaverContainer;
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  inspector->SetContainerSite(&site);
  int32_t inputs = 0, outputs = 0;
  CAccumulatePage on;
  ASSERT_TRUE(on.OnPropInit(inspector));
  EXPECT_TRUE(on.accumulate_enabled());
  on.accumulate = true;  // the proposed block is the shown one
  on.OnPropApply(inspector);
  EXPECT_TRUE(inspector->accumulating());
  EXPECT_EQ(inspector->accumulate_settings().rows, inspector->visible_rows());
  EXPECT_EQ(inspector->accumulate_settings().columns, inspector->visible_columns());
  inspector->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 1);
  CAccumulatePage off;
  ASSERT_TRUE(off.OnPropInit(inspector));
  off.accumulate = false;
  off.OnPropApply(inspector);
  inspector->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 0);
  // Inside the worksheet the check box cannot switch accumulation on.
  site.host_class = CLSID_TsryContainer;
  CAccumulatePage inside;
  ASSERT_TRUE(inside.OnPropInit(inspector));
  EXPECT_FALSE(inside.accumulate_enabled());
  inside.accumulate = true;
  inside.OnPropApply(inspector);
  EXPECT_FALSE(inspector->accumulating());
  // The inspector's radix list is not locked: Octal writes "O"; the font keeps the cell size.
  CDisplayPage display;
  ASSERT_TRUE(display.OnPropInit(inspector));
  EXPECT_FALSE(display.radix_locked);
  const int32_t width = inspector->cell_width(), height = inspector->cell_height();
  display.radix_index = 2;
  GridFont big = inspector->main_font();
  big.height *= 3;
  display.ChooseFont(big);
  display.OnPropApply(inspector);
  EXPECT_EQ(inspector->NumFormat.radix, 'O');
  EXPECT_EQ(inspector->cell_width(), width);
  EXPECT_EQ(inspector->cell_height(), height);
  inspector->SetContainerSite(nullptr);
}

// A site whose window offers the tables' own property sheet: it records the caption and the
// pages it was asked to show, and answers as the user would (OK with one edit, or Cancel).
class SheetSite final : public ILWContainer, public ITablePropertySheet {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid == IUnknown::iid || riid == ILWContainer::iid) *out = static_cast<ILWContainer*>(this);
    else if (riid == ITablePropertySheet::iid && offers_sheet) *out = static_cast<ITablePropertySheet*>(this);
    return *out != nullptr ? S_OK : E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetApp(ILWApp**) override { return E_FAIL; }
  HRESULT GetVersion(int32_t* v) override {
    *v = 100;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID_LinkweaverContainer;
    return S_OK;
  }
  HRESULT ShowTableProperties(IUnknown* control, const char* caption) override {
    ++shown;
    this->caption = caption;
    PropertySheetModel sheet({ts::ComPtr<IUnknown>(control)});
    if (!sheet.load()) return E_NOINTERFACE;
    titles.clear();
    for (const LWPageInfo& page : sheet.pages()) titles.push_back(page.title);
    if (!accept) return S_FALSE;
    for (size_t p = 0; p < sheet.pages().size(); ++p)
      for (size_t f = 0; f < sheet.pages()[p].fields.size(); ++f)
        if (sheet.pages()[p].fields[f].property == "NumFormat.dspprecision") sheet.set_value(p, f, "7");
    return sheet.apply() ? S_OK : E_FAIL;
  }

  bool offers_sheet = true;
  bool accept = true;
  int shown = 0;
  std::string caption;
  std::vector<std::string> titles;
};

TEST(InspectorPages, ThePropertiesCommandOpensItsOwnSheet) {
  SheetSite site;  // outlives the inspector, which keeps it
  CInspectorCtrl* inspector = nullptr;
  auto held = make_by_prog_id(dataio::kInspectorClass.prog_id, inspector);
  ASSERT_NE(inspector, nullptr);
  inspector->SetContainerSite(&site);
  // The command is on the menu and always enabled.
  LWMenu menu;
  ASSERT_EQ(inspector->QueryContextMenu(&menu, 0, 1000, 2000, 0), S_OK);
  const auto& ids = inspector->command_table();
  const auto at = std::find(ids.begin(), ids.end(), uint32_t{ID_GRID_PROPERTIES});
  ASSERT_NE(at, ids.end());
  EXPECT_TRUE(inspector->CommandOn(ID_GRID_PROPERTIES));
  const uint32_t before = inspector->NumFormat.dspprecision;
  ASSERT_NE(before, 7u);
  LWCommandInfo properties;
  properties.command = static_cast<uint32_t>(at - ids.begin());

  struct Case {
    const char* name;
    bool offers, accept;
    int shown;
    uint32_t precision;
  } cases[] = {
      {"cancelled", true, false, 1, before},
      {"no window to show it", false, true, 0, before},
      {"accepted", true, true, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    site.offers_sheet = c.offers;
    site.accept = c.accept;
    site.shown = 0;
    ASSERT_EQ(inspector->InvokeCommand(&properties), S_OK);
    EXPECT_EQ(site.shown, c.shown);
    EXPECT_EQ(inspector->NumFormat.dspprecision, c.precision);
    if (c.shown == 0) continue;
    EXPECT_EQ(site.caption, "Properties");
    EXPECT_EQ(site.titles, (std::vector<std::string>{"Display", "Accumulate"}));
  }
  inspector->SetContainerSite(nullptr);
}

// The other tables open the same sheet: the constant and the input table by the Properties
// command, the output table by its own display command; each shows its display page alone.
TEST(TablePages, EachTablesPropertiesCommandOpensItsOwnSheet) {
  struct Case {
    const char* prog_id;
    uint32_t command;
    const char* precision;  // the display page's precision field; none on the output table's page
  } cases[] = {
      {dataio::kConstantClass.prog_id, ID_GRID_PROPERTIES, "NumFormat.dspprecision"},
      {kInputTableClass.prog_id, ID_GRID_PROPERTIES, "NumFormat.dspprecision"},
      {kOutputTableClass.prog_id, ID_OUTPUT_DISPLAY, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prog_id);
    SheetSite site;  // outlives the table, which keeps it
    CGridCtrl* table = nullptr;
    auto held = make_by_prog_id(c.prog_id, table);
    ASSERT_NE(table, nullptr);
    table->SetContainerSite(&site);
    LWMenu menu;
    ASSERT_EQ(table->QueryContextMenu(&menu, 0, 1000, 2000, 0), S_OK);
    const auto& ids = table->command_table();
    const auto at = std::find(ids.begin(), ids.end(), c.command);
    ASSERT_NE(at, ids.end());
    LWCommandInfo properties;
    properties.command = static_cast<uint32_t>(at - ids.begin());
    const uint32_t before = table->NumFormat.dspprecision;
    ASSERT_NE(before, 7u);
    for (bool accept : {false, true}) {
      SCOPED_TRACE(accept ? "OK" : "Cancel");
      site.accept = accept;
      site.shown = 0;
      ASSERT_EQ(table->InvokeCommand(&properties), S_OK);
      EXPECT_EQ(site.shown, 1);
      EXPECT_EQ(site.caption, "Properties");
      EXPECT_EQ(site.titles, (std::vector<std::string>{"Display"}));
      EXPECT_EQ(table->NumFormat.dspprecision, accept && c.precision != nullptr ? 7u : before);
    }
    table->SetContainerSite(nullptr);
  }
}

}  // namespace
