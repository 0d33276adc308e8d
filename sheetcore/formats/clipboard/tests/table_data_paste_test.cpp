// The data-flow tables' clipboard formats: what a table copies reads back as the same value,
// pastes into a placeholder or as a new equation as one undo step, and damaged or oversized
// data is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "clipboard/paste_actions.h"
#include "clipboard/table_data_values.h"
#include "clipboard/worksheet_clipboard.h"
#include "grid_fixture.h"
#include "gridctrl/grid_host.h"
#include "lwfc/data_record.h"
#include "lwfc/persist_stream.h"
#include "paste_fixture.h"
#include "platform/stream.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/garbage_collector.h"

namespace {

// One cell of a table: a number (with its imaginary part) or a text.
struct Cell {
  double re = 0, im = 0;
  const char* text = nullptr;
};
using Rows = std::vector<std::vector<Cell>>;

class TableDataPaste : public PasteTest {
 protected:
  TableDataPaste() : PasteTest(true) {
    EXPECT_TRUE(factory.Init());
    sink.texts.clear();  // what making the document reported
  }

  // The bytes a table control copies of a value holding `rows`.
  std::vector<uint8_t> copied(const Rows& rows, bool complex) {
    CLWDataValue value;
    const auto r = static_cast<int32_t>(rows.size());
    const auto c = static_cast<int32_t>(rows.front().size());
    EXPECT_TRUE(complex ? factory.CreateComplexMatrix(&value, r, c) : factory.CreateRealMatrix(&value, r, c));
    for (int32_t i = 0; i < r; ++i)
      for (int32_t j = 0; j < c; ++j) {
        const Cell& from = rows[i][j];
        GridCell cell;
        cell.re = from.re;
        cell.im = from.im;
        cell.is_string = from.text != nullptr;
        if (from.text != nullptr) cell.text = from.text;
        EXPECT_TRUE(grid_set_cell(value, i, j, cell));
      }
    GridHolder grid;
    grid->Show(value);
    GridDataSource source;
    EXPECT_TRUE(grid->BuildDataSource(source));
    return source.data;
  }
  // A matrix stream, as the collector's data objects save one.
  std::vector<uint8_t> matrix_stream(Anyval* value) {
    IGarbageCollector* collector = nullptr;
    EXPECT_EQ(doc->allocator()->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(&collector)), S_OK);
    ts::ComPtr<IGarbageCollector> held;
    held.Attach(collector);
    ts::ComPtr<IUnknown> object;
    EXPECT_EQ(collector->CreateObject(value, object.ReleaseAndGetAddressOf()), S_OK);
    ts::ComPtr<IPersistStream> persist;
    EXPECT_EQ(object->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist)), S_OK);
    ts::ComPtr<IStream> stream;
    EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
    EXPECT_EQ(persist->Save(stream.Get(), 0), S_OK);
    return ts::stream_bytes(stream.Get());
  }
  aMatrix* matrix_of(std::initializer_list<double> column_major, int rows, int cols) {
    ItsAllocator* gc = doc->allocator();
    double* re = aMatrix::mkDbl(gc, rows * cols);
    int k = 0;
    for (double d : column_major) re[k++] = d;
    return aMatrix::mk(gc, rows, cols, re, nullptr);
  }
  static ClipDataObject stream_object(ClipFormat format, std::vector<uint8_t> bytes) {
    return single_format_object(format, {ClipMediumKind::stream, std::move(bytes)});
  }
  // An equation "m := ▪" inserted in the document and being edited, its cursor on the placeholder.
  eqRegion* editing_placeholder() {
    auto* eq = RegionObj<eqRegion>::create();
    const shpBox box(0, 0, 40, 16, 0, 0);
    eq->Init(&box);
    tree* define = buynode(nw::DEFINE);
    define->hangLeft(buytextnode(nw::NAME, "m"));
    define->hangRight(buynullo());
    eq->set_expression(define);
    doc->insert_region(eq, 1, false, false);
    doc->enter_region(eq);
    eq->setCurrentNode(eq->expression()->right);
    return eq;
  }
  std::string last_equation() {
    auto* eq = dynamic_cast<eqRegion*>(doc->last_region());
    return eq != nullptr ? print_tree(eq->expression()) : std::string("(none)");
  }

  CLWDataFactory factory;
};

