// What a document's graph format commands work on: the format of the PLOT node at the top of
// the current math region, and the document's default formats.
#pragma once

#include "graphformat/graph_object_host.h"

class DocGraphDefaults;
class docDocument;
class d2_graph_format;
class grfGraph2D;
class tree;

// The PLOT node at the top of the current math region, or null.
tree* current_plot_node(docDocument* document);

// Null when the current region is not a math region with a PLOT node, or its plot has no
// format yet.
d2_graph_format* current_plot_format(docDocument* document);

// The laid-out graph of the current region's PLOT node, or null.
grfGraph2D* current_plot_graph(docDocument* document);

// The document's default X-Y and polar formats (saved with it); null without a document.
DocGraphDefaults* document_graph_defaults(docDocument* document);

// The host of the format commands: the current plot's format (null: a sheet of the defaults)
// and the document's defaults. After a format is applied the current region calculates again
// when the format asks for it (unless the document calculates manually), and every view
// redraws.
class CurrentPlotHost : public GraphObjectHost {
 public:
  CurrentPlotHost(docDocument& document, d2_graph_format* format, std::function<bool()> get_changed,
                  std::function<void(bool)> set_changed);
  void apply_graph_format(const d2_graph_format& format, const GraphApplyEffects& effects) override;
  // One of the side's two marker placeholders holds an expression whose answer cell is empty.
  bool marker_lacks_value(bool y_side) const override;

 private:
  docDocument& document_;
};
