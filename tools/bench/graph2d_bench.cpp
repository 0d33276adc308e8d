// 2-D graphs: laying out and drawing a graph of 16 traces of 10,000 points each, reading the
// trees of 100 plots with their graph formats back from the archive, and a plot of 10,001 points
// calculated by the engine and drawn (run with TESSARY_HOME set to the build home).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "draw_testing/recording_context.h"
#include "graphs/d2_graph_format.h"
#include "graphs/plot_limits.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/grid_units.h"
#include "sheetgraph/graph2d.h"
#include "sheetgraph/plot_value.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "treeserial/tree_serial.h"

namespace {

PlotData sixteen_traces(int points) {
  PlotData data;
  data.info.assign(40, kInfoUnset);
  for (int n = 0; n < 16; ++n) {
    std::vector<double> pts;
    pts.reserve(2 * static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
      const double x = 10.0 * i / (points - 1);
      pts.push_back(x);
      pts.push_back(std::sin(x * (n + 1)) * (n + 1));
    }
    data.traces.push_back(std::move(pts));
  }
  const double limits[][2] = {{INFO_USED_X_LOWER, 0}, {INFO_USED_X_UPPER, 10}, {INFO_USED_Y_LOWER, -16},
                              {INFO_USED_Y_UPPER, 16}};
  for (const auto& l : limits) data.info[static_cast<size_t>(l[0])] = l[1];
  return data;
}

void BM_DrawSixteenTracesOfTenThousandPoints(benchmark::State& state) {
  set_machine_grid_units({8, 8});
  d2_graph_format format;
  format.width = 120;
  format.height = 80;
  grfGraph2D& graph = grfGraph2D::of(format);
  graph.set_plot_data(sixteen_traces(10000));
  RecordingContext gc;
  for (auto _ : state) {
    gc.clear();
    graph.redraw();
    graph.show(&gc);
    benchmark::DoNotOptimize(gc.ops.size());
  }
  state.SetItemsProcessed(state.iterations() * 16 * 10000);
  set_machine_grid_units({0, 0});
}
BENCHMARK(BM_DrawSixteenTracesOfTenThousandPoints)->Unit(benchmark::kMillisecond);

tree* bench_plot_node(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  if (l != nullptr) n->hangLeft(l);
  if (r != nullptr) n->hangRight(r);
  return n;
}

// One side of a plot with empty limits and markers.
tree* bench_plot_side(tree* expressions) {
  tree* empty_pair = bench_plot_node(nw::BIND, buynullo(), buynullo());
  tree* limits = bench_plot_node(nw::BIND, empty_pair, bench_plot_node(nw::BIND, buynullo(), buynullo()));
  return bench_plot_node(nw::BIND, limits, expressions);
}

eqRegion* bench_equation(docDocument& doc, tree* expression, int y) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(expression);
  eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
  doc.insert_region(eq, 1, true, false);
  return eq;
}

// x := 0, 0.001 .. 10 and a graph of x^2 against x: the request sent, the engine's sampling,
// the answer read into the graph and the graph drawn.
void BM_CalculateAndDrawAPlotOfTenThousandPoints(benchmark::State& state) {
  set_machine_grid_units({8, 8});
  docDocument doc(true);
  if (doc.engine() == nullptr) {
    state.SkipWithError("no engine: set TESSARY_HOME to the build home");
    return;
  }
  tree* first_second = bench_plot_node(nw::SEQUENCE, buyname("0"), buyname("0.001"));
  bench_equation(doc, bench_plot_node(nw::DEFINE, buyname("x"), bench_plot_node(nw::RANGE, first_second, buyname("10"))), 0);
  tree* square = bench_plot_node(nw::POWER, buyname("x"), buyname("2"));
  eqRegion* graph = bench_equation(doc, bench_plot_node(nw::PLOT, bench_plot_side(square), bench_plot_side(buyname("x"))), 40);
  RecordingContext gc;
  for (auto _ : state) {
    graph->Update();
    doc.Recalculate();
    const PlotData data = plot_data_from_value(graph->GetUnitedAnswer());
    if (data.traces.size() != 1 || data.traces[0].size() != 20002) {
      state.SkipWithError("the plot has no trace of 10,001 points");
      break;
    }
    d2_graph_format* format = plot_node_format(graph->topNode());
    if (format == nullptr) {
      format = new_2d_graph_format();
      set_plot_node_format(graph->topNode(), format);
    }
    grfGraph2D& g = grfGraph2D::of(*format);
    g.set_plot_data(data);
    gc.clear();
    g.redraw();
    g.show(&gc);
    benchmark::DoNotOptimize(gc.ops.size());
  }
  state.SetItemsProcessed(state.iterations() * 10001);
  set_machine_grid_units({0, 0});
}
BENCHMARK(BM_CalculateAndDrawAPlotOfTenThousandPoints)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> hundred_plots() {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    tsArchive ar(file.get());
    ar.Write_Header(kWriterGenerations[std::size(kWriterGenerations) - 1]);
    // Every tree stays alive until the archive is done: it maps objects by address.
    std::vector<tree*> roots;
    for (int i = 0; i < 100; ++i) {
      tree* plot = buynode(nw::PLOT);
      plot->hangLeft(buynullo());
      plot->hangRight(buynullo());
      d2_graph_format* format = new_2d_graph_format();
      format->set_title("graph");
      format->get_trace(i % 16).colour = i % 8;
      set_plot_node_format(plot, format);
      tree* root = new_region_root();
      tree* placeholder = root->right;
      root->hangRight(plot);
      placeholder->parent = nullptr;
      selltree(placeholder);
      write_tree(ar, root);
      roots.push_back(root);
    }
    for (tree* root : roots) selltree(root);
  }
  file->Rewind();
  std::vector<uint8_t> bytes(file->Length());
  bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), ""));
  return bytes;
}

void BM_OpenHundredGraphs(benchmark::State& state) {
  const std::vector<uint8_t> bytes = hundred_plots();
  for (auto _ : state) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
    file->Rewind();
    tsArchive ar(file.get());
    ar.Read_Header();
    std::vector<tree*> roots;
    for (int i = 0; i < 100; ++i) roots.push_back(read_tree(ar));
    for (tree* root : roots) selltree(root);
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenHundredGraphs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
