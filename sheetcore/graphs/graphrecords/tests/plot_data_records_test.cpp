// The data records of old 3-D plots: defaults, find-or-add, the packed stored forms with the
// rules of each value's range, and the counts and references the list's reader refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "graph_archive_fixture.h"
#include "graphs/d2_graph_format.h"
#include "graphs/plot_data_records.h"

namespace {

std::unique_ptr<threeDgraphData> round_trip(const threeDgraphData& list, uint16_t generation = 31100) {
  MemoryWriter w(generation);
  w.ar() << static_cast<const tsObject*>(&list);
  MemoryReader r(w.bytes());
  threeDgraphData* read = nullptr;
  r.ar() >> read;
  return std::unique_ptr<threeDgraphData>(read);
}

TEST(PlotDataRecords, NewSurfaceListAndFindOrAdd) {
  auto list = threeDgraphData::with_default_records();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->records[0]->type, GRIDDER_DATA);
  EXPECT_EQ(list->records[1]->type, XYZ_TRACE_DATA);
  EXPECT_EQ(list->records[2]->type, BAR_DATA);
  EXPECT_EQ(list->find_or_add(BAR_DATA), list->records[2].get());
  EXPECT_EQ(list->find_or_add(4), nullptr);
  EXPECT_EQ(list->count(), 3);
  EXPECT_NE(list->data_records(), nullptr);

  threeDgraphData empty;
  graphData* bars = empty.find_or_add(BAR_DATA);
  ASSERT_NE(bars, nullptr);
  EXPECT_TRUE(bars->IsKindOf(&barData::tsclassbarData));
  EXPECT_EQ(empty.find_or_add(BAR_DATA), bars);
  EXPECT_EQ(empty.count(), 1);
  EXPECT_EQ(d2_graph_format().find_or_add(BAR_DATA), nullptr);
  EXPECT_EQ(d2_graph_format().data_records(), nullptr);

  const auto* xyz = static_cast<const xyzTraceData*>(list->records[1].get());
  EXPECT_EQ(xyz->symbol, 5);
  EXPECT_EQ(xyz->point_colour, 4);
  EXPECT_EQ(xyz->point_size, 3);
  EXPECT_EQ(xyz->line_colour, 4);
  EXPECT_EQ(xyz->line_width, 1);
  EXPECT_EQ(xyz->connect, 0);
  const auto* grid = static_cast<const gridderData*>(list->records[0].get());
  EXPECT_EQ(grid->rows, 21);
  EXPECT_EQ(grid->columns, 21);
  EXPECT_EQ(grid->parameter1, 1.5);
  EXPECT_EQ(grid->parameter2, 7.0);
  EXPECT_EQ(grid->method, 5);
  const auto* bar = static_cast<const barData*>(list->records[2].get());
  EXPECT_EQ(bar->layout, 1);
  EXPECT_EQ(bar->colour_by, 2);
  EXPECT_EQ(bar->spacing, 0.1);
}

TEST(PlotDataRecords, DefaultListBytes) {
  auto list = threeDgraphData::with_default_records();
  MemoryWriter w(31100);
  w.ar() << static_cast<const tsObject*>(list.get());
  NotationReader r(w.bytes());
  EXPECT_EQ(r.object(), "threeDgraphData");
  EXPECT_EQ(r.i32(), 3);
  EXPECT_EQ(r.object(), "gridderData");
  EXPECT_EQ(r.u32(), 2u);
  EXPECT_EQ(r.i32(), 21);
  EXPECT_EQ(r.i32(), 21);
  EXPECT_EQ(r.u8(), 0);
  EXPECT_EQ(r.f64(), 1.5);
  EXPECT_EQ(r.f64(), 7.0);
  EXPECT_EQ(r.object(), "xyzTraceData");
  EXPECT_EQ(r.u32(), 1u);
  EXPECT_EQ(r.u32(), 0x00140345u);
  EXPECT_EQ(r.object(), "barData");
  EXPECT_EQ(r.u32(), 3u);
  EXPECT_EQ(r.u8(), 0x21);
  EXPECT_EQ(r.f64(), 0.1);
  EXPECT_TRUE(r.at_end());

  const auto read = round_trip(*list);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->count(), 3);
  EXPECT_EQ(read->records[1]->type, XYZ_TRACE_DATA);
  EXPECT_EQ(static_cast<const barData*>(read->records[2].get())->spacing, 0.1);
}

