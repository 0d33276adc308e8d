// A graph format, a recording context and plot values sampled from functions, for the drawing
// tests of the 2-D graphs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "draw_testing/recording_context.h"
#include "graphs/plot_limits.h"
#include "sheetcore/grid_units.h"
#include "sheetgraph/graph2d.h"

using SampledFunction = std::function<double(double)>;

// Each function sampled at n points over [lo, hi]; the info row holds the data ranges and, as
// the limits used, the given ones (the data's own where a limit is NaN).
inline PlotData sample_plot(const std::vector<SampledFunction>& fns, double lo, double hi, int n,
                            double y_lower = NAN, double y_upper = NAN) {
  PlotData data;
  data.info.assign(40, kInfoUnset);
  double ymin = INFINITY, ymax = -INFINITY;
  for (const SampledFunction& f : fns) {
    std::vector<double> pts;
    for (int i = 0; i < n; ++i) {
      const double x = lo + (hi - lo) * i / (n - 1);
      const double y = f(x);
      pts.push_back(x);
      pts.push_back(y);
      ymin = std::fmin(ymin, y);
      ymax = std::fmax(ymax, y);
    }
    data.traces.push_back(std::move(pts));
  }
  data.info[INFO_X_MIN] = lo;
  data.info[INFO_X_MAX] = hi;
  data.info[INFO_Y_MIN] = ymin;
  data.info[INFO_Y_MAX] = ymax;
  data.info[INFO_USED_X_LOWER] = lo;
  data.info[INFO_USED_X_UPPER] = hi;
  data.info[INFO_USED_Y_LOWER] = std::isnan(y_lower) ? ymin : y_lower;
  data.info[INFO_USED_Y_UPPER] = std::isnan(y_upper) ? ymax : y_upper;
  data.info[INFO_TRACE_COUNT] = static_cast<double>(fns.size());
  return data;
}

class GraphTest : public testing::Test {
 protected:
  void SetUp() override {
    set_machine_grid_units({8, 8});
    format.hide_legend = 1;
  }
  void TearDown() override { set_machine_grid_units({0, 0}); }

  // Lays the graph out and draws it into a fresh record.
  grfGraph2D& draw(const PlotData& data) {
    grfGraph2D& graph = grfGraph2D::of(format);
    graph.set_plot_data(data);
    gc.clear();
    graph.pack(&gc);
    graph.show(&gc);
    return graph;
  }

  // The points of every patterned polyline drawn (the line traces), one list per call.
  std::vector<std::vector<shpPoint>> drawn_lines() const {
    std::vector<std::vector<shpPoint>> lines;
    for (const RecordedOp& op : gc.of("dspLineDDAPolyline")) {
      std::vector<shpPoint> pts;
      for (size_t i = 3; i + 1 < op.args.size(); i += 2) pts.push_back({op.args[i], op.args[i + 1]});
      lines.push_back(std::move(pts));
    }
    return lines;
  }

  d2_graph_format format;
  RecordingContext gc;
};
