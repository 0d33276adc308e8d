#include "plot3d/pages/title_page.h"

namespace plot3d::pages {

void TitlePage::load() {
  if (!plot_) return;
  title = plot_->graphTitle;
  const int32_t p = plot_->graphTitlePosition;
  position = p >= 0 && p <= 2 ? p : -1;
}

std::optional<std::string> TitlePage::validate() const {
  if (title.size() > kMaxTitle) return std::string("Enter no more than 100 characters.");
  return std::nullopt;
}

void TitlePage::apply_to_objects() {
  if (!plot_) return;
  if (title != plot_->graphTitle) {
    plot_->graphTitle = title;
    plot_->modified = true;
  }
  if (position >= 0 && position <= 2 && position != plot_->graphTitlePosition) {
    plot_->graphTitlePosition = position;
    plot_->modified = true;
  }
}

}  // namespace plot3d::pages
