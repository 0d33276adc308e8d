#include "graphs/d2_graph_format.h"

#include <new>
#include <utility>
#include <vector>

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED(d2_graph_format, graphData, 0);

d2_graph_format::d2_graph_format() {
  for (int n = 0; n < kTraceCount; ++n) traces.emplace(n, trace2D::numbered(n));
}

d2_graph_format::d2_graph_format(int32_t graph_kind) : d2_graph_format() { kind = graph_kind; }

trace2D& d2_graph_format::get_trace(int n) {
  auto found = traces.find(n);
  if (found == traces.end()) found = traces.emplace(n, trace2D::numbered(n)).first;
  return found->second;
}

d2_graph_format* new_2d_graph_format() { return new (std::nothrow) d2_graph_format; }

void delete_2d_graph_format(d2_graph_format* format) {
  if (format == nullptr) return;
  format->graph.reset();
  delete format;
}

void copy_2d_graph_format(d2_graph_format* target, const d2_graph_format* source) {
  // A format copied onto itself stays as it is (its custom names too).
  if (target == nullptr || source == nullptr || target == source) return;
  target->type = source->type;
  target->traces.clear();
  for (const auto& [n, trace] : source->traces) {
    trace2D copy = trace;
    copy.name.reset();
    target->traces.emplace(n, std::move(copy));
  }
  target->x_axis = source->x_axis;
  target->y_axis = source->y_axis;
  target->hide_arguments = source->hide_arguments;
  target->hide_legend = source->hide_legend;
  target->width = source->width;
  target->height = source->height;
  target->left_indent = source->left_indent;
  target->kind = source->kind;
  target->title_flags = source->title_flags;
  std::copy(source->title, source->title + kGraphTextSize, target->title);
  target->axes_style = source->axes_style;
  target->equal_scales = source->equal_scales;
  for (int n = 0; n < kTraceCount; ++n) {
    const auto found = source->traces.find(n);
    const char* name = found != source->traces.end() && found->second.name
                           ? found->second.name->c_str()
                           : nullptr;
    if (trace_name_is_custom(name, n)) target->get_trace(n).name = std::string(name);
  }
}

void write_trace_table(tsArchive& ar, const d2_graph_format& format, int count) {
  const trace2D reference;
  ar << static_cast<const tsObject&>(reference);
  // A trace the table has not made yet is written with the style get_trace would give it.
  std::vector<std::pair<int, trace2D>> differing;
  for (int n = 0; n < count; ++n) {
    const auto found = format.traces.find(n);
    trace2D trace = found != format.traces.end() ? found->second : trace2D::numbered(n);
    if (!trace.same_style(reference)) differing.emplace_back(n, std::move(trace));
  }
  ar << tsCompressedUint32(static_cast<uint32_t>(differing.size()));
  for (const auto& [n, trace] : differing) {
    ar << tsCompressedUint32(static_cast<uint32_t>(n));
    ar << static_cast<const tsObject&>(trace);
  }
}

void read_trace_table(tsArchive& ar, d2_graph_format& format, int count) {
  trace2D reference;
  ar >> reference;
  uint32_t listed = 0;
  ar >> tsCompressedUint32(&listed);
  if (listed > static_cast<uint32_t>(count)) throw tsSerialException(tsSerialException::SHORT_READ);
  std::vector<bool> seen(static_cast<size_t>(count), false);
  for (uint32_t k = 0; k < listed; ++k) {
    uint32_t index = 0;
    ar >> tsCompressedUint32(&index);
    if (index >= static_cast<uint32_t>(count)) throw tsSerialException(tsSerialException::SHORT_READ);
    ar >> format.get_trace(static_cast<int>(index));
    seen[index] = true;
  }
  for (int n = 0; n < count; ++n)
    if (!seen[static_cast<size_t>(n)]) format.traces[n] = reference;
}

void d2_graph_format::write_data(tsArchive& ar) const {
  write_base_part(ar);
  ar.Write_Bits(hide_arguments, hide_legend, kind != 0, equal_scales);
  ar << static_cast<uint32_t>(width) << static_cast<uint32_t>(height) << left_indent
     << title_flags << axes_style;
  ar << static_cast<const tsObject&>(x_axis) << static_cast<const tsObject&>(y_axis);
  ar.Write_NZString(title, kGraphTextSize);
  write_trace_table(ar, *this, kTraceCount);
}

void d2_graph_format::read_data(tsArchive& ar) {
  read_base_part(ar);
  int polar = 0;
  ar.Read_Bits(hide_arguments, hide_legend, polar, equal_scales);
  kind = polar;
  uint32_t w = 0, h = 0;
  ar >> w >> h >> left_indent >> title_flags >> axes_style;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  ar >> x_axis >> y_axis;
  read_graph_text(ar, title);
  read_trace_table(ar, *this, kTraceCount);
}
