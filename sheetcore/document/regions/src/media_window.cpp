#include "sheetcore/media_window.h"

#include "sheetcore/application_host.h"

bool StandInMediaWindow::create(unsigned style, shpPoint at) {
  if (!can_create_) return false;
  style_ = style;
  rect_ = shpRect(at.x, at.y, at.x + frame_.x, at.y + frame_.y);
  live_ = true;
  return true;
}

void StandInMediaWindow::move(const shpRect& r, bool) {
  rect_ = r;
  ++moves_;
}

void StandInMediaWindow::set_visible(bool on) {
  if (on && !visible_) ++reshows_;
  visible_ = on;
}

std::unique_ptr<MediaWindow> make_media_window(docDocument* doc) {
  if (MediaWindowMaker* maker = application_host().media_windows(); maker != nullptr) return maker->make(doc);
  return std::make_unique<StandInMediaWindow>();
}
