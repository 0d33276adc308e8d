#include "sheetgraph/graph2d.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "sheetgraph/polar_graph.h"
#include "sheetgraph/xy_graph.h"
#include "sheetmath/plot_info.h"

void release_graph_tools(const grfGraph2D* graph);

namespace {

constexpr double kLogFloor = 2.220446049250313e-16;  // 2^-52

}  // namespace

grfGraph2D::~grfGraph2D() {
  forget_saved_limits();
  release_graph_tools(this);
}

grfGraph2D& grfGraph2D::of(d2_graph_format& format) {
  auto* graph = dynamic_cast<grfGraph2D*>(format.graph.get());
  if (graph == nullptr || graph->is_polar() != format.is_polar()) {
    std::unique_ptr<grfGraph2D> made;
    if (format.is_polar())
      made.reset(new polarGraph(format));
    else
      made.reset(new xyGraph(format));
    if (graph != nullptr) {  // a graph of the other kind hands over its data and owner
      made->data_ = std::move(graph->data_);
      made->redraw_hook_ = std::move(graph->redraw_hook_);
      made->plot_node_ = graph->plot_node_;
    }
    graph = made.get();
    format.graph = std::move(made);
  }
  return *graph;
}

const trace2D& grfGraph2D::trace_style(int n) const { return format_->get_trace(n); }

void grfGraph2D::apply_format(const d2_graph_format& source) {
  if (&source != format_) copy_2d_graph_format(format_, &source);
  redraw();
}

void grfGraph2D::redraw() {
  needs_layout_ = true;
  ++redraw_count_;
  if (redraw_hook_) redraw_hook_();
}

void grfGraph2D::set_plot_data(PlotData data) {
  // Every redraw lays the graph out again with its answer: the same answer keeps the cursor.
  const auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
  };
  bool unchanged = same(data.info, data_.info) && data.traces.size() == data_.traces.size();
  for (size_t n = 0; unchanged && n < data.traces.size(); ++n) unchanged = same(data.traces[n], data_.traces[n]);
  if (!unchanged) cursor_ = {};
  data_ = std::move(data);
  needs_layout_ = true;
}

void grfGraph2D::keep_cursor_on_its_point() {
  if (cursor_.found() && !data_to_pixel(cursor_.x, cursor_.y, cursor_.pixel)) cursor_ = {};
}

bool grfGraph2D::has_data() const { return data_.info.size() >= INFO_COLUMNS; }

const std::vector<double>& grfGraph2D::trace_points(int n) const {
  static const std::vector<double> none;
  return n >= 0 && n < trace_count() ? data_.traces[static_cast<size_t>(n)] : none;
}

shpPoint grfGraph2D::scale_point(double x, double y) const {
  const double w = plot_area_.right() - plot_area_.left();
  const double h = plot_area_.bottom() - plot_area_.top();
  const double fx = (x - x_min_) / x_span_;
  const double fy = (y - y_min_) / y_span_;
  auto device = [](double v) {
    if (!(v < 30000)) return v != v ? 0 : 30000;  // NaN lands at 0
    if (v < -30000) return -30000;
    return static_cast<int>(std::floor(v + 0.5));
  };
  return {device(w * fx + 0.5 + plot_area_.left()),
          device(plot_area_.bottom() - (h * fy + 0.5))};
}

bool grfGraph2D::to_axis_units(double& v, bool log) {
  if (!log) return true;
  bool error = false;
  v = plot_log10(v, error);
  return !error;
}

double plot_log10(double x, bool& error) {
  error = false;
  if (x > 0) return std::log10(x);
  if (x >= -kLogFloor) return std::log10(kLogFloor);
  error = true;
  return 0;
}
