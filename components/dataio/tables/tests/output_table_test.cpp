// The output table: showing and accumulating arrivals, passing them on, its properties,
// commands, events and pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "datatables/output_table.h"
#include "datatables/table_pages.h"
#include "host_fixture.h"
#include "table_fixture.h"

namespace {

class OutputTable : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(factory.Init()); }
  void Matrix(CLWDataValue& v, std::initializer_list<std::initializer_list<double>> rows, bool complex = false) {
    const auto r = static_cast<int32_t>(rows.size()), c = static_cast<int32_t>(rows.begin()->size());
    ASSERT_TRUE(complex ? factory.CreateComplexMatrix(&v, r, c) : factory.CreateRealMatrix(&v, r, c));
    int32_t i = 0;
    for (const auto& row : rows) {
      int32_t j = 0;
      for (double x : row) {
        GridCell cell;
        cell.re = x;
        cell.im = complex ? 1 : 0;
        grid_set_cell(v, i, j++, cell);
      }
      ++i;
    }
  }
  // One step with `m` waiting on input 0.
  bool StepWith(std::initializer_list<std::initializer_list<double>> rows) {
    CLWDataValue m;
    Matrix(m, rows);
    in.input = true;
    in.held = m.Get();
    table->SetInputQueue(0, &in);
    return table->Step(++token) == S_OK;
  }
  CLWDataFactory factory;
  Slot in, out;
  FakeSite site;  // outlives the table, which keeps it
  uint32_t token = 0;
  Made<COutputCtrl> table;
};

