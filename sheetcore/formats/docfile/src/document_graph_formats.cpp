// The document's default graph formats where the lower layers reach them: in its
// configuration lines (PLOTFORMAT and its block) and for a new plot, which takes the default
// of its kind.
#include "docfile/document_body.h"
#include "graphs/graph_format_lines.h"
#include "graphs/plot_nodes.h"
#include "records/record_io.h"
#include "sheetcore/config_graph_formats.h"
#include "sheetmath/plot_selection.h"

namespace document_graph_formats {

void read_config_plot_format(docDocument& doc, TSRY_FILE* file) {
  read_plot_format_command(file, body_fields_of(doc).graph_defaults, legacy_body_version() / 10000 < 30000);
}

bool write_config_plot_formats(docDocument& doc, TSRY_FILE* file, const char* prefix) {
  return write_default_plot_formats(file, body_fields_of(doc).graph_defaults, prefix);
}

void attach_default_format(tree* plot, docDocument* document, int kind) {
  if (document == nullptr || plot_node_format(plot) != nullptr) return;
  std::unique_ptr<d2_graph_format> format = format_from_default(&body_fields_of(*document).graph_defaults, kind);
  if (format != nullptr) set_plot_node_format(plot, format.release());
}

struct Registration {
  Registration() {
    set_config_graph_formats({&read_config_plot_format, &write_config_plot_formats});
    set_new_plot_format(&attach_default_format);
  }
};
const Registration registration;

}  // namespace document_graph_formats
