// The window side of stopping a long plot drawing: while the plot draws, the window's pending
// events are looked at now and then for Escape (keys and mouse presses meanwhile are dropped,
// repaints wait until the drawing is done); Escape brings up the question whether to stop.
#pragma once

#include "platform/unknown.h"
#include "plot3d/plot_window_services.h"

class QWidget;

namespace desk {

// The prompt service hosted plots find through their container site; its dialog opens over
// `parent`, or over the active window when that is null. Made with no reference.
plot3d::IPlot3DInterruptPrompt* make_plot3d_interrupt_prompt(QWidget* parent);

}  // namespace desk