// Packed values written by hand and what each field reads back as.
TEST(PlotDataRecords, TraceNibblesOnReading) {
  struct Case {
    uint32_t packed;
    int32_t symbol, point_colour, point_size, kept, line_colour, line_width, connect;
  } cases[] = {
      {0x00000000, 0, 0, 0, 0, 0, 0, 0},
      {0x04FEAFEF, 15, 14, 15, 10, 14, 15, 4},
      {0x0FFFFFFF, 15, 0, 15, 1, 0, 15, 0},   // connect 15 keeps its default
      {0x0000B000, 0, 0, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    MemoryWriter w(31100);
    xyzTraceData stand_in;
    begin_new_object(w.ar(), &stand_in, &xyzTraceData::tsclassxyzTraceData);
    w.ar() << uint32_t{1} << c.packed;
    MemoryReader r(w.bytes());
    xyzTraceData* t = nullptr;
    r.ar() >> t;
    ASSERT_EQ(t, nullptr);
    r.ar() >> t;
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(c.packed);
    EXPECT_EQ(t->symbol, c.symbol);
    EXPECT_EQ(t->point_colour, c.point_colour);
    EXPECT_EQ(t->point_size, c.point_size);
    EXPECT_EQ(t->kept, c.kept);
    EXPECT_EQ(t->line_colour, c.line_colour);
    EXPECT_EQ(t->line_width, c.line_width);
    EXPECT_EQ(t->connect, c.connect);
    delete t;
  }
}

TEST(PlotDataRecords, ValuesOutsideTheirRangesOnWriting) {
  threeDgraphData list;
  auto* t = static_cast<xyzTraceData*>(list.find_or_add(XYZ_TRACE_DATA));
  t->point_colour = 15;
  t->line_colour = -1;
  t->kept = 11;
  t->connect = 5;
  t->symbol = 2;
  auto* g = static_cast<gridderData*>(list.find_or_add(GRIDDER_DATA));
  g->mode = 3;
  g->rows = 5;
  auto* b = static_cast<barData*>(list.find_or_add(BAR_DATA));
  b->layout = 4;
  b->colour_by = 3;

  const auto read = round_trip(list);
  ASSERT_EQ(read->count(), 3);
  const auto* rt = static_cast<const xyzTraceData*>(read->find_or_add(XYZ_TRACE_DATA));
  EXPECT_EQ(rt->point_colour, 0);
  EXPECT_EQ(rt->line_colour, 0);
  EXPECT_EQ(rt->kept, 0);
  EXPECT_EQ(rt->connect, 0);
  EXPECT_EQ(rt->symbol, 2);
  const auto* rg = static_cast<const gridderData*>(read->find_or_add(GRIDDER_DATA));
  EXPECT_EQ(rg->mode, 0);
  EXPECT_EQ(rg->rows, 5);
  const auto* rb = static_cast<const barData*>(read->find_or_add(BAR_DATA));
  EXPECT_EQ(rb->layout, 1);  // an out-of-range style reads as the default
  EXPECT_EQ(rb->colour_by, 3);
  EXPECT_EQ(read->count(), 3);
}

// The list's count at a known place, patched.
TEST(PlotDataRecords, CountsThatCannotBeAListAreRefused) {
  threeDgraphData list;
  list.find_or_add(BAR_DATA);
  MemoryWriter w(31100);
  w.ar() << static_cast<const tsObject*>(&list);
  const Bytes base = w.bytes();
  NotationReader n(base);
  n.object();
  const size_t count_at = n.offset();
  for (int32_t count : {-1, -2147483647 - 1, 1025, 0x7FFFFFFF}) {
    Bytes bytes = base;
    std::memcpy(bytes.data() + count_at, &count, 4);
    MemoryReader r(bytes);
    threeDgraphData* read = nullptr;
    try {
      r.ar() >> read;
      ADD_FAILURE() << count << " was read";
      delete read;
    } catch (const tsSerialException& e) {
      EXPECT_EQ(e.code(), kPlotDataListFailure) << count;
    }
  }
  // A count of 0 reads as no list.
  Bytes bytes(base.begin(), base.begin() + static_cast<long>(count_at));
  for (int k = 0; k < 4; ++k) bytes.push_back(0);
  MemoryReader r(bytes);
  threeDgraphData* read = nullptr;
  r.ar() >> read;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->count(), 0);
  delete read;
}

