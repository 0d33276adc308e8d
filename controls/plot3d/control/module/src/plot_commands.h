// The option commands of the plot's context menu: lighting, fog, the axes style, constrained
// view, perspective, the box and the border, with their enabling and check rules.
#pragma once

#include <cstdint>

#include "lwfc/control_interfaces.h"
#include "plot3d/plot_state.h"

namespace plot3d {

enum PlotCommand : uint32_t {
  kCommandLighting = 32823, kCommandFog = 32824, kCommandCornerAxes = 32825, kCommandPerimeterAxes = 32826,
  kCommandNoAxes = 32827, kCommandConstrainedView = 32831, kCommandPerspective = 32832, kCommandBox = 32833,
  kCommandBorder = 32834, kCommandExport = 32828, kCommandProperties = 32780,
  kCommandPaste = 0xE125, kCommandPasteSpecial = 0xE127,
  // Ports of the data-flow component.
  kCommandOneInput = 32772, kCommandTwoInputs = 32913, kCommandThreeInputs = 32774, kCommandOutputs = 32830,
};

// The box's properties the commands switch (ids of the box object).
inline constexpr int kBoxAxesStyle = 7;
inline constexpr int kBoxShowBox = 9;

// The box's axes style (0 perimeter, 1 corner, 2 none; corner when unset) and whether it is
// shown (yes when unset).
int plot_axes_style(const PlotState& plot);
bool plot_box_shown(const PlotState& plot);

// The context menu: one popup of the option commands, "Paste onto Plot" and "Paste Special onto
// Plot...", and "3-D Plot Format..." (the property sheet), and "Export ..." after a separator
// when `with_export` (the "ShowExportMenu" setting).
LWMenu plot_context_menu(bool with_export = false);
// Runs a command; false when it changed nothing.
bool run_plot_command(PlotState& plot, uint32_t id);
// Sets the item's enabled and checked state for the plot as it is.
void update_plot_command(const PlotState& plot, LWMenuItem& item);

}  // namespace plot3d
