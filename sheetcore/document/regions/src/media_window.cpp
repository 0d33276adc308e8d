#include "sheetcore/media_window.h"

namespace {

std::unique_ptr<MediaWindow> make_stand_in(docDocument*) { return std::make_unique<StandInMediaWindow>(); }

MediaWindowFactory g_factory = make_stand_in;

}  // namespace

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

MediaWindowFactory set_media_window_factory(MediaWindowFactory factory) {
  MediaWindowFactory previous = g_factory;
  g_factory = factory != nullptr ? factory : make_stand_in;
  return previous;
}

std::unique_ptr<MediaWindow> make_media_window(docDocument* doc) { return g_factory(doc); }

void reset_media_window_factory() { g_factory = make_stand_in; }