TEST_F(TableDataPaste, CopiedTableCellsReadBackAsTheSameValue) {
  ASSERT_NE(doc->allocator(), nullptr);
  const struct {
    const char* name;
    Rows rows;
    bool complex;
  } cases[] = {
      {"real with a quoted text", {{{1.5}, {-2e-300}, {0, 0, "\"abc\""}}, {{4}, {1e300}, {6}}}, false},
      {"complex", {{{1, 2}, {3, -4}}}, true},
      {"one column", {{{7}}, {{8}}, {{9}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Anyval* value = nullptr;
    ASSERT_EQ(read_table_component_value(copied(c.rows, c.complex), doc->allocator(), 600, &value),
              TableDataRead::value);
    ASSERT_EQ(value->type, Mat);
    const auto* m = reinterpret_cast<const aMatrix*>(value);
    ASSERT_EQ(m->rows(), static_cast<int>(c.rows.size()));
    ASSERT_EQ(m->cols(), static_cast<int>(c.rows.front().size()));
    EXPECT_EQ(m->data.ivp != nullptr, c.complex);
    for (int i = 0; i < m->rows(); ++i)
      for (int j = 0; j < m->cols(); ++j) {
        const Cell& want = c.rows[i][j];
        const double got = m->data.rvp[j * m->rows() + i];
        if (want.text != nullptr) {
          ASSERT_TRUE(is_embedded(got));
          const sAnyval* inner = embedded_value(got);
          ASSERT_EQ(inner->type, Str);
          EXPECT_STREQ(reinterpret_cast<const aString*>(inner)->text(), "abc") << "quotes removed";
          continue;
        }
        EXPECT_EQ(got, want.re) << i << "," << j;
        if (c.complex) EXPECT_EQ(m->data.ivp[j * m->rows() + i], want.im) << i << "," << j;
      }
  }
}

TEST_F(TableDataPaste, OneCellIsAScalarAndTheLimitCountsElements) {
  Anyval* value = nullptr;
  ASSERT_EQ(read_table_component_value(copied({{{3, -1}}}, true), doc->allocator(), 600, &value), TableDataRead::value);
  ASSERT_EQ(value->type, Num);
  EXPECT_EQ(reinterpret_cast<const sComplex*>(value)->data.rp, 3);
  EXPECT_EQ(reinterpret_cast<const sComplex*>(value)->data.ip, -1);
  ASSERT_EQ(read_table_component_value(copied({{{0, 0, "x"}}}, false), doc->allocator(), 600, &value),
            TableDataRead::value);
  EXPECT_EQ(value->type, Str);
  // 300 elements read under a limit of 300; 301 are refused.
  const std::vector<uint8_t> row300 = copied({Rows::value_type(300, Cell{1})}, false);
  const std::vector<uint8_t> row301 = copied({Rows::value_type(301, Cell{1})}, false);
  EXPECT_EQ(read_table_component_value(row300, doc->allocator(), 300, &value), TableDataRead::value);
  EXPECT_EQ(read_table_component_value(row301, doc->allocator(), 300, &value), TableDataRead::too_large);
}

TEST_F(TableDataPaste, DamagedStreamsAreRefused) {
  const std::vector<uint8_t> good = copied({{{1}, {2}}}, false);
  std::vector<uint8_t> empty_record{1};
  {
    ts::ComPtr<IStream> stream;
    ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
    ASSERT_EQ(lwfc::write_data_record(stream.Get(), false, lwfc::DataRecord{}), S_OK);
    const std::vector<uint8_t> bytes = ts::stream_bytes(stream.Get());
    empty_record.insert(empty_record.end(), bytes.begin(), bytes.end());
  }
  std::vector<uint8_t> wrong_kind = good;
  wrong_kind[0] = 3;
  std::vector<uint8_t> complex_flag = good;
  complex_flag[0] = 2;  // says complex, holds a real record
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    TableDataRead expected;
  } cases[] = {
      {"nothing", {}, TableDataRead::unreadable},
      {"kind alone", {1}, TableDataRead::unreadable},
      {"unknown kind", wrong_kind, TableDataRead::unreadable},
      {"kind and record disagree", complex_flag, TableDataRead::unreadable},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3), TableDataRead::unreadable},
      {"bytes after the record", trailing, TableDataRead::unreadable},
      {"no elements", empty_record, TableDataRead::empty},
  };
  for (const auto& c : cases) {
    Anyval* value = nullptr;
    EXPECT_EQ(read_table_component_value(c.bytes, doc->allocator(), 600, &value), c.expected) << c.name;
    EXPECT_EQ(value, nullptr) << c.name;
  }
}

