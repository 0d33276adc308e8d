#include "plot3d/pages/page_base.h"

namespace plot3d::pages {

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
