// The format record of a 2-D graph: its kind, both axis formats, up to 16 trace styles,
// legend and argument visibility, size, title and axis style, and the graph display object
// built for it. Copying and the trace table follow the format sheet's rules.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "graphs/axis_format.h"
#include "graphs/graph_data.h"
#include "graphs/trace2d.h"

inline constexpr int kTraceCount = 16;
// The title flags of a new format: shown, above the graph.
inline constexpr int32_t kDefaultTitleFlags = 3;

// The graph display object a format owns (the X-Y or polar graph); destroyed with the format.
class GraphDisplayObject {
 public:
  virtual ~GraphDisplayObject() = default;
};

class d2_graph_format : public graphData {
  TS_DECLARE_SERIAL(d2_graph_format)

 public:
  // A new format: the 16 traces with their numbered styles, kind 0.
  d2_graph_format();
  explicit d2_graph_format(int32_t graph_kind);
  d2_graph_format(const d2_graph_format&) = delete;
  d2_graph_format& operator=(const d2_graph_format&) = delete;

  // Trace n, created with its numbered style when the table has none (n from 0 to 15).
  trace2D& get_trace(int n);
  const std::map<int, trace2D>& trace_table() const { return traces; }
  bool is_polar() const { return kind != 0; }
  void set_title(const char* text) { copy_graph_text(title, text); }

  void read_data(tsArchive& ar) override;
  void write_data(tsArchive& ar) const override;

  std::map<int, trace2D> traces;
  axisFormat x_axis;
  axisFormat y_axis;
  int32_t hide_arguments = 0;
  int32_t hide_legend = 1;
  int32_t width = 21;
  int32_t height = 15;
  int32_t left_indent = 0;
  int32_t kind = 0;  // 0 X-Y; anything else polar
  int32_t title_flags = kDefaultTitleFlags;
  char title[kGraphTextSize] = {};
  int32_t axes_style = 1;  // 0 none, 1 boxed, 2 crossed
  std::unique_ptr<GraphDisplayObject> graph;  // never stored or copied
  int32_t equal_scales = 0;
};
TS_SERIAL_READ_OPERATORS(d2_graph_format)

// A new format with the defaults (kind 0); null when it cannot be allocated.
d2_graph_format* new_2d_graph_format();
// Deletes a format and, first, its graph object. Null: nothing.
void delete_2d_graph_format(d2_graph_format* format);
// Copies every setting but the graph object; trace names only where they are custom.
// Either argument null: nothing happens.
void copy_2d_graph_format(d2_graph_format* target, const d2_graph_format* source);

// The trace table of the archive form: a reference trace, the number of traces that differ
// from it, then each of those with its index. Reading refuses an index outside 0 to 15 and a
// count above 16 (tsSerialException 6); unlisted indexes get the reference trace.
void write_trace_table(tsArchive& ar, const d2_graph_format& format, int count);
void read_trace_table(tsArchive& ar, d2_graph_format& format, int count);