TEST(PlotDataRecords, ReferencesTheListCannotOwnAreRefused) {
  auto expect_refused = [](const Bytes& bytes, const char* what) {
    MemoryReader r(bytes);
    threeDgraphData* read = nullptr;
    r.ar() >> read;  // the null in front
    try {
      r.ar() >> read;
      ADD_FAILURE() << what << " was read";
      delete read;
    } catch (const tsSerialException& e) {
      EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE) << what;
    }
  };
  barData bars;
  threeDgraphData stand_in;
  {
    // One record twice.
    MemoryWriter w(31100);
    begin_new_object(w.ar(), &stand_in, &threeDgraphData::tsclassthreeDgraphData);
    w.ar() << int32_t{2} << static_cast<const tsObject*>(&bars) << static_cast<const tsObject*>(&bars);
    expect_refused(w.bytes(), "a record named twice");
  }
  {
    // The list itself.
    MemoryWriter w(31100);
    begin_new_object(w.ar(), &stand_in, &threeDgraphData::tsclassthreeDgraphData);
    w.ar() << int32_t{1} << tsCompressedUint32(2u);
    expect_refused(w.bytes(), "the list in itself");
  }
  {
    // A graph format in place of a data record (freed again: ASan sees no leak).
    d2_graph_format f;
    MemoryWriter w(31100);
    begin_new_object(w.ar(), &stand_in, &threeDgraphData::tsclassthreeDgraphData);
    w.ar() << int32_t{1} << static_cast<const tsObject*>(&f);
    expect_refused(w.bytes(), "a graph format");
  }
}

TEST(PlotDataRecords, AStoredTypeOfAnotherClassKeepsTheClassType) {
  MemoryWriter w(31100);
  threeDgraphData stand_in;
  begin_new_object(w.ar(), &stand_in, &threeDgraphData::tsclassthreeDgraphData);
  barData bars;
  w.ar() << int32_t{1};
  w.ar() << tsCompressedUint32(3u);
  w.ar().MapObject(&bars);
  w.ar().WriteClass(&barData::tsclassbarData);
  w.ar() << uint32_t{XYZ_TRACE_DATA} << uint8_t{0x32} << 0.5;
  MemoryReader r(w.bytes());
  threeDgraphData* read = nullptr;
  r.ar() >> read;
  r.ar() >> read;
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->count(), 1);
  EXPECT_EQ(read->records[0]->type, BAR_DATA);
  const auto* b = static_cast<const barData*>(read->records[0].get());
  EXPECT_EQ(b->layout, 2);
  EXPECT_EQ(b->colour_by, 3);
  EXPECT_EQ(b->spacing, 0.5);
  graphData* trace = read->find_or_add(XYZ_TRACE_DATA);
  ASSERT_NE(trace, nullptr);
  EXPECT_TRUE(trace->IsKindOf(&xyzTraceData::tsclassxyzTraceData));
  EXPECT_EQ(read->count(), 2);
  delete read;
}

}  // namespace
