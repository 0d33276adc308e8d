// The document's two default formats through the archive in every generation the writer
// offers, and the files the readers refuse: trace tables that name an index outside the
// table or more traces than it holds, and one format named from two places.
#include <gtest/gtest.h>

#include "graph_archive_fixture.h"
#include "graphs/default_graph_formats_io.h"
#include "graphs/graph_defaults.h"
#include "sheetcore/class_catalogue.h"

namespace {

// Every setting away from its default, and 16 traces that differ from each other.
void fill(d2_graph_format& f, int seed) {
  for (int n = 0; n < kTraceCount; ++n) {
    trace2D& t = f.get_trace(n);
    t.symbol = (n + seed) % 6;
    t.line_style = (n + 1) % 5;
    t.colour = (n + seed) % 8;
    t.type = n % 8;
    t.line_weight = n % 10;
    t.saved_weight = (n + 3) % 10;
    if (n % 2 == 0) t.name = "T" + std::to_string(n) + "/" + std::to_string(seed);
  }
  for (axisFormat* a : {&f.x_axis, &f.y_axis}) {
    a->log_scale = 1;
    a->grid_lines = 1;
    a->numbered = 0;
    a->autoscale = 0;
    a->show_markers = 1;
    a->limit_edited = 1;
    a->auto_grid = 0;
    a->grid_count = 12 + seed;
    a->show_label = 0;
    a->axis_option = 2;
    a->grid_colour = 0x00123456u + static_cast<uint32_t>(seed);
  }
  f.x_axis.set_label("a label of exactly forty characters ....");
  f.y_axis.set_label("y");
  f.hide_arguments = 1;
  f.hide_legend = 0;
  f.width = 50 + seed;
  f.height = 40;
  f.left_indent = 16;
  f.title_flags = 4;
  f.set_title("title");
  f.axes_style = 2;
  f.equal_scales = 1;
}

// What a format reads back as after a save in a generation.
void expect_read_back(const d2_graph_format& read, const d2_graph_format& saved, uint16_t g) {
  for (int n = 0; n < kTraceCount; ++n) {
    SCOPED_TRACE(n);
    trace2D expected = saved.traces.at(n);
    expected.type = trace_type_written(expected.type, g);
    EXPECT_TRUE(read.traces.at(n).same_style(expected));
  }
  EXPECT_EQ(read.traces.size(), 16u);
  for (auto [r, s] : {std::pair{&read.x_axis, &saved.x_axis}, std::pair{&read.y_axis, &saved.y_axis}}) {
    axisFormat expected = *s;
    if (g < 31005) expected.grid_colour = axisFormat().grid_colour;
    EXPECT_EQ(*r, expected);
  }
  EXPECT_EQ(read.hide_arguments, saved.hide_arguments);
  EXPECT_EQ(read.hide_legend, saved.hide_legend);
  EXPECT_EQ(read.width, saved.width);
  EXPECT_EQ(read.height, saved.height);
  EXPECT_EQ(read.left_indent, saved.left_indent);
  EXPECT_EQ(read.kind, saved.kind != 0 ? 1 : 0);
  EXPECT_EQ(read.title_flags, saved.title_flags);
  EXPECT_STREQ(read.title, saved.title);
  EXPECT_EQ(read.axes_style, saved.axes_style);
  EXPECT_EQ(read.equal_scales, saved.equal_scales);
}

TEST(GraphRecordRoundTrip, BothDefaultsInEveryGeneration) {
  DocGraphDefaults saved;
  fill(*saved.get(0), 1);
  fill(*saved.get(1), 2);
  saved.get(1)->kind = 180;
  for (uint16_t g : kWriterGenerations) {
    SCOPED_TRACE(g);
    MemoryWriter w(g);
    write_default_graph_formats(w.ar(), saved);
    MemoryReader r(w.bytes());
    DocGraphDefaults read;
    read.get(0)->width = 99;  // released before the file's are read
    read_default_graph_formats(r.ar(), read);
    ASSERT_NE(read.stored(0), nullptr);
    ASSERT_NE(read.stored(1), nullptr);
    expect_read_back(*read.stored(0), *saved.stored(0), g);
    expect_read_back(*read.stored(1), *saved.stored(1), g);
  }
}

TEST(GraphRecordRoundTrip, MissingDefaultsStayMissing) {
  DocGraphDefaults saved;
  saved.get(0);
  MemoryWriter w(31100);
  write_default_graph_formats(w.ar(), saved);
  MemoryReader r(w.bytes());
  DocGraphDefaults read;
  read.get(1);
  read_default_graph_formats(r.ar(), read);
  EXPECT_NE(read.stored(0), nullptr);
  EXPECT_EQ(read.stored(1), nullptr);
}

TEST(GraphRecordRoundTrip, TracesLikeTheReferenceAreNotListed) {
  d2_graph_format f;
  for (int n = 0; n < kTraceCount; ++n) f.traces[n] = trace2D();
  MemoryWriter w(31100);
  w.ar() << static_cast<const tsObject*>(&f);
  NotationReader n(w.bytes());
  n.object();
  n.u32();
  n.u8();
  for (int k = 0; k < 5; ++k) n.u32();
  n.object();
  for (int k = 0; k < 17; ++k) n.u8();
  n.object();
  for (int k = 0; k < 17; ++k) n.u8();
  n.string();
  n.object();
  for (int k = 0; k < 3; ++k) n.u8();
  EXPECT_EQ(n.count(), 0u);
  EXPECT_TRUE(n.at_end());

  MemoryReader r(w.bytes());
  d2_graph_format* read = nullptr;
  r.ar() >> read;
  ASSERT_NE(read, nullptr);
  for (int k = 0; k < kTraceCount; ++k) EXPECT_TRUE(read->traces.at(k).same_style(trace2D())) << k;
  delete_2d_graph_format(read);
}

// A fresh format's bytes with the trace table's count and first index at known offsets.
struct FreshFormatFile {
  Bytes bytes;
  size_t count_at;
  size_t first_index_at;
  size_t last_entry_at;
};

FreshFormatFile fresh_format_file() {
  MemoryWriter w(31100);
  const d2_graph_format f;
  w.ar() << static_cast<const tsObject*>(&f);
  FreshFormatFile file{w.bytes(), 0, 0, 0};
  NotationReader n(file.bytes);
  n.object();
  n.u32();
  n.u8();
  for (int k = 0; k < 5; ++k) n.u32();
  for (int axis = 0; axis < 2; ++axis) {
    n.object();
    for (int k = 0; k < 17; ++k) n.u8();
  }
  n.string();
  n.object();
  for (int k = 0; k < 3; ++k) n.u8();
  file.count_at = n.offset();
  EXPECT_EQ(n.count(), 15u);
  file.first_index_at = n.offset();
  for (uint32_t k = 1; k <= 15; ++k) {
    if (k == 15) file.last_entry_at = n.offset();
    EXPECT_EQ(n.count(), k);
    n.object();
    for (int b = 0; b < 3; ++b) n.u8();
  }
  EXPECT_TRUE(n.at_end());
  return file;
}

TEST(GraphRecordFaults, TraceTablesOutsideTheTableAreRefused) {
  struct Case {
    const char* what;
    bool patch_count;
    uint8_t value;
  } cases[] = {
      {"count 17", true, 17}, {"count 63", true, 63}, {"index 16", false, 16}, {"index 63", false, 63},
  };
  const FreshFormatFile file = fresh_format_file();
  for (const Case& c : cases) {
    Bytes bytes = file.bytes;
    bytes[c.patch_count ? file.count_at : file.first_index_at] = c.value;
    // As many entries as the count says, so that only the count is wrong.
    const Bytes last(file.bytes.begin() + static_cast<long>(file.last_entry_at), file.bytes.end());
    for (int extra = 15; c.patch_count && extra < c.value; ++extra) bytes.insert(bytes.end(), last.begin(), last.end());
    MemoryReader r(bytes);
    d2_graph_format* read = nullptr;
    try {
      r.ar() >> read;
      ADD_FAILURE() << c.what << " was read";
      delete_2d_graph_format(read);
    } catch (const tsSerialException& e) {
      EXPECT_EQ(e.code(), tsSerialException::SHORT_READ) << c.what;
    }
  }
  // Index 15 is inside the table: listed twice, its later entry counts.
  Bytes bytes = file.bytes;
  bytes[file.first_index_at] = 15;
  MemoryReader r(bytes);
  d2_graph_format* read = nullptr;
  r.ar() >> read;
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->traces.at(15).same_style(trace2D::numbered(15)));
  EXPECT_EQ(read->traces.at(1).line_style, 1);  // not listed: the reference trace
  delete_2d_graph_format(read);
}

