// The table components in a worksheet calculated by the real engine: the input table's typed
// cells reach the worksheet as a matrix, the output table shows a worksheet matrix with the
// result format, and both come back with their contents when the worksheet is saved and
// opened again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datatables/input_table.h"
#include "gridctrl/grid_host.h"
#include "datatables/output_table.h"
#include "sheet_testing/worksheet_regions.h"
#include "lwfc/ambient_numbers.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/result_format_model.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {

class TablesInAWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The components made in this process, by their ProgIDs.
    ts::register_class(CLSID_InputTable, PROGID_InputTable, create_input_table);
    ts::register_class(CLSID_OutputTable, PROGID_OutputTable, create_output_table);
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
    ts::unregister_class(CLSID_InputTable);
    ts::unregister_class(CLSID_OutputTable);
  }
  eqRegion* math(int y, const char* text) { return sheet_testing::add_equation(*doc, y, text); }
  // outputs := control(inputs); "_" for a side without ports.
  eqRegion* component(int y, const char* outputs, const char* inputs, CLWItem* control) {
    return sheet_testing::add_component(*doc, framework, y, outputs, inputs, control);
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  template <class T>
  static T* control_of(eqRegion* eq) {
    tree* top = eq != nullptr ? eq->expression() : nullptr;
    if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
    return dynamic_cast<T*>(sheet_testing::hosted_object(dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)))));
  }
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }
  void save_and_open(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    doc = std::make_unique<docDocument>(true, &framework);
    doc->read(*file, nullptr);
    doc->Recalculate();
  }

  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(TablesInAWorksheet, TypedCellsReachTheWorksheetAsAMatrix) {
  CLWItem* control = CLWItem::host_control(PROGID_InputTable);
  ASSERT_NE(control, nullptr);
  eqRegion* comp = component(40, "m", "_", control);
  auto* table = control_of<CInputCtrl>(comp);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->StoreTypedText(0, 0, "1 1/2"));
  ASSERT_TRUE(table->StoreTypedText(0, 1, "2.5"));
  ASSERT_TRUE(table->StoreTypedText(1, 0, "-3"));
  ASSERT_TRUE(table->StoreTypedText(1, 1, "4"));
  eqRegion* show = math(120, "(COMPUTE m _)");
  eqRegion* twice = math(160, "(COMPUTE (TIMES 2 m) _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  // Shown column after column.
  EXPECT_EQ(shown(show), "(PARENS - [1.5 (UMINUS - 3) 2.5 4])");
  EXPECT_EQ(shown(twice), "(PARENS - [3 (UMINUS - 6) 5 8])");
  // A complex cell and a text cell.
  ASSERT_TRUE(table->StoreTypedText(0, 1, "2+3i"));
  ASSERT_TRUE(table->StoreTypedText(1, 1, "abc"));
  comp->Update();
  doc->Recalculate();
  EXPECT_EQ(shown(show), "(PARENS - [1.5 (UMINUS - 3) (PLUS 2 3i) \"abc\"])");
}

TEST_F(TablesInAWorksheet, EditsAndPastesReachTheWorksheetAtOnce) {
  CLWItem* control = CLWItem::host_control(PROGID_InputTable);
  ASSERT_NE(control, nullptr);
  eqRegion* comp = component(40, "m", "_", control);
  auto* table = control_of<CInputCtrl>(comp);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->StoreTypedText(0, 0, "1"));
  ASSERT_TRUE(table->StoreTypedText(1, 0, "2"));
  eqRegion* sum = math(120, "(COMPUTE (PLUS (SUBSCRIPT m (SEQUENCE 0 0)) (SUBSCRIPT m (SEQUENCE 1 0))) _)");
  doc->Recalculate();
  EXPECT_EQ(shown(sum), "3");
  // A cell typed and committed: the worksheet calculates with it, nothing else asked.
  ASSERT_TRUE(table->BeginEdit(1, 0));
  table->editor()->Type("5");
  table->HideEditor();
  doc->Recalculate();
  EXPECT_EQ(shown(sum), "6");
  // The table's own Paste of a tab text.
  GridDataSource source;
  source.text = "2\n30";
  table->table_host().SetClipboard(source);
  ASSERT_TRUE(table->Paste());
  doc->Recalculate();
  EXPECT_EQ(shown(sum), "32");
}

