// The records plot nodes carry: a 2-D graph format and an old 3-D plot's data list travel with
// the node through every archive generation, field by field; they are freed and copied with the
// node, and a file naming one record from two nodes is refused.
#include <gtest/gtest.h>

#include <memory>

#include "graphs/d2_graph_format.h"
#include "graphs/old_3d_plot_rebuild.h"
#include "graphs/plot_data_records.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "treeserial/tree_serial.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct TreeDeleter {
  void operator()(tree* t) const { selltree(t); }
};
using TreePtr = std::unique_ptr<tree, TreeDeleter>;

Bytes write_bytes(uint16_t generation, const tree* root) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    tsArchive ar(file.get());
    ar.Write_Header(generation);
    write_tree(ar, root);
  }
  file->Rewind();
  Bytes bytes(file->Length());
  bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), ""));
  return bytes;
}

TreePtr read_bytes(const Bytes& bytes) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  file->Rewind();
  tsArchive ar(file.get());
  if (!ar.Read_Header()) throw tsSerialException(tsSerialException::SHORT_READ);
  return TreePtr(read_tree(ar));
}

// A region root holding `expression`.
tree* rooted(tree* expression) {
  tree* root = new_region_root();
  tree* placeholder = root->right;
  root->hangRight(expression);
  placeholder->parent = nullptr;
  selltree(placeholder);
  return root;
}

tree* plot_node_with(d2_graph_format* format) {
  tree* plot = buynode(nw::PLOT);
  plot->hangLeft(buynullo());
  plot->hangRight(buynullo());
  set_plot_node_format(plot, format);
  return plot;
}

d2_graph_format* sample_format() {
  d2_graph_format* f = new_2d_graph_format();
  f->kind = 0;
  f->set_title("Damped response");
  f->title_flags = 5;
  f->width = 30;
  f->height = 11;
  f->hide_legend = 0;
  f->axes_style = 2;
  f->equal_scales = 1;
  f->x_axis.log_scale = 1;
  f->x_axis.grid_lines = 1;
  f->x_axis.grid_count = 4;
  f->x_axis.set_label("time");
  f->y_axis.show_markers = 1;
  f->y_axis.grid_colour = 0x00123456;
  f->y_axis.set_label("amplitude");
  trace2D& t = f->get_trace(3);
  t.symbol = SYMBOL_DIAMOND;
  t.colour = 5;
  t.type = TRACE_STEM;
  t.line_weight = 3;
  t.name = "envelope";
  return f;
}

void expect_same_format(const d2_graph_format& a, const d2_graph_format& b) {
  EXPECT_STREQ(a.title, b.title);
  EXPECT_EQ(a.title_flags, b.title_flags);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.hide_legend, b.hide_legend);
  EXPECT_EQ(a.hide_arguments, b.hide_arguments);
  EXPECT_EQ(a.axes_style, b.axes_style);
  EXPECT_EQ(a.equal_scales, b.equal_scales);
  EXPECT_TRUE(a.x_axis == b.x_axis);
  EXPECT_TRUE(a.y_axis == b.y_axis);
  for (int n = 0; n < kTraceCount; ++n) {
    SCOPED_TRACE(n);
    const trace2D& x = const_cast<d2_graph_format&>(a).get_trace(n);
    const trace2D& y = const_cast<d2_graph_format&>(b).get_trace(n);
    EXPECT_TRUE(x.same_style(y));
  }
}

class PlotRecordsEveryGeneration : public testing::TestWithParam<uint16_t> {};
INSTANTIATE_TEST_SUITE_P(Writer, PlotRecordsEveryGeneration, testing::ValuesIn(kWriterGenerations));

TEST_P(PlotRecordsEveryGeneration, GraphFormatTravelsWithThePlot) {
  std::unique_ptr<d2_graph_format, void (*)(d2_graph_format*)> reference(sample_format(), delete_2d_graph_format);
  // Grid colours are stored from generation 31005 on; older ones read the default.
  if (GetParam() < 31005) reference->y_axis.grid_colour = axisFormat().grid_colour;
  TreePtr original(rooted(plot_node_with(sample_format())));
  TreePtr back = read_bytes(write_bytes(GetParam(), original.get()));
  ASSERT_NE(back, nullptr);
  const d2_graph_format* read = plot_node_format(back->right);
  ASSERT_NE(read, nullptr);
  expect_same_format(*read, *reference);
}

TEST_P(PlotRecordsEveryGeneration, OldSurfaceDataTravelsWithTheNode) {
  auto data = threeDgraphData::with_default_records();
  static_cast<gridderData*>(data->find_or_add(GRIDDER_DATA))->rows = 33;
  static_cast<barData*>(data->find_or_add(BAR_DATA))->spacing = 0.25;
  tree* surface = buynode(nw::SURFACE);
  if (surface->type & HAS_LEFT_OPERAND) surface->hangLeft(buynullo());
  if (surface->type & HAS_RIGHT_OPERAND) surface->hangRight(buynullo());
  set_surface_node_data(surface, data.release());
  TreePtr original(rooted(surface));
  TreePtr back = read_bytes(write_bytes(GetParam(), original.get()));
  ASSERT_NE(back, nullptr);
  threeDgraphData* read = surface_node_data(back->right);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->count(), 3);
  EXPECT_EQ(static_cast<gridderData*>(read->find_or_add(GRIDDER_DATA))->rows, 33);
  EXPECT_DOUBLE_EQ(static_cast<barData*>(read->find_or_add(BAR_DATA))->spacing, 0.25);
}

TEST(PlotRecords, CopiesOwnTheirRecord) {
  TreePtr original(rooted(plot_node_with(sample_format())));
  TreePtr copy(copytree(original.get()));
  copy->parent = nullptr;
  d2_graph_format* a = plot_node_format(original->right);
  d2_graph_format* b = plot_node_format(copy->right);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  expect_same_format(*a, *b);
  original.reset();  // frees the original's format only
  EXPECT_STREQ(b->title, "Damped response");
}

TEST(PlotRecords, OneFormatNamedByTwoPlotsIsRefused) {
  // Two PLOT nodes pointing at one format write it once and refer back to it the second time.
  d2_graph_format* shared = sample_format();
  tree* first = plot_node_with(shared);
  tree* second = plot_node_with(shared);
  tree* both = buynode(nw::PLUS);
  both->hangLeft(first);
  both->hangRight(second);
  TreePtr original(rooted(both));
  const Bytes bytes = write_bytes(kWriterGenerations[6], original.get());
  set_plot_node_format(second, nullptr);  // the tree owned it once
  try {
    read_bytes(bytes);
    ADD_FAILURE() << "read";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE);
  }
}

}  // namespace
