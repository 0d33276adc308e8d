#include "sheetcore/window_proxy.h"

#include <ostream>

#include "draw/graphics_context.h"

WindowProxy::~WindowProxy() {
  if (window_ && window_->is_live()) window_->close();
}

bool WindowProxy::compute_nested() const {
  const docDisplayableObject* parent = getParent();
  return parent != nullptr && parent != get_root_doc();
}

shpPoint WindowProxy::to_window(shpPoint p) const { return window_ ? window_->placement().to_window(p) : p; }

shpPoint WindowProxy::from_window(shpPoint p) const { return window_ ? window_->placement().to_document(p) : p; }

void WindowProxy::set_size(shpPoint size) {
  shpBox b = getBox();
  const shpPoint align = b.alignPt();
  b = shpBox(b.left(), b.top(), b.left() + size.x, b.top() + size.y, align.x, align.y);
  docRegion::setBox(b);
}

void WindowProxy::setBox(shpBox box) {
  docRegion::setBox(box);
  if (!window_) return;
  const shpPoint ul = to_window({box.left() + 4, box.top() + 4});
  const shpPoint lr = to_window({box.right() - 4, box.bottom() - 4});
  window_->move(shpRect(ul.x, ul.y, lr.x, lr.y), true);
  window_->invalidate(true);
}

int WindowProxy::resize(const shpBox& box) {
  setBox(box);
  return keep_size_;
}

void WindowProxy::fit_to_window() {
  if (!window_) return;
  const shpRect r = window_->window_rect();
  const shpPoint ul = from_window(r.UL());
  const shpPoint lr = from_window(r.LR());
  set_size({lr.x - ul.x + 8, lr.y - ul.y + 8});
}

void WindowProxy::restore_size() {
  set_size(window_size_);
  indicate_edited();
}

void WindowProxy::open_window() {
  window_ = make_media_window(doc_);
  if (!window_) return;
  if (!window_->create(kMediaChildStyle, to_window(getBox().alignPt()))) {
    window_.reset();
    return;
  }
  std::string path;
  const Locator media = resolved_media_location();
  if (!media.empty() && media.WriteNoProtocol(path, 0) != 0) window_->open(path);
  fit_to_window();
  const shpBox b = getBox();
  window_size_ = {b.width(), b.height()};
  setBox(b);
  window_->set_visible(true);
  indicate_edited();
}

void WindowProxy::show(dspGraphicsContext* gc) {
  if (!window_) {
    try {
      open_window();
    } catch (...) {
      // The next drawing tries again.
    }
  }
  if (nested_ != 0) return;
  if (gc != nullptr && gc->dspIsPrinter() == 0 && window_ && window_->is_live()) {
    window_->invalidate(true);
    window_->update();
  }
}

void WindowProxy::reshow_window() {
  if (!window_ || !window_->is_live()) return;
  window_->set_visible(false);
  window_->set_visible(true);
}

int WindowProxy::enter(int x, int y, int mode) {
  if (nested_ != 0) return 0;
  docRegion::enter(x, y, mode);
  current_ = true;
  reshow_window();
  return 1;
}

void WindowProxy::leave() {
  if (nested_ != 0) return;
  docRegion::leave();
  current_ = false;
  reshow_window();
}

void WindowProxy::printf(std::ostream& out) const { out << "WindowProxy region\n"; }