TEST_F(TablesInAWorksheet, TheOutputTableShowsAWorksheetMatrixWithTheResultFormat) {
  // Listed column after column: [1 3; 2 123456].
  math(40, "(DEFINE x (MATRIX 2 2 1 2 3 123456))");
  CLWItem* control = CLWItem::host_control(PROGID_OutputTable);
  ASSERT_NE(control, nullptr);
  eqRegion* comp = component(80, "_", "x", control);
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  auto* table = control_of<COutputCtrl>(comp);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->data_rows(), 2);

  std::string text;
  GridCellRecord record;
  // The worksheet's result format: three decimals, exponents from 10^3.
  table->FormatCell(1, 1, record, text);
  EXPECT_EQ(record.mantissa, "1.235");
  EXPECT_EQ(record.exponent, "5");
  table->FormatCell(1, 0, record, text);
  EXPECT_EQ(record.mantissa, "2");
  table->FormatCell(0, 1, record, text);
  EXPECT_EQ(record.mantissa, "3");

  // Format > Result on the worksheet: the table follows at once, with no calculation between.
  NumericalFormat format = doc->settings().format;
  format.SetThreshold(8);
  format.SetDisplayPrecision(2);
  apply_result_format(*doc, format);
  table->FormatCell(1, 1, record, text);
  EXPECT_EQ(record.mantissa, "123456");
  EXPECT_EQ(record.exponent, "");
  // The site answers the worksheet's settings by their ambient numbers, the alignment too.
  ILWContainer* site = nullptr;
  ASSERT_EQ(table->GetContainerSite(&site), S_OK);
  ts::ComPtr<ILWAmbientNumbers> numbers;
  site->QueryInterface(ILWAmbientNumbers::iid, reinterpret_cast<void**>(numbers.ReleaseAndGetAddressOf()));
  site->Release();
  ASSERT_TRUE(numbers);
  int64_t v = -1;
  EXPECT_EQ(numbers->GetAmbient(752, &v), S_OK);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(numbers->GetAmbient(755, &v), S_OK);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(numbers->GetAmbient(751, &v), S_OK);
  EXPECT_EQ(v, 'i');
  EXPECT_EQ(numbers->GetAmbient(765, &v), S_OK);
  EXPECT_EQ(numbers->GetAmbient(749, &v), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(numbers->GetAmbient(766, &v), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(numbers->GetAmbient(750, nullptr), E_POINTER);
}

TEST_F(TablesInAWorksheet, BothTablesComeBackWithTheirContents) {
  for (uint16_t generation : {uint16_t{31100}, uint16_t{30900}}) {
    SCOPED_TRACE(generation);
    doc = std::make_unique<docDocument>(true, &framework);
    CLWItem* input = CLWItem::host_control(PROGID_InputTable);
    ASSERT_NE(input, nullptr);
    eqRegion* in_eq = component(40, "m", "_", input);
    auto* table = control_of<CInputCtrl>(in_eq);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->StoreTypedText(0, 0, "7"));
    ASSERT_TRUE(table->StoreTypedText(2, 1, "8"));
    CLWItem* output = CLWItem::host_control(PROGID_OutputTable);
    ASSERT_NE(output, nullptr);
    component(120, "_", "m", output);
    math(200, "(COMPUTE m _)");
    doc->Recalculate();
    save_and_open(generation);
    const std::vector<eqRegion*> read = equations();
    ASSERT_EQ(read.size(), 3u);
    auto* in_back = control_of<CInputCtrl>(read[0]);
    auto* out_back = control_of<COutputCtrl>(read[1]);
    ASSERT_NE(in_back, nullptr);
    ASSERT_NE(out_back, nullptr);
    EXPECT_EQ(in_back->data_rows(), 3);
    EXPECT_EQ(in_back->data_columns(), 2);
    std::string text;
    in_back->GetCellEditText(2, 1, text);
    EXPECT_EQ(text, "8");
    EXPECT_EQ(shown(read[2]), "(PARENS - [7 0 0 0 0 8])");
    ASSERT_EQ(out_back->data_rows(), 3);
    out_back->GetCellEditText(2, 1, text);
    EXPECT_EQ(text, "8");
  }
}

}  // namespace
