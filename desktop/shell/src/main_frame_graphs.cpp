// The window side of the plot format commands.
#include <QCoreApplication>
#include <QKeyEvent>

#include "desktop/document_manager.h"
#include "desktop/graph_tool_windows.h"
#include "desktop/main_frame.h"
#include "desktop/plot_format_dialogs.h"
#include "desktop/tessary_view.h"
#include "graphformat/current_plot.h"
#include "graphformat/graph_part_dialogs.h"
#include "sheetgraph/graph2d.h"
#include "sheetmath/eq_region.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

bool CMainFrame::format_graph(CTessaryDoc& doc, bool polar, bool defaults) {
  if (doc.core() == nullptr) return false;
  // Without a formatted plot in the current region the sheet formats the defaults.
  d2_graph_format* format = defaults ? nullptr : current_plot_format(doc.core());
  CurrentPlotHost host(*doc.core(), format, [&doc] { return doc.IsModified(); },
                       [&doc](bool changed) { doc.SetModifiedFlag(changed); });
  const bool graph_polar = format != nullptr ? format->is_polar() : polar;
  return desk::show_2d_plot_format_sheet(this, host, graph_polar, format == nullptr) == QDialog::Accepted;
}

namespace main_frame_graphs {

// While the trace window is open, the arrow keys of its worksheet's windows move its cursor.
class TraceKeys final : public QObject {
 public:
  TraceKeys(docDocument& document, QObject* window) : QObject(window), document_(document) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* view = qobject_cast<CTessaryView*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (view == nullptr || view->document() == nullptr || view->document()->core() != &document_ ||
        key->modifiers() != Qt::NoModifier)
      return false;
    return desk::trace_window_key(document_, key->key());
  }

 private:
  docDocument& document_;
};

}  // namespace main_frame_graphs

bool CMainFrame::graph_tool_window(CTessaryDoc& doc, bool zoom) {
  if (doc.core() == nullptr || current_plot_graph(doc.core()) == nullptr) return false;
  bool created = false;
  QDialog* window = desk::show_graph_tool_window(this, *doc.core(), zoom, &created);
  // The window goes with its worksheet.
  if (created && !zoom) new main_frame_graphs::TraceKeys(*doc.core(), window);
  if (created)
    connect(&docs_, &CTSDocManager::documentClosing, window, [window, core = doc.core()](CTessaryDoc* closing) {
      if (closing != nullptr && closing->core() == core) window->close();
    });
  return window != nullptr;
}

bool CMainFrame::graph_double_click(CTessaryDoc& doc) {
  docDocument* core = doc.core();
  grfGraph2D* graph = core != nullptr ? current_plot_graph(core) : nullptr;
  if (graph == nullptr) return false;
  const GraphPartDialogChoice choice = graph_part_dialog_for(*graph);
  // A click on a placeholder of the plot edits it: only the graph itself opens a dialog.
  eqRegion* math = core->current_region() != nullptr ? core->current_region()->castToEq() : nullptr;
  if (choice.dialog == GraphPartDialog::format_sheet && (math == nullptr || math->getCurrentNode() != current_plot_node(core)))
    return false;
  CurrentPlotHost host(*core, &graph->format(), [&doc] { return doc.IsModified(); },
                       [&doc](bool changed) { doc.SetModifiedFlag(changed); });
  switch (choice.dialog) {
    case GraphPartDialog::axis_format: {
      GraphAxisHost axis(*graph, choice.x_axis);
      return desk::show_axis_format_dialog(this, axis) == QDialog::Accepted;
    }
    case GraphPartDialog::title:
      return desk::show_graph_title_dialog(this, host, choice.code) == QDialog::Accepted;
    case GraphPartDialog::axis_labels:
      return desk::show_axis_label_dialog(this, host) == QDialog::Accepted;
    case GraphPartDialog::format_sheet:
      break;
  }
  return desk::show_2d_plot_format_sheet(this, host, graph->is_polar(), false) == QDialog::Accepted;
}
