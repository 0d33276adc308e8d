#include "graphs/graph_defaults.h"

#include <new>

d2_graph_format* DocGraphDefaults::get(int32_t kind) {
  std::unique_ptr<d2_graph_format>& s = slot(kind);
  if (s == nullptr) s.reset(new (std::nothrow) d2_graph_format(kind));
  return s.get();
}

void DocGraphDefaults::replace(std::unique_ptr<d2_graph_format> format) {
  if (format == nullptr) return;
  const int32_t kind = format->kind;
  put(kind, std::move(format));
}

void DocGraphDefaults::put(int32_t kind, std::unique_ptr<d2_graph_format> format) {
  std::unique_ptr<d2_graph_format>& s = slot(kind);
  delete_2d_graph_format(s.release());
  s = std::move(format);
}

void DocGraphDefaults::clear() {
  delete_2d_graph_format(xy_.release());
  delete_2d_graph_format(polar_.release());
}

d2_graph_format* default_2d_graph_format(DocGraphDefaults* defaults, int32_t kind) {
  return defaults != nullptr ? defaults->get(kind) : nullptr;
}

d2_graph_format* stored_default_2d_graph_format(const DocGraphDefaults* defaults, int32_t kind) {
  return defaults != nullptr ? defaults->stored(kind) : nullptr;
}

void replace_default_2d_graph_format(DocGraphDefaults* defaults,
                                     std::unique_ptr<d2_graph_format> format) {
  if (defaults != nullptr) defaults->replace(std::move(format));
}

void clear_default_2d_graph_formats(DocGraphDefaults* defaults) {
  if (defaults != nullptr) defaults->clear();
}

namespace {

std::unique_ptr<d2_graph_format>& scratch_holder() {
  static std::unique_ptr<d2_graph_format> scratch = std::make_unique<d2_graph_format>();
  return scratch;
}

}  // namespace

d2_graph_format& graph_format_scratch() { return *scratch_holder(); }

void reset_graph_format_scratch() { scratch_holder() = std::make_unique<d2_graph_format>(); }

void load_scratch_from_default(DocGraphDefaults* defaults, int32_t kind) {
  copy_2d_graph_format(&graph_format_scratch(), default_2d_graph_format(defaults, kind));
}

void load_scratch_from_graph(const d2_graph_format* graph_format, DocGraphDefaults* defaults,
                             int32_t kind) {
  if (graph_format != nullptr)
    copy_2d_graph_format(&graph_format_scratch(), graph_format);
  else
    load_scratch_from_default(defaults, kind);
}

void apply_scratch_to_graph(std::unique_ptr<d2_graph_format>& graph_format) {
  if (graph_format == nullptr) graph_format = std::make_unique<d2_graph_format>();
  copy_2d_graph_format(graph_format.get(), &graph_format_scratch());
}

void store_scratch_as_default(DocGraphDefaults* defaults) {
  if (defaults == nullptr) return;
  const d2_graph_format& scratch = graph_format_scratch();
  d2_graph_format local;
  copy_2d_graph_format(&local, &scratch);
  for (axisFormat* axis : {&local.x_axis, &local.y_axis}) {
    axis->show_label = 1;
    axis->set_label("");
  }
  local.title_flags = kDefaultTitleFlags;
  local.set_title("");
  copy_2d_graph_format(defaults->get(scratch.kind), &local);
}

std::unique_ptr<d2_graph_format> format_from_default(DocGraphDefaults* defaults, int32_t kind) {
  auto format = std::make_unique<d2_graph_format>(kind);
  copy_2d_graph_format(format.get(), default_2d_graph_format(defaults, kind));
  return format;
}

void set_scratch_title(const char* text, int32_t flags) {
  d2_graph_format& scratch = graph_format_scratch();
  scratch.set_title(text);
  scratch.title_flags = flags;
}

void set_scratch_x_axis_label(const char* text, int32_t show) {
  graph_format_scratch().x_axis.set_label(text);
  graph_format_scratch().x_axis.show_label = show;
}

void set_scratch_y_axis_label(const char* text, int32_t show) {
  graph_format_scratch().y_axis.set_label(text);
  graph_format_scratch().y_axis.show_label = show;
}
