#include "plot_commands.h"

namespace plot3d {
namespace {

constexpr LWMenuCommand kPlotCommands[] = {
    {kCommandLighting, "Lighting"},
    {kCommandFog, "Fog"},
    {kCommandCornerAxes, "Corner Axes"},
    {kCommandPerimeterAxes, "Perimeter Axes"},
    {kCommandNoAxes, "No Axes"},
    {kCommandConstrainedView, "Constrained View"},
    {kCommandPerspective, "Perspective"},
    {kCommandBox, "Show Box"},
    {kCommandBorder, "Show Border"},
    {kCommandPaste, "Paste onto Plot"},
    {kCommandPasteSpecial, "Paste Special onto Plot..."},
    {kCommandProperties, "3-D Plot Format..."},
};

// The ports' commands, in a submenu of their own: the worksheet's menu of a plot holds many
// entries, and each keeps a key of its own.
constexpr LWMenuCommand kPortCommands[] = {
    {kCommandOneInput, "&One Input"},
    {kCommandTwoInputs, "&Two Inputs"},
    {kCommandThreeInputs, "T&hree Inputs"},
    {kCommandOutputs, "O&utputs"},
};

}  // namespace

int plot_axes_style(const PlotState& plot) {
  auto box = plot.box.find(0);
  if (box == plot.box.end()) return 1;
  auto style = box->second.find(kBoxAxesStyle);
  return style == box->second.end() ? 1 : static_cast<int>(style->second.number);
}

bool plot_box_shown(const PlotState& plot) {
  auto box = plot.box.find(0);
  if (box == plot.box.end()) return true;
  auto shown = box->second.find(kBoxShowBox);
  return shown == box->second.end() || shown->second.number != 0;
}

namespace {

bool set_axes_style(PlotState& plot, int style) {
  if (plot_axes_style(plot) == style) return false;
  plot.box[0][kBoxAxesStyle] = BoxValue{2 /* I2 */, static_cast<double>(style), {}};
  return true;
}

}  // namespace

LWMenu plot_context_menu(bool with_export) {
  LWMenu menu(1);
  menu[0].kind = LWMenuItem::popup;
  menu[0].text = "3-D Plot";
  for (const LWMenuCommand& c : kPlotCommands) {
    if (c.id == kCommandCornerAxes || c.id == kCommandConstrainedView || c.id == kCommandPaste) {
      menu[0].items.push_back({LWMenuItem::separator, 0, {}, true, false, {}});
      if (c.id == kCommandPaste) {
        LWMenuItem ports{LWMenuItem::popup, 0, "&Inputs and Outputs", true, false, {}};
        for (const LWMenuCommand& p : kPortCommands) ports.items.push_back({LWMenuItem::command, p.id, p.text, true, false, {}});
        menu[0].items.push_back(std::move(ports));
        menu[0].items.push_back({LWMenuItem::separator, 0, {}, true, false, {}});
      }
    }
    menu[0].items.push_back({LWMenuItem::command, c.id, c.text, true, false, {}});
  }
  if (with_export) {
    menu[0].items.push_back({LWMenuItem::separator, 0, {}, true, false, {}});
    menu[0].items.push_back({LWMenuItem::command, kCommandExport, "&Export ...", true, false, {}});
  }
  return menu;
}

bool run_plot_command(PlotState& plot, uint32_t id) {
  switch (id) {
    case kCommandLighting: plot.lighting = !plot.lighting; return true;
    case kCommandFog: plot.fog = !plot.fog; return true;
    case kCommandCornerAxes: return set_axes_style(plot, 1);
    case kCommandPerimeterAxes: return set_axes_style(plot, 0);
    case kCommandNoAxes: return set_axes_style(plot, 2);
    case kCommandConstrainedView: plot.view.constrained = !plot.view.constrained; return true;
    case kCommandPerspective: plot.view.perspective = !plot.view.perspective; return true;
    case kCommandBox: plot.box[0][kBoxShowBox] = BoxValue{11 /* BOOL */, plot_box_shown(plot) ? 0.0 : 1.0, {}}; return true;
    case kCommandBorder: plot.show_border = !plot.show_border; return true;
    default: return false;
  }
}

void update_plot_command(const PlotState& plot, LWMenuItem& item) {
  const bool flat = plot.view.flat;
  const int style = plot_axes_style(plot);
  switch (item.id) {
    case kCommandFog: item.enabled = true; item.checked = plot.fog; return;
    case kCommandCornerAxes:
    case kCommandPerimeterAxes:
      item.enabled = !flat;
      item.checked = flat ? style != 2 : style == (item.id == kCommandCornerAxes ? 1 : 0);
      return;
    case kCommandNoAxes: item.enabled = !flat; item.checked = style == 2; return;
    case kCommandOneInput:
    case kCommandTwoInputs:
    case kCommandThreeInputs:
    case kCommandOutputs:
    case kCommandPaste:
    case kCommandPasteSpecial:
    case kCommandProperties:
    case kCommandExport: return;  // the control's own
    default: break;
  }
  // The rest are disabled in a flat plot, their check left as it was.
  item.enabled = !flat;
  if (flat) return;
  switch (item.id) {
    case kCommandLighting: item.checked = plot.lighting; break;
    case kCommandConstrainedView: item.checked = plot.view.constrained; break;
    case kCommandPerspective: item.checked = plot.view.perspective; break;
    case kCommandBox: item.checked = plot_box_shown(plot); break;
    case kCommandBorder: item.checked = plot.show_border; break;
    default: break;
  }
}

}  // namespace plot3d
