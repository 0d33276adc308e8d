#include "graphformat/current_plot.h"

#include "docfile/document_body.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/document.h"
#include "sheetgraph/graph2d.h"
#include "sheetmath/ecb.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

tree* current_plot_node(docDocument* document) {
  docRegion* region = document != nullptr ? document->current_region() : nullptr;
  eqRegion* math = region != nullptr ? region->castToEq() : nullptr;
  tree* top = math != nullptr ? math->expression() : nullptr;
  return top != nullptr && top->NTYPE() == nw::PLOT ? top : nullptr;
}

d2_graph_format* current_plot_format(docDocument* document) {
  tree* plot = current_plot_node(document);
  return plot != nullptr ? plot_node_format(plot) : nullptr;
}

grfGraph2D* current_plot_graph(docDocument* document) {
  d2_graph_format* format = current_plot_format(document);
  return format != nullptr && format->graph != nullptr ? &grfGraph2D::of(*format) : nullptr;
}

DocGraphDefaults* document_graph_defaults(docDocument* document) {
  return document != nullptr ? &body_fields_of(*document).graph_defaults : nullptr;
}

CurrentPlotHost::CurrentPlotHost(docDocument& document, d2_graph_format* format, std::function<bool()> get_changed,
                                 std::function<void(bool)> set_changed)
    : GraphObjectHost(format, *document_graph_defaults(&document), std::move(get_changed), std::move(set_changed)),
      document_(document) {}

void CurrentPlotHost::apply_graph_format(const d2_graph_format& format, const GraphApplyEffects& effects) {
  docRegion* region = document_.current_region();
  // The plot is drawn again where it stood and where it stands with its new format.
  if (region != nullptr && graph_format() != nullptr) region->invalidate_window_rect(1);
  GraphObjectHost::apply_graph_format(format, effects);
  if (graph_format() == nullptr) return;
  if (region != nullptr) region->invalidate_window_rect(1);
  // A region whose last calculation failed calculates again too: the new format may mend it.
  eqRegion* math = region != nullptr ? region->castToEq() : nullptr;
  const bool failed = math != nullptr && math->expression() != nullptr && tree_error_code(math->expression()) != 0;
  if ((effects.recalculate || failed) && !document_.get_inhibit()) {
    document_.tsCalculate();
    document_.UpdateAllViews(HINT_RESULTS);
  } else if (region != nullptr) {
    // The graph takes its colours and lines when it is laid out with its answer: fetched again.
    region->set_calc_status(region->calc_status() | docRegion::ANSWER_DUE | docRegion::DISPLAY_CHANGED);
    document_.UpdateAllViews(HINT_RESULTS);
  }
  document_.UpdateAllViews(HINT_REDRAW);
}

bool CurrentPlotHost::marker_lacks_value(bool y_side) const {
  tree* plot = current_plot_node(&document_);
  tree* side = plot != nullptr ? (y_side ? plot->left : plot->right) : nullptr;
  // A side's markers are the two operands of its left operand's right operand.
  tree* markers = side != nullptr && side->left != nullptr ? side->left->right : nullptr;
  if (markers == nullptr) return false;
  for (const tree* marker : {markers->left, markers->right})
    if (marker != nullptr && marker->NTYPE() != nw::NULLO &&
        (marker->value_cell == nullptr || *marker->value_cell == nullptr))
      return true;
  return false;
}
