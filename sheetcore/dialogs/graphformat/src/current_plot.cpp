#include "graphformat/current_plot.h"

#include "docfile/document_body.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/document.h"
#include "sheetmath/ecb.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

d2_graph_format* current_plot_format(docDocument* document) {
  docRegion* region = document != nullptr ? document->current_region() : nullptr;
  eqRegion* math = region != nullptr ? region->castToEq() : nullptr;
  tree* top = math != nullptr ? math->expression() : nullptr;
  if (top == nullptr || top->NTYPE() != nw::PLOT) return nullptr;
  return plot_node_format(top);
}

DocGraphDefaults* document_graph_defaults(docDocument* document) {
  return document != nullptr ? &body_fields_of(*document).graph_defaults : nullptr;
}

CurrentPlotHost::CurrentPlotHost(docDocument& document, d2_graph_format* format, std::function<bool()> get_changed,
                                 std::function<void(bool)> set_changed)
    : GraphObjectHost(format, *document_graph_defaults(&document), std::move(get_changed), std::move(set_changed)),
      document_(document) {}

void CurrentPlotHost::apply_graph_format(const d2_graph_format& format, const GraphApplyEffects& effects) {
  GraphObjectHost::apply_graph_format(format, effects);
  if (graph_format() == nullptr) return;
  // A region whose last calculation failed calculates again too: the new format may mend it.
  docRegion* region = document_.current_region();
  eqRegion* math = region != nullptr ? region->castToEq() : nullptr;
  const bool failed = math != nullptr && math->expression() != nullptr && tree_error_code(math->expression()) != 0;
  if ((effects.recalculate || failed) && !document_.get_inhibit()) {
    document_.tsCalculate();
    document_.UpdateAllViews(HINT_RESULTS);
  }
  document_.UpdateAllViews(HINT_REDRAW);
}
