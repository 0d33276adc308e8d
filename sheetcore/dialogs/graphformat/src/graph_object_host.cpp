#include "graphformat/graph_object_host.h"

#include "sheetgraph/graph2d.h"

void GraphObjectHost::apply_graph_format(const d2_graph_format& format, const GraphApplyEffects& effects) {
  effects_ = effects;
  if (format_ == nullptr) return;
  grfGraph2D::of(*format_).apply_format(format);
  set_document_changed(true);
}
