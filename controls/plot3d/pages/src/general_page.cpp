#include "plot3d/pages/general_page.h"

#include <cmath>
#include <cstdio>

namespace plot3d::pages {

namespace general_page_detail {

std::optional<std::string> general_range(const char* what, double v, double lo, double hi) {
  if (v >= lo && v <= hi) return std::nullopt;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s must be between %g and %g.", what, lo, hi);
  return std::string(buf);
}

float two_decimals(double v) { return static_cast<float>(std::round(v * 100.0) / 100.0); }

bool flat_kind(int kind) { return kind == 1 || kind == 3; }

}  // namespace general_page_detail

GeneralPage::GeneralPage(std::vector<PlotModel*> models, PlotViewSettings* plot, PageMemory* memory, ModelOwner* owner)
    : PlotPage(PageIndex::general, memory), models_(std::move(models)), plot_(plot), owner_(owner) {
  pending_.resize(models_.size(), 0);
}

void GeneralPage::load() {
  using general_page_detail::two_decimals;
  displayAs = 0;
  for (size_t i = 0; i < models_.size(); ++i) pending_[i] = models_[i] ? models_[i]->view_kind : 0;
  tab_ = remembered_tab(&PageMemory::modelTab, tab_count());
  if (tab_count() > 0) {
    const int k = pending_[static_cast<size_t>(tab_)];
    displayAs = k >= 0 && k <= 5 ? k : -1;
  }
  if (!plot_) return;
  axesStyle = plot_->axesStyle;
  showBox = plot_->showBox;
  boxColour = plot_->boxColor;
  showBorder = plot_->showBorder;
  rotation = two_decimals(plot_->rotation);
  tilt = two_decimals(plot_->tilt);
  twist = two_decimals(plot_->twist);
  zoom = static_cast<float>(plot_->radius);
  constrainedView = plot_->constrainedView;
  borderColour = plot_->borderColor;
}

std::optional<std::string> GeneralPage::validate() const {
  using general_page_detail::general_range;
  if (auto e = general_range("The rotation", rotation, -360, 360)) return e;
  if (auto e = general_range("The tilt", tilt, 0, 180)) return e;
  if (auto e = general_range("The twist", twist, -360, 360)) return e;
  return general_range("The zoom", zoom, static_cast<double>(0.0001f), 10000);
}

bool GeneralPage::select_tab(int tab, std::string* message) {
  if (tab < 0 || tab >= tab_count()) return false;
  if (auto refused = validate()) {
    if (message) *message = *refused;
    return false;
  }
  pending_[static_cast<size_t>(tab_)] = stored_kind(displayAs);
  tab_ = tab;
  remember_tab(&PageMemory::modelTab, tab);
  const int k = pending_[static_cast<size_t>(tab)];
  displayAs = k >= 0 && k <= 5 ? k : -1;
  update_controls();
  return true;
}

void GeneralPage::apply_to_objects() {
  if (tab_count() > 0) pending_[static_cast<size_t>(tab_)] = stored_kind(displayAs);
  const int view_as = *ModelProperties::id_of("ViewAs");
  for (size_t i = 0; i < models_.size(); ++i) {
    if (models_[i]) ModelProperties(*models_[i], owner_).set(view_as, int32_t{pending_[i]});
  }
  if (!plot_) return;
  const auto before = *plot_;
  plot_->showBorder = showBorder;
  plot_->rotation = rotation;
  plot_->tilt = tilt;
  plot_->twist = twist;
  plot_->radius = zoom;
  plot_->constrainedView = constrainedView;
  plot_->borderColor = borderColour;
  plot_->axesStyle = axesStyle;
  plot_->showBox = showBox;
  plot_->boxColor = boxColour;
  if (before.showBorder != showBorder || before.rotation != plot_->rotation || before.tilt != plot_->tilt ||
      before.twist != plot_->twist || before.radius != plot_->radius || before.constrainedView != constrainedView ||
      before.borderColor != borderColour || before.axesStyle != axesStyle || before.showBox != showBox ||
      before.boxColor != boxColour) {
    plot_->modified = true;
  }
}

void GeneralPage::update_controls() {
  using general_page_detail::flat_kind;
  Enabled e;
  bool others_flat = true;
  for (int i = 0; i < tab_count(); ++i) {
    if (i != tab_ && !flat_kind(pending_[static_cast<size_t>(i)])) others_flat = false;
  }
  e.scene = !(flat_kind(displayAs) && others_flat);
  e.borderColour = showBorder;
  e.boxColour = showBox;
  if (tab_count() > 0) pending_[static_cast<size_t>(tab_)] = stored_kind(displayAs);
  bool all_flat = true;
  for (int k : pending_) all_flat = all_flat && flat_kind(k);
  e.axesStyle = !all_flat;
  enabled_ = e;
}

}  // namespace plot3d::pages
