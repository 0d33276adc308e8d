// The window side of the plot format commands.
#include "desktop/main_frame.h"
#include "desktop/plot_format_dialogs.h"
#include "graphformat/current_plot.h"
#include "graphformat/graph_object_host.h"
#include "graphs/graph_defaults.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

bool CMainFrame::format_graph(CTessaryDoc& doc, bool polar) {
  d2_graph_format* format = current_plot_format(doc.core());
  if (format == nullptr) return false;
  if (graph_defaults_ == nullptr) graph_defaults_ = std::make_unique<DocGraphDefaults>();
  GraphObjectHost host(format, *graph_defaults_, [&doc] { return doc.IsModified(); },
                       [&doc](bool changed) { doc.SetModifiedFlag(changed); });
  const bool accepted = desk::show_2d_plot_format_sheet(this, host, polar, false) == QDialog::Accepted;
  if (doc.core() != nullptr) doc.core()->UpdateAllViews(HINT_REDRAW);
  return accepted;
}
