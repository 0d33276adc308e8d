// The graph a document's format commands work on: the format of the PLOT node at the top of
// the current math region.
#pragma once

class docDocument;
class d2_graph_format;

// Null when the current region is not a math region with a PLOT node, or its plot has no
// format yet.
d2_graph_format* current_plot_format(docDocument* document);
