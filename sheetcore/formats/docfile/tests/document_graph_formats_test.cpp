// The document's default graph formats in a configuration file, and the format a new plot
// takes from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "docfile_fixture.h"
#include "graphs/graph_defaults.h"
#include "graphs/plot_nodes.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

void rewind_record_file(TSRY_FILE* f) {
  f->close();
  f->position = 0;
  f->status = 0;
}

RecordFilePtr record_file_with(const std::string& text) {
  RecordFilePtr f = begun_memory_record_file();
  f->write(text.data(), 1, text.size());
  rewind_record_file(f.get());
  return f;
}

std::vector<std::string> lines_of(TSRY_FILE* f) {
  rewind_record_file(f);
  std::vector<std::string> lines;
  char buffer[4096];
  while (f->gets(buffer, sizeof buffer) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  rewind_record_file(f);
  return lines;
}

DocGraphDefaults& defaults_of(docDocument& doc) { return body_fields_of(doc).graph_defaults; }

// Both defaults away from a new format's settings.
void change_defaults(docDocument& doc) {
  d2_graph_format* xy = defaults_of(doc).get(0);
  xy->x_axis.log_scale = 1;
  xy->y_axis.grid_count = 7;
  xy->axes_style = 2;
  xy->get_trace(2).colour = 4;
  d2_graph_format* polar = defaults_of(doc).get(1);
  polar->hide_legend = 0;
  polar->axes_style = 0;
}

void expect_changed_defaults(docDocument& doc) {
  const d2_graph_format* xy = defaults_of(doc).stored(0);
  const d2_graph_format* polar = defaults_of(doc).stored(1);
  ASSERT_NE(xy, nullptr);
  ASSERT_NE(polar, nullptr);
  EXPECT_EQ(xy->kind, 0);
  EXPECT_EQ(xy->x_axis.log_scale, 1);
  EXPECT_EQ(xy->y_axis.grid_count, 7);
  EXPECT_EQ(xy->axes_style, 2);
  EXPECT_EQ(const_cast<d2_graph_format*>(xy)->get_trace(2).colour, 4);
  EXPECT_NE(polar->kind, 0);
  EXPECT_EQ(polar->hide_legend, 0);
  EXPECT_EQ(polar->axes_style, 0);
}

using GraphDefaults = BodyTest;

TEST_F(GraphDefaults, AConfigurationFileCarriesBothDefaultFormats) {
  auto written = new_document();
  change_defaults(*written);
  RecordFilePtr f = begun_memory_record_file();
  ASSERT_EQ(written->WriteConfigFile(f.get()), 1);
  const std::vector<std::string> lines = lines_of(f.get());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], ".TSC 30402");
  int plot_formats = 0;
  for (const std::string& l : lines) {
    plot_formats += l == "PLOTFORMAT" ? 1 : 0;
    EXPECT_NE(l.rfind(".CMD", 0), 0u) << "a configuration file has no body prefix: " << l;
  }
  EXPECT_EQ(plot_formats, 2);

  set_legacy_body_version(123);
  auto read = new_document();
  read->ConfigureFile(f.get(), 0);
  expect_changed_defaults(*read);
  EXPECT_EQ(legacy_body_version(), 123u) << "the file's generation is kept for its own reading";
  EXPECT_TRUE(sink.texts.empty());
  reset_legacy_body_version();
}

TEST_F(GraphDefaults, ADocumentWithoutDefaultsWritesNoFormats) {
  auto doc = new_document();
  RecordFilePtr f = begun_memory_record_file();
  ASSERT_EQ(doc->WriteConfigFile(f.get()), 1);
  for (const std::string& l : lines_of(f.get())) EXPECT_EQ(l.find("PLOTFORMAT"), std::string::npos);
}

// Broken blocks change nothing and do not stop the lines after them being read.
TEST_F(GraphDefaults, ABrokenBlockLeavesTheDefaults) {
  const std::string cases[] = {
      ".TSC 30402\nPLOTFORMAT\n",
      ".TSC 30402\nPLOTFORMAT\n\nBKCOLOR 1 2 3\n",
  };
  for (const std::string& text : cases) {
    auto doc = new_document();
    RecordFilePtr f = record_file_with(text);
    doc->ConfigureFile(f.get(), 0);
    EXPECT_EQ(defaults_of(*doc).stored(0), nullptr) << text;
    EXPECT_EQ(defaults_of(*doc).stored(1), nullptr) << text;
  }
}

TEST_F(GraphDefaults, ANewPlotTakesTheDefaultOfItsKind) {
  auto doc = new_document();
  change_defaults(*doc);
  for (int kind : {0, 1}) {
    tree* plot = buynode(nw::PLOT);
    ASSERT_NE(plot, nullptr);
    attach_new_plot_format(plot, doc.get(), kind);
    d2_graph_format* f = plot_node_format(plot);
    ASSERT_NE(f, nullptr) << kind;
    EXPECT_EQ(f->kind != 0, kind != 0);
    EXPECT_NE(f, defaults_of(*doc).stored(kind)) << "the plot owns a copy";
    EXPECT_EQ(f->axes_style, kind == 0 ? 2 : 0);
    if (kind == 0) EXPECT_EQ(f->y_axis.grid_count, 7);
    // A plot that has a format keeps it.
    attach_new_plot_format(plot, doc.get(), 1 - kind);
    EXPECT_EQ(plot_node_format(plot), f);
    selltree(plot);
  }
}

}  // namespace