TEST_F(OutputTable, ShowsEachArrivalAndFitsTheView) {
  EXPECT_TRUE(table->show_labels());
  int32_t inputs = 0, outputs = -1;
  table->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 1);
  EXPECT_EQ(outputs, 0);
  ASSERT_TRUE(StepWith({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_EQ(rows_text(table->value()), "1 2 3; 4 5 6; 7 8 9");
  EXPECT_EQ(table->visible_rows(), 3);
  EXPECT_EQ(table->visible_columns(), 3);
  EXPECT_EQ(table->IsDirty(), S_OK);
  // Nothing waiting: the step does not run.
  in.held.Reset();
  EXPECT_EQ(table->IsStepEnabled(), S_FALSE);
}

TEST_F(OutputTable, AccumulatesRowFirstOrColumnFirst) {
  for (bool row_first : {true, false}) {
    SCOPED_TRACE(row_first);
    Made<COutputCtrl> t;
    t->accumulation = {true, row_first, 2, 3};
    CLWDataValue first, second, third;
    Matrix(first, {{1, 2}});
    Matrix(second, {{3, 4}});
    Matrix(third, {{5, 6}});
    t->Receive(first);
    t->Receive(second);
    EXPECT_EQ(rows_text(t->value()), "(none)");  // the display keeps what it showed
    EXPECT_EQ(t->accumulator().filled(), 4);
    t->Receive(third);
    EXPECT_EQ(rows_text(t->value()), row_first ? "1 2 3; 4 5 6" : "1 3 5; 2 4 6");
    EXPECT_FALSE(t->accumulator().holds_block());
  }
}

TEST_F(OutputTable, AnArrivalLargerThanTheBlockFillsItAndTheRestIsDropped) {
  table->accumulation = {true, true, 2, 2};
  CLWDataValue m;
  Matrix(m, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  table->Receive(m);
  EXPECT_EQ(rows_text(table->value()), "1 2; 3 4");
  // A zero block size counts as one element.
  table->accumulation = {true, true, 0, 0};
  CLWDataValue one;
  Matrix(one, {{8, 9}});
  table->Receive(one);
  EXPECT_EQ(rows_text(table->value()), "8");
}

TEST_F(OutputTable, AComplexArrivalTurnsAPartlyFilledBlockComplex) {
  table->accumulation = {true, true, 1, 3};
  CLWDataValue real, complex;
  Matrix(real, {{1}});
  Matrix(complex, {{2, 3}}, true);
  table->Receive(real);
  table->Receive(complex);
  ASSERT_TRUE(table->value().IsComplex());
  EXPECT_EQ(rows_text(table->value()), "1 2 3");
  EXPECT_EQ(cell_im(table->value(), 0, 0), 0);
  EXPECT_EQ(cell_im(table->value(), 0, 2), 1);
  EXPECT_TRUE(table->shows_complex());
}

TEST_F(OutputTable, WithAnOutputThePassedOnBlockIsShownToo) {
  ASSERT_EQ(table->SetProperty("Outputs", "5"), S_OK);
  int32_t inputs = 0, outputs = 0;
  table->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 1);
  table->SetOutputQueue(0, &out);
  table->accumulation = {true, true, 1, 2};
  ASSERT_TRUE(StepWith({{1}}));
  EXPECT_FALSE(out.held);  // not full yet
  ASSERT_TRUE(StepWith({{2}}));
  ASSERT_TRUE(out.held);
  CLWDataValue sent;
  sent.Attach(out.held.Get());
  EXPECT_EQ(rows_text(sent), "1 2");
  EXPECT_EQ(rows_text(table->value()), "1 2");
  ASSERT_EQ(table->SetProperty("Outputs", "0"), S_OK);
  table->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 0);
  ASSERT_EQ(table->SetProperty("Inputs", "3"), S_OK);
  std::string text;
  table->GetProperty("Inputs", &text);
  EXPECT_EQ(text, "1");
}

TEST_F(OutputTable, ExecutionStartEmptiesTheDisplayAndKeepsAPartBlock) {
  table->accumulation = {true, true, 1, 3};
  CLWDataValue m;
  Matrix(m, {{1, 2}});
  table->Receive(m);
  table->SetState(0);
  EXPECT_FALSE(table->value().IsValid());
  EXPECT_EQ(table->accumulator().filled(), 2);
}

TEST_F(OutputTable, ValuePropertiesReplaceTheMatrix) {
  ASSERT_EQ(table->SetProperty("Value", "1\t2\n3\t4"), S_OK);
  EXPECT_EQ(rows_text(table->value()), "1 2; 3 4");
  ASSERT_EQ(table->SetProperty("Value", ""), S_OK);  // ignored
  EXPECT_EQ(rows_text(table->value()), "1 2; 3 4");
  ASSERT_EQ(table->SetProperty("IValue", "5\t6\n7\t8"), S_OK);
  ASSERT_TRUE(table->value().IsComplex());
  EXPECT_EQ(cell_im(table->value(), 1, 1), 8);
  EXPECT_EQ(table->SetProperty("IValue", "1\t2"), DISP_E_TYPEMISMATCH);  // sizes differ
  std::string text;
  table->GetProperty("IValue", &text);
  EXPECT_EQ(text, "5\t6\n7\t8");
}

TEST_F(OutputTable, AlignmentCommandsFireTheirCodeAndDoubleClickFiresFormat) {
  std::vector<std::pair<int32_t, int32_t>> fired;
  table->event_sink = [&](int32_t dispid, int32_t arg) { fired.emplace_back(dispid, arg); };
  table->DoVerb(LWVERB_UIACTIVATE);
  bool checked = false;
  EXPECT_TRUE(table->OutputCommandEnabled(kAlignmentCommands[1], &checked));
  EXPECT_TRUE(checked);  // Alignment starts at 1
  table->RunOutputCommand(kAlignmentCommands[3]);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], std::make_pair(DISPID_ALIGN_EVENT, 3));
  table->SetObjectRect({0, 0, table->natural_width(), table->natural_height()});
  const int32_t x = table->row_label_width() + 3, y = table->column_label_height() + 3;
  table->OnWindowMessage(LWM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1].first, DISPID_FORMAT_EVENT);
  // Add and remove output follow the port count while running.
  table->SetContainerSite(&site);
  table->SetExecContainer(&site);
  EXPECT_TRUE(table->OutputCommandEnabled(ID_OUTPUT_ADD));
  EXPECT_FALSE(table->OutputCommandEnabled(ID_OUTPUT_REMOVE));
}

TEST_F(OutputTable, InsideTheWorksheetThereIsNoAccumulatePage) {
  struct Pages {
    static bool add(const LWPageInfo& page, void* data) {
      static_cast<std::vector<std::string>*>(data)->push_back(page.title);
      return true;
    }
  };
  site.host_class = CLSID_TsryContainer;
  table->SetContainerSite(&site);
  std::vector<std::string> titles;
  table->AddPages(&Pages::add, &titles);
  EXPECT_EQ(titles, std::vector<std::string>{"Display"});
  table->ReleasePages();
  site.host_class = CLSID_LinkweaverContainer;
  titles.clear();
  table->AddPages(&Pages::add, &titles);
  EXPECT_EQ(titles, (std::vector<std::string>{"Display", "Accumulate"}));
  table->ReleasePages();
  // The pages' help goes to the container's application, with the worksheet's topics.
  CTsDisplayPage display;
  ASSERT_TRUE(display.OnPropInit(table.p));
  EXPECT_EQ(display.HelpTopic(), "LinkweaverInspector_component_properties_D.html");
  EXPECT_TRUE(show_table_help(table.p, display.HelpTopic()));
  site.host_class = CLSID_TsryContainer;
  EXPECT_EQ(display.HelpTopic(), "Output_table_properties__Display.html");
  Made<COutputCtrl> unsited;
  EXPECT_FALSE(show_table_help(unsited.p, "x.html"));
}