TEST_F(TableDataPaste, TableFormatPastesAsANewEquationOrIntoThePlaceholder) {
  const ClipFormat table = clipboard_formats().table_component;
  ASSERT_EQ(paste_table_component_format(stream_object(table, copied({{{1}, {2}}, {{3}, {4}}}, false)), *doc, nullptr,
                                         0, 80),
            1);
  ASSERT_EQ(regions(), 1u);
  EXPECT_EQ(last_equation(), "(PARENS - [1 3 2 4])");
  EXPECT_EQ(doc->last_region()->getBox().top(), 80);
  EXPECT_EQ(undo_units().size(), 1u);

  eqRegion* eq = editing_placeholder();
  ASSERT_EQ(paste_table_component_format(stream_object(table, copied({{{42}}}, false)), *doc, eq, 0, 0), 1);
  EXPECT_EQ(print_tree(eq->expression()), "(DEFINE m 42)") << "a single cell pastes as a scalar";
  EXPECT_EQ(undo_units().size(), 2u);
  EXPECT_EQ(regions(), 2u);
  // No placeholder left at the cursor: nothing is pasted.
  const std::string before = print_tree(eq->expression());
  EXPECT_EQ(paste_table_component_format(stream_object(table, copied({{{5}}}, false)), *doc, eq, 0, 0), 0);
  EXPECT_EQ(print_tree(eq->expression()), before);
  EXPECT_EQ(undo_units().size(), 2u);
}

TEST_F(TableDataPaste, ATableFormatPasteIsRefusedWithoutAStreamOrPastTheLimit) {
  const ClipFormat table = clipboard_formats().table_component;
  const std::vector<uint8_t> bytes = copied({{{1}, {2}}}, false);
  EXPECT_EQ(paste_table_component_format(single_format_object(table, {ClipMediumKind::global, bytes}), *doc, nullptr,
                                         0, 0),
            0)
      << "not a stream";
  const auto too_many = static_cast<size_t>(node_display_limit()) + 1;
  EXPECT_EQ(paste_table_component_format(stream_object(table, copied({Rows::value_type(too_many, Cell{1})}, false)),
                                         *doc, nullptr, 0, 0),
            0);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts.back(), "Matrix too large");
  EXPECT_EQ(regions(), 0u);
  EXPECT_TRUE(undo_units().empty());
}

