#include "graphs/graph_format_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "graphs/plot_nodes.h"
#include "line_scanner.h"
#include "records/record_io.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {

enum class Generation { oldest, middle, current };

Generation block_generation() {
  const unsigned v = legacy_body_version() / 10000;
  if (v >= kCurrentBlockVersion) return Generation::current;
  if (v >= kMiddleBlockVersion) return Generation::middle;
  return Generation::oldest;
}

template <typename... Args>
std::string format_line(const char* format, Args... args) {
  char line[512];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

bool put(TSRY_FILE* file, const std::string& line) { return wrtrec(file, line.c_str()) == 0; }

std::string axis_line(const axisFormat& a) {
  return format_line("%d %d %d %d %d %d %d %d %d %s", a.log_scale, a.grid_lines, a.numbered,
                     a.autoscale, a.auto_grid, a.grid_count, a.show_markers, a.show_label,
                     a.axis_option, a.label);
}

std::string trace_name(const trace2D& t) {
  if (!t.name) return kNoTraceString;
  return t.name->substr(0, kBlockNameWidth);
}

// Stem is drawn from points without a line in the first trace's layout; the block knows no
// solid bars.
std::string trace_line(const trace2D& t, int n, const d2_graph_format& f, const int flags[4]) {
  const bool stem = t.type == TRACE_STEM;
  int type = t.type == TRACE_SOLIDBAR ? TRACE_BAR : t.type;
  const int style = stem ? 0 : t.line_style;
  if (n != 0) {
    return format_line("%d %d %d %d %d %d %s", t.symbol, style, t.colour, type, t.line_weight,
                       t.saved_weight, trace_name(t).c_str());
  }
  if (stem) type = TRACE_POINTS;
  return format_line("%d %d %d %d %d %d %-62s %d %d %d %d %d", t.symbol, style, t.colour, type,
                     t.line_weight, t.saved_weight, trace_name(t).c_str(), f.equal_scales,
                     flags[0], flags[1], flags[2], flags[3]);
}

std::string graph_line(const d2_graph_format& f) {
  return format_line("%d %d %d %d %d %d %d %d %s", f.hide_arguments, f.hide_legend,
                     f.axes_style, f.width, f.height, f.left_indent, f.kind, f.title_flags,
                     f.title);
}

void read_axis(const char* record, axisFormat& a, Generation g) {
  LineScanner s(record);
  char label[kGraphTextSize];
  if (g == Generation::current) {
    if (scan_ints(s, a.log_scale, a.grid_lines, a.numbered, a.autoscale, a.auto_grid,
                  a.grid_count, a.show_markers, a.show_label, a.axis_option) == 9 &&
        s.read_chars(label, kGraphTextSize - 1))
      copy_graph_text(a.label, label);
    return;
  }
  if (scan_ints(s, a.log_scale, a.grid_lines, a.numbered, a.autoscale, a.grid_count,
                a.show_markers, a.show_label) == 7 &&
      s.read_chars(label, kGraphTextSize - 1))
    copy_graph_text(a.label, label);
  a.axis_option = 1;
  a.auto_grid = a.grid_count == 0 ? 1 : 0;
}

void take_name(trace2D& t, const char* name, bool delivered) {
  if (delivered && name[0] != '\0' &&
      std::strncmp(name, kNoTraceString, sizeof kNoTraceString - 1) != 0)
    t.name = std::string(name);
  else
    t.name.reset();
}

void read_trace(const char* record, int n, d2_graph_format& f, Generation g,
                const PlotLimitNodes& limits) {
  trace2D& t = f.get_trace(n);
  LineScanner s(record);
  char name[kBlockNameWidth + 1];
  std::memset(name, 0, sizeof name);
  if (g != Generation::current) {
    const bool named = scan_ints(s, t.symbol, t.line_style, t.colour, t.type) == 4 &&
                       s.read_chars(name, kBlockNameWidth);
    t.line_weight = 1;
    t.saved_weight = 1;
    if (t.symbol == 0 && t.line_style == 0) t.line_style = 1;
    take_name(t, name, named);
    return;
  }
  const bool named = scan_ints(s, t.symbol, t.line_style, t.colour, t.type, t.line_weight,
                               t.saved_weight) == 6 &&
                     s.read_chars(name, kBlockNameWidth);
  take_name(t, name, named);
  if (n != 0 || !named) return;
  int32_t flags[4] = {};
  scan_ints(s, f.equal_scales, flags[0], flags[1], flags[2], flags[3]);
  for (int i = 0; i < 4; ++i)
    if (flags[i] != 0 && limits.node[i]) limits.node[i]->setAttr(nattr::AUTO_FILLED);
}

void read_graph_line(const char* record, d2_graph_format& f, Generation g) {
  LineScanner s(record);
  char title[kGraphTextSize];
  std::memset(title, 0, sizeof title);
  switch (g) {
    case Generation::current:
      if (scan_ints(s, f.hide_arguments, f.hide_legend, f.axes_style, f.width, f.height,
                    f.left_indent, f.kind, f.title_flags) == 8)
        s.read_chars(title, kGraphTextSize - 1);
      break;
    case Generation::middle:
      if (scan_ints(s, f.hide_arguments, f.hide_legend, f.width, f.height, f.kind,
                    f.title_flags) == 6)
        s.read_chars(title, kGraphTextSize - 1);
      f.axes_style = 1;
      break;
    case Generation::oldest:
      if (scan_ints(s, f.hide_arguments, f.hide_legend, f.width, f.height, f.kind) < 5)
        f.kind = 0;
      f.title_flags = 3;
      f.axes_style = 1;
      break;
  }
  f.set_title(title);
}

void oldest_axis_fixups(axisFormat& a) {
  a.autoscale = a.autoscale ? 0 : 1;
  a.show_markers = 0;
  a.show_label = 1;
  a.label[0] = '\0';
}

}  // namespace

