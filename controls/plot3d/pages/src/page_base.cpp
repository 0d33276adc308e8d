#include "plot3d/pages/page_base.h"

#include <iterator>

namespace plot3d::pages {

PlotPage::HelpTopics PlotPage::help_topics() const {
  // By page index: the frame's topics, then the sheet's.
  static constexpr HelpTopics kTopics[] = {
    // general
    {{"3d_plot_format_dialog_box_general_tab.html", "Linkweaver3d_plot_format_dialog_box_general.html"},
     {"3d_plot_format_dialog_box_general_tab.html", "Linkweaver3d_plot_format_dialog_box_general.html"}},
    // axes
    {{"3d_plot_format_dialog_box_axes_tab.html", "Linkweaver3d_plot_format_dialog_box_axes.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_Axes.html", "3D_Plot_Format_dialog_box_Axes_tab.html"}},
    // appearance
    {{"3d_plot_format_dialog_box_appearance_tab.html", "Linkweaver3d_plot_format_dialog_box_appearance.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_appearance.html", "3D_Plot_Format_dialog_box_appearance_tab.html"}},
    // lighting
    {{"3d_plot_format_dialog_box_lighting_tab.html", "Linkweaver3d_plot_format_dialog_box_light.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_Light.html", "3D_Plot_Format_dialog_box_Lighting_tab.html"}},
    // title
    {{"3d_plot_format_dialog_box_title_tab.html", "Linkweaver3d_plot_format_dialog_box_title.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_Title.html", "3D_Plot_Format_dialog_box_Title_tab.html"}},
    // back planes
    {{"3d_plot_format_dialog_box_backplanes_tab.html", "Linkweaver3d_plot_format_dialog_box_back.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_Back.html", "3D_Plot_Format_dialog_box_Backplanes_tab.html"}},
    // special
    {{"3d_plot_format_dialog_box_special_tab.html", "Linkweaver3d_plot_format_dialog_box_specl.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_specl.html", "3D_Plot_Format_dialog_box_special_tab.html"}},
    // advanced
    {{"3d_plot_format_dialog_box_advanced_tab.html", "Linkweaver3d_plot_format_dialog_box_adv.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_adv.html", "3D_Plot_Format_dialog_box_advanced_tab.html"}},
    // quick plot
    {{"3d_plot_format_dialog_box_(quickplot_data_tab).html", "Linkweaver3d_plot_format_dialog_box_qp.html"},
     {"Linkweaver3D_Plot_Format_dialog_box_qp.html", "3D_Plot_Format_dialog_box_(quickplot_data_tab).html"}},
  };
  static_assert(std::size(kTopics) == static_cast<size_t>(PageIndex::quick_plot) + 1);
  return kTopics[static_cast<int>(index_)];
}

void PlotPage::activate() {
  if (memory_) memory_->page = static_cast<int>(index_);
  if (!loaded_) {
    load();
    loaded_ = true;
    update_controls();
  }
}

void PlotPage::command() {
  modified_ = true;
  if (!loaded_) return;
  try {
    update_controls();
  } catch (...) {
    // The enabled state stays as it was.
  }
  after_command();
}

bool PlotPage::kill_active(std::string* message) {
  if (auto refused = validate()) {
    if (message) *message = *refused;
    return false;
  }
  return true;
}

bool PlotPage::apply(std::string* message) {
  if (!kill_active(message)) return false;
  apply_to_objects();
  modified_ = false;
  cancelToClose_ = true;
  return true;
}

bool all_two_dimensional(const std::vector<std::optional<ViewAs>>& pending) {
  for (const auto& v : pending) {
    if (!v || (*v != ViewAs::contour && *v != ViewAs::vector_field)) return false;
  }
  return true;
}

}  // namespace plot3d::pages