TEST(GraphRecordFaults, ALongStoredTitleIsRefusedAndAFullOneIsTerminated) {
  Bytes base = fresh_format_file().bytes;
  // The title is the empty string just before the reference trace's record.
  const FreshFormatFile file = fresh_format_file();
  NotationReader n(file.bytes);
  n.object();
  n.u32();
  n.u8();
  for (int k = 0; k < 5; ++k) n.u32();
  for (int axis = 0; axis < 2; ++axis) {
    n.object();
    for (int k = 0; k < 17; ++k) n.u8();
  }
  const size_t title_at = n.offset();
  for (uint8_t length : {uint8_t{41}, uint8_t{42}}) {
    Bytes bytes(base.begin(), base.begin() + static_cast<long>(title_at));
    bytes.push_back(length);
    bytes.insert(bytes.end(), length, 'A');
    bytes.insert(bytes.end(), base.begin() + static_cast<long>(title_at) + 1, base.end());
    MemoryReader r(bytes);
    d2_graph_format* read = nullptr;
    if (length == 42) {
      EXPECT_THROW(r.ar() >> read, tsSerialException);
      continue;
    }
    r.ar() >> read;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->title), std::string(40, 'A'));
    delete_2d_graph_format(read);
  }
}

TEST(GraphRecordFaults, OneFormatNamedTwiceIsRefused) {
  d2_graph_format f;
  MemoryWriter w(31100);
  w.ar() << static_cast<const tsObject*>(&f) << static_cast<const tsObject*>(&f);
  MemoryReader r(w.bytes());
  DocGraphDefaults read;
  try {
    read_default_graph_formats(r.ar(), read);
    ADD_FAILURE() << "the shared format was read";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE);
  }
  // The first reference is the document's; the second took nothing.
  EXPECT_NE(read.stored(0), nullptr);
  EXPECT_EQ(read.stored(1), nullptr);
}

TEST(GraphRecordFaults, ShortFilesThrow) {
  const Bytes full = fresh_format_file().bytes;
  for (size_t cut = 32; cut < full.size(); cut += 7) {
    Bytes bytes(full.begin(), full.begin() + static_cast<long>(cut));
    MemoryReader r(bytes);
    d2_graph_format* read = nullptr;
    EXPECT_THROW(r.ar() >> read, tsSerialException) << cut;
  }
}

}  // namespace