bool write_2d_graph_format(TSRY_FILE* file, d2_graph_format* format, tree* plot) {
  if (!format) return true;
  int flags[4] = {};
  const PlotLimitNodes limits = plot_limit_nodes(plot);
  for (int i = 0; i < 4; ++i)
    flags[i] = limits.node[i] && limits.node[i]->tstAttr(nattr::AUTO_FILLED) ? 1 : 0;
  if (!put(file, axis_line(format->x_axis)) || !put(file, axis_line(format->y_axis)))
    return false;
  for (int n = 0; n < kTraceCount; ++n)
    if (!put(file, trace_line(format->get_trace(n), n, *format, flags))) return false;
  return put(file, graph_line(*format));
}

bool write_plot_node_format(TSRY_FILE* file, tree* node) {
  tree* plot = skip_error_wrappers(node);
  d2_graph_format* format = plot_node_format(plot);
  return !format || write_2d_graph_format(file, format, plot);
}

std::unique_ptr<d2_graph_format> read_2d_graph_format(TSRY_FILE* file, tree* plot) {
  char record[256];
  readrec(file, record);
  if (record[0] == '\0') return nullptr;
  auto format = std::make_unique<d2_graph_format>();
  format->set_title("");
  const Generation g = block_generation();
  read_axis(record, format->x_axis, g);
  readrec(file, record);
  read_axis(record, format->y_axis, g);
  if (g == Generation::oldest) {
    oldest_axis_fixups(format->x_axis);
    oldest_axis_fixups(format->y_axis);
  }
  const PlotLimitNodes limits = plot_limit_nodes(plot);
  for (int n = 0; n < kTraceCount; ++n) {
    readrec(file, record);
    read_trace(record, n, *format, g, limits);
  }
  readrec(file, record);
  read_graph_line(record, *format, g);
  return format;
}

bool write_default_plot_formats(TSRY_FILE* file, const DocGraphDefaults& defaults,
                                const char* prefix) {
  for (int32_t kind : {0, 1}) {
    d2_graph_format* format = defaults.stored(kind);
    if (!format) continue;
    const std::string command = std::string(prefix ? prefix : "") + kPlotFormatCommand;
    if (!put(file, command) || !write_2d_graph_format(file, format, nullptr)) return false;
  }
  return true;
}

void read_plot_format_command(TSRY_FILE* file, DocGraphDefaults& defaults, bool before_3_0) {
  if (before_3_0) return;
  if (auto format = read_2d_graph_format(file, nullptr))
    replace_default_2d_graph_format(&defaults, std::move(format));
}