TEST_F(TableDataPaste, MatrixFormatReadsMatrixStreamsAndTheTablesStream) {
  ItsAllocator* gc = doc->allocator();
  Anyval* value = nullptr;
  const std::vector<uint8_t> stream =
      matrix_stream(reinterpret_cast<Anyval*>(matrix_of({1, 2, 3, 4, 5, 6}, 2, 3)));
  ASSERT_EQ(read_matrix_format_value(stream, gc, 600, &value), TableDataRead::value);
  ASSERT_EQ(value->type, Mat);
  const auto* m = reinterpret_cast<const aMatrix*>(value);
  ASSERT_EQ(m->rows(), 2);
  ASSERT_EQ(m->cols(), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(m->data.rvp[k], k + 1.0);
  EXPECT_EQ(read_matrix_format_value(stream, gc, 5, &value), TableDataRead::too_large);
  // One element is a scalar.
  ASSERT_EQ(read_matrix_format_value(matrix_stream(reinterpret_cast<Anyval*>(matrix_of({9}, 1, 1))), gc, 600, &value),
            TableDataRead::value);
  EXPECT_EQ(value->type, Num);
  // What the output tables copy under the matrix format.
  ASSERT_EQ(read_matrix_format_value(copied({{{1}, {2}}}, false), gc, 600, &value), TableDataRead::value);
  EXPECT_EQ(value->type, Mat);
  std::vector<uint8_t> cut(stream.begin(), stream.end() - 1);
  EXPECT_EQ(read_matrix_format_value(cut, gc, 600, &value), TableDataRead::unreadable);
  EXPECT_EQ(read_matrix_format_value({}, gc, 600, &value), TableDataRead::unreadable);
}

TEST_F(TableDataPaste, PasteActionsCarryTheFormatsOutAsOneUndoStep) {
  const ClipFormat matrix = clipboard_formats().matrix;
  const ClipFormat table = clipboard_formats().table_component;
  // Free space: the table action makes a new equation.
  {
    auto source = std::make_shared<ClipDataSource>();
    source->CacheData(table, {ClipMediumKind::stream, copied({{{1}, {2}}}, false)});
    EXPECT_EQ(paste_data_at_cursor(*doc, ClipDataObject(source)), kPasteTable);
    EXPECT_EQ(last_equation(), "(PARENS - [1 2])");
  }
  // Unreadable matrix data: the text beside it is pasted as a value.
  {
    auto source = std::make_shared<ClipDataSource>();
    source->CacheData(matrix, {ClipMediumKind::stream, {0xEE, 0xEE}});
    source->CacheGlobalData(CF_TEXT, {'7', 0});
    EXPECT_EQ(paste_data_at_cursor(*doc, ClipDataObject(source)), kPasteMatrix);
    EXPECT_EQ(last_equation(), "7");
  }
  EXPECT_EQ(regions(), 2u);
  // Too large: refused once, the text is not tried.
  {
    auto source = std::make_shared<ClipDataSource>();
    const auto too_many = static_cast<size_t>(node_display_limit()) + 1;
    source->CacheData(matrix, {ClipMediumKind::stream, copied({Rows::value_type(too_many, Cell{1})}, false)});
    source->CacheGlobalData(CF_TEXT, {'7', 0});
    EXPECT_EQ(paste_data_at_cursor(*doc, ClipDataObject(source)), kPasteNothing);
    EXPECT_EQ(sink.texts.size(), 1u);
  }
  // Inside an equation: the placeholder takes the value.
  eqRegion* eq = editing_placeholder();
  {
    auto source = std::make_shared<ClipDataSource>();
    source->CacheData(matrix, {ClipMediumKind::stream, matrix_stream(reinterpret_cast<Anyval*>(matrix_of({1, 2}, 2, 1)))});
    EXPECT_EQ(paste_data_at_cursor(*doc, ClipDataObject(source)), kPasteMatrix);
    EXPECT_EQ(print_tree(eq->expression()), "(DEFINE m (PARENS - [1 2]))");
  }
  EXPECT_EQ(regions(), 3u);
  EXPECT_EQ(undo_units().size(), 3u) << "one step per paste, none for the refused one";
}

TEST_F(TableDataPaste, TableStreamsTravelOnTheHostClipboardAsTheyAre) {
  const std::vector<uint8_t> bytes = copied({{{1}, {2}}}, false);
  ClipDataSource source;
  source.CacheData(clipboard_formats().table_component, {ClipMediumKind::stream, bytes});
  source.CacheData(clipboard_formats().matrix, {ClipMediumKind::stream, bytes});
  Clipboard host;
  write_to_host_clipboard(source, host);
  for (const char* name : {"Tessary Table Component Format", "Tessary Matrix Format"}) {
    const std::vector<uint8_t>* held = host.get(name);
    ASSERT_NE(held, nullptr) << name;
    EXPECT_EQ(*held, bytes) << name << ": the tables' own bytes, for the tables to read";
  }
  const std::shared_ptr<const ClipDataSource> back = read_from_host_clipboard(host);
  const ClipDataObject data(back);
  for (ClipFormat f : {clipboard_formats().table_component, clipboard_formats().matrix}) {
    const std::unique_ptr<ClipMedium> medium = data.GetData(f, ClipMediumKind::stream);
    ASSERT_NE(medium, nullptr);
    EXPECT_EQ(medium->bytes, bytes);
  }
}

// The fuzz targets' seeds are streams the readers accept, so that replaying them reaches past
// the first checks.
TEST_F(TableDataPaste, FuzzSeedsAreAccepted) {
  const std::filesystem::path corpus = std::filesystem::path(TS_CLIP_SEED_CORPUS).parent_path();
  const struct {
    const char* folder;
    TableDataRead (*read)(const std::vector<uint8_t>&, ItsAllocator*, int64_t, Anyval**);
  } targets[] = {{"table_format_value", &read_table_component_value}, {"matrix_format_value", &read_matrix_format_value}};
  for (const auto& t : targets) {
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / t.folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      Anyval* value = nullptr;
      EXPECT_EQ(t.read(bytes, doc->allocator(), 600, &value), TableDataRead::value) << entry.path();
      ++seeds;
    }
    EXPECT_GE(seeds, 3u) << t.folder;
  }
}

}  // namespace