TEST_F(OutputTable, TheAccumulatePageGivesAndTakesTheOutputPort) {
  CAccumulatePage page;
  ASSERT_TRUE(page.OnPropInit(table.p));
  EXPECT_TRUE(page.accumulate_enabled());  // outside the worksheet
  EXPECT_FALSE(page.fields_enabled());
  EXPECT_EQ(page.rows, table->visible_rows());  // the shown block proposed
  page.accumulate = true;
  page.rows = 3;
  page.columns = 4;
  page.OnPropApply(table.p);
  EXPECT_TRUE(table->accumulation.accumulate);
  EXPECT_EQ(table->accumulation.rows, 3);
  int32_t inputs = 0, outputs = 0;
  table->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 1);
  CAccumulatePage off;
  ASSERT_TRUE(off.OnPropInit(table.p));
  off.accumulate = false;
  off.OnPropApply(table.p);
  table->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 0);
  // An output the user added stays either way.
  table->RunOutputCommand(ID_OUTPUT_ADD);
  CAccumulatePage kept;
  ASSERT_TRUE(kept.OnPropInit(table.p));
  EXPECT_TRUE(kept.ports_fixed);
  kept.OnPropApply(table.p);
  table->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 1);
  kept.rows = 1001;
  EXPECT_FALSE(kept.Validate().empty());
}

TEST_F(OutputTable, AccumulationSettingsAreStored) {
  table->accumulation = {true, false, 4, 7};
  CPropExchange saved(false, kGridLayout9_2);
  table->DoPropExchange(saved);
  CPropExchange loading(true);
  ASSERT_TRUE(CPropExchange::Load(saved.Save(), loading));
  Made<COutputCtrl> back;
  back->DoPropExchange(loading);
  EXPECT_TRUE(back->accumulation.accumulate);
  EXPECT_FALSE(back->accumulation.row_first);
  EXPECT_EQ(back->accumulation.rows, 4);
  EXPECT_EQ(back->accumulation.columns, 7);
}

TEST_F(OutputTable, CellsAreMeasuredFromTheDataAloneAndTheMenuOffersProperties) {
  CLWDataValue m;
  Matrix(m, {{1, 2}});
  table->Receive(m);
  const int32_t narrow = table->cell_width();
  // Two digits: narrower than the number format's widest sample.
  EXPECT_LT(narrow, table->sample_size().cx);
  CLWDataValue wide;
  Matrix(wide, {{123456.789, 2}});
  table->Receive(wide);
  EXPECT_GT(table->cell_width(), narrow);
  // The context menu got a "Properties" item of its own.
  LWMenu menu;
  ASSERT_EQ(table->QueryContextMenu(&menu, 0, 1000, 2000, 0), S_OK);
  const auto& ids = table->command_table();
  EXPECT_NE(std::find(ids.begin(), ids.end(), uint32_t{ID_GRID_PROPERTIES}), ids.end());
}

TEST_F(OutputTable, TheContainersAlignmentIsTakenWhenItChanges) {
  struct Alignments final : ILWContainer, ILWAmbientNumbers {
    HRESULT QueryInterface(REFIID riid, void** out) override {
      *out = nullptr;
      if (riid == IUnknown::iid || riid == ILWContainer::iid) *out = static_cast<ILWContainer*>(this);
      else if (riid == ILWAmbientNumbers::iid) *out = static_cast<ILWAmbientNumbers*>(this);
      return *out != nullptr ? S_OK : E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    HRESULT GetApp(ILWApp**) override { return E_FAIL; }
    HRESULT GetVersion(int32_t* v) override {
      *v = 1;
      return S_OK;
    }
    HRESULT GetClassID(CLSID* clsid) override {
      *clsid = CLSID_TsryContainer;
      return S_OK;
    }
    HRESULT GetAmbient(int32_t dispid, int64_t* value) override {
      if (dispid != 765) return E_FAIL;
      *value = 3;
      return S_OK;
    }
  } container;
  Made<COutputCtrl> t;
  t->SetContainerSite(&container);
  t->OnAmbientPropertyChange(765);
  EXPECT_EQ(t->alignment_code(), 3);
}

}  // namespace
