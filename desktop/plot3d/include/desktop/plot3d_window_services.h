// What the program's windows do for hosted 3-D plot controls: open a plot's own property sheet
// over its page models, ask for the file of its Export command, run the drag of an annotation
// out of a plot, and hand a plot the clipboard and its Paste Special choice. Offered in the
// program's application host; a hosted plot reaches them through its container site.
#pragma once

#include <optional>

#include "desktop/region_drag.h"
#include "platform/unknown.h"
#include "plot3d/plot_window_services.h"

class QWidget;
class SiteServices;

namespace desk {

// Dialogs open over `parent`, or over the active window when it is null.
void install_plot3d_window_services(SiteServices& site, QWidget* parent = nullptr);
void remove_plot3d_window_services(SiteServices& site);
// Runs the drags of annotations out of plots: the system's drag when none is set (tests hand
// the data to a drop target themselves).
void set_plot3d_drag_runner(DragRunner run);

// The export's save dialog (VRML, EPS, POV-Ray or bitmap, the last choice selected), then for a
// bitmap its resolution and depth; none when cancelled.
std::optional<plot3d::ExportFileChoice> ask_plot3d_export_file(QWidget* parent, const plot3d::ExportFileChoice& last);
// The plot's property sheet over the control's pages, opened on the page shown last; true when
// the pages were applied (by OK or Apply).
bool run_plot3d_property_sheet(IUnknown* control, QWidget* parent);

}  // namespace desk
