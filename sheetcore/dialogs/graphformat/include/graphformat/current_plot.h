// What a document's graph format commands work on: the format of the PLOT node at the top of
// the current math region, and the document's default formats.
#pragma once

class DocGraphDefaults;
class docDocument;
class d2_graph_format;

// Null when the current region is not a math region with a PLOT node, or its plot has no
// format yet.
d2_graph_format* current_plot_format(docDocument* document);

// The document's default X-Y and polar formats (saved with it); null without a document.
DocGraphDefaults* document_graph_defaults(docDocument* document);
