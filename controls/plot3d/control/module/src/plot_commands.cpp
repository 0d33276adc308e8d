#include "plot_commands.h"

#include <memory>

#include "plot3d/pages/popup_menu.h"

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

namespace {

// The plot's menu as the control keeps it: a bar of one popup, "3-D Plot", whose commands come
// in groups, the ports' commands in a submenu.
pages::Menu plot_menu_bar() {
  auto ports = std::make_shared<pages::Menu>();
  for (const LWMenuCommand& p : kPortCommands) ports->items.push_back({static_cast<int>(p.id), p.text, nullptr});
  auto plot = std::make_shared<pages::Menu>();
  for (const LWMenuCommand& c : kPlotCommands) {
    if (c.id == kCommandCornerAxes || c.id == kCommandConstrainedView || c.id == kCommandPaste) {
      plot->items.push_back({});
      if (c.id == kCommandPaste) {
        plot->items.push_back({-1, "&Inputs and Outputs", ports});
        plot->items.push_back({});
      }
    }
    plot->items.push_back({static_cast<int>(c.id), c.text, nullptr});
  }
  pages::Menu bar;
  bar.items.push_back({-1, "3-D Plot", plot});
  return bar;
}

LWMenuItem menu_item(const pages::MenuItem& item) {
  if (item.submenu) {
    LWMenuItem popup{LWMenuItem::popup, 0, item.text, true, false, {}};
    for (const pages::MenuItem& sub : item.submenu->items) popup.items.push_back(menu_item(sub));
    return popup;
  }
  if (item.id == 0) return {LWMenuItem::separator, 0, {}, true, false, {}};
  return {LWMenuItem::command, static_cast<uint32_t>(item.id), item.text, true, false, {}};
}

}  // namespace

LWMenu plot_context_menu(bool with_export) {
  // The bar's items one level deep, its submenus shared.
  pages::Menu popup;
  if (!pages::build_popup_menu(plot_menu_bar(), popup)) return {};
  if (with_export && !popup.items.empty() && popup.items.front().submenu) {
    pages::Menu& plot = *popup.items.front().submenu;
    plot.items.push_back({});
    plot.items.push_back({static_cast<int>(kCommandExport), "&Export ...", nullptr});
  }
  LWMenu menu;
  for (const pages::MenuItem& item : popup.items) menu.push_back(menu_item(item));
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
