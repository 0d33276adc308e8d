// The window side of the plot format commands.
#include "desktop/main_frame.h"
#include "desktop/plot_format_dialogs.h"
#include "graphformat/current_plot.h"
#include "graphformat/graph_object_host.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

bool CMainFrame::format_graph(CTessaryDoc& doc, bool polar, bool defaults) {
  DocGraphDefaults* document_defaults = document_graph_defaults(doc.core());
  if (document_defaults == nullptr) return false;
  // Without a formatted plot in the current region the sheet formats the defaults.
  d2_graph_format* format = defaults ? nullptr : current_plot_format(doc.core());
  GraphObjectHost host(format, *document_defaults, [&doc] { return doc.IsModified(); },
                       [&doc](bool changed) { doc.SetModifiedFlag(changed); });
  const bool accepted =
      desk::show_2d_plot_format_sheet(this, host, format != nullptr ? format->is_polar() : polar, format == nullptr) ==
      QDialog::Accepted;
  doc.core()->UpdateAllViews(HINT_REDRAW);
  return accepted;
}
