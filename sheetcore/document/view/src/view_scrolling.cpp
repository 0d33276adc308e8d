// Scrolling a view: the window's scroll commands, absolute and relative scrolls clamped to the
// worksheet, scrolling that follows a dragged pointer, and page navigation.
#include <algorithm>

#include "sheetcore/document.h"
#include "sheetcore/document_view.h"

namespace {

// The vertical drag-scroll zone width inside the view's box.
constexpr int32_t kZone = 20;

}  // namespace

// ---- the window's scroll commands (answer the amount scrolled)

int docDocumentView::scroll_columns(int n, int) {
  if (scrolling_suppressed()) return 0;
  return shift_horizontal(n * doc_->grid().x);
}

int docDocumentView::scroll_page_horizontal(int n, int) {
  if (scrolling_suppressed()) return 0;
  return shift_horizontal(n * (box_.right() - box_.left() + 1));
}

int docDocumentView::scroll_lines(int n, int) {
  if (scrolling_suppressed()) return 0;
  return shift_vertical(n * doc_->grid().y);
}

int docDocumentView::scroll_page_vertical(int n, int) {
  if (scrolling_suppressed()) return 0;
  return shift_vertical(n * (box_.bottom() - box_.top() + 1) / 2);
}

int docDocumentView::thumb_amount(int n, int doc_end, int visible_start, int visible_size) {
  const long d = std::max(doc_end, visible_start);
  long c = d - visible_size / 2;
  if (c <= d / 2) c = d;
  long amount = static_cast<long>(n) * c / 1000;
  if (n != 0 && amount == 0) amount = n > 0 ? 1 : -1;
  return static_cast<int>(amount);
}

int docDocumentView::scroll_thumb_horizontal(int n, int) {
  if (scrolling_suppressed()) return 0;
  const shpBox v = visible_doc_box();
  return shift_horizontal(thumb_amount(n, doc_->getBox().right(), v.left(), v.right() - v.left()));
}

int docDocumentView::scroll_thumb_vertical(int n, int) {
  if (scrolling_suppressed()) return 0;
  const shpBox v = visible_doc_box();
  return shift_vertical(thumb_amount(n, doc_->getBox().bottom(), v.top(), v.bottom() - v.top()));
}

int docDocumentView::shift_horizontal(int amount) {
  const int to = std::max(0, offset_.x + amount);
  const int moved = to - offset_.x;
  offset_.x = to;
  const shpPoint c = doc_->cursor_delta();
  doc_->set_cursor({c.x + moved, c.y});
  return moved;
}

int docDocumentView::shift_vertical(int amount) {
  const int to = std::max(0, offset_.y + amount);
  const int moved = to - offset_.y;
  offset_.y = to;
  const shpPoint c = doc_->cursor_delta();
  doc_->set_cursor({c.x, c.y + moved});
  return moved;
}

void docDocumentView::end_scroll() {
  scrolling_ = false;
  doc_->redraw_large_regions(visible_doc_box());
  doc_->UpdateAllViews(HINT_REDRAW);
  doc_->UpdateAllViews(HINT_RESULTS);
  doc_->UpdateAllViews(HINT_REDRAW);
}

// ---- scrolling to a position

void docDocumentView::scroll_view_to(int32_t y, int32_t x, int mode) {
  if (mode == 1 && x == 0 && y == 0) return;
  const shpBox v = visible_doc_box();
  if (mode == 1) {
    x += v.left();
    y += v.top();
  }
  const int32_t w = box_.right() - box_.left();
  const int32_t h = box_.bottom() - box_.top();
  y = std::clamp(y, 0, std::max(0, kWorksheetExtent - h));
  x = std::clamp(x, 0, std::max(0, kWorksheetExtent - w));
  if (shpPoint(x, y) == offset_) return;
  const shpPoint old = offset_;
  set_scroll_offset({x, y});
  // The window's pixels move with the origin; what is uncovered is painted now.
  if (client_gc_ != nullptr && old != offset_) image_gc();
  sync_scroll_bars();
  record_page();
}

int docDocumentView::scroll_vertical_by(int amount, int do_it) { return scroll_along(true, amount, do_it); }

int docDocumentView::scroll_horizontal_by(int amount, int do_it) { return scroll_along(false, amount, do_it); }

int docDocumentView::scroll_along(bool vertical, int amount, int do_it) {
  const shpPoint cursor = doc_->cursor_delta();
  const shpBox visible = visible_doc_box();
  const int32_t start = vertical ? visible.top() : visible.left();
  const int32_t step = vertical ? doc_->grid().y : doc_->grid().x;
  if (amount >= 0) {
    const int32_t end = vertical ? doc_->getBox().bottom() : doc_->getBox().right();
    if (end == 0 || start >= end)
      amount = std::min(amount, step);
    else if (start + amount > end)
      amount = end - start;
  } else {
    if (start == 0) return 0;
    if (start < -amount) amount = -start;
  }
  if (do_it == 0) return 1;
  const bool hide = ole_drag_ && ole_feedback_;
  if (hide) ole_feedback_ = false;
  scroll_view_to(vertical ? amount : 0, vertical ? 0 : amount, 1);
  if (ole_drag_) ole_feedback_ = !ole_feedback_;
  if (doc_->current_region() == nullptr) doc_->move_limbo_cursor(cursor, 1);
  return 1;
}

int docDocumentView::auto_scroll_to_point(int32_t& x, int32_t& y, int flag) {
  const int32_t w = box_.right() - box_.left();
  const int32_t h = box_.bottom() - box_.top();
  const shpPoint grid = doc_->grid();
  bool clamped = false;
  if (y < 0) {
    scroll_vertical_by(-2 * grid.y, 1);
    y = 0;
    clamped = true;
  } else if (y > h - 1) {
    scroll_vertical_by(2 * grid.y, 1);
    y = h - 1;
    clamped = true;
  }
  if (x < 0) {
    scroll_horizontal_by(-2 * grid.x, 1);
    x = 0;
    clamped = true;
  } else if (x >= w - 1) {
    scroll_horizontal_by(2 * grid.x, 1);
    x = w - 1;
    clamped = true;
  }
  if (flag != 0 && clamped) scrolled_during_drag_ = true;
  return clamped ? 1 : 0;
}

int docDocumentView::drag_scroll_zone(shpPoint p) const {
  const int32_t w = box_.right() - box_.left();
  const int32_t h = box_.bottom() - box_.top();
  if (w < kZone || h < kZone || p.x < 0 || p.y < 0 || p.x > w || p.y > h) return 8;
  const bool L = p.x < kZone, R = p.x > w - kZone, T = p.y < kZone, B = p.y > h - kZone;
  if (R && T) return 4;
  if (L && T && !B) return 5;
  if (R && B) return 6;
  if (L && B) return 7;
  if (T && !B) return 0;
  if (B) return 1;
  if (R) return 2;
  if (L) return 3;
  return 8;
}

// ---- pages

void docDocumentView::scroll_pages_up(int n) {
  if (n == 0) n = 1;
  const int row = std::max(0, doc_->find_v_index(visible_doc_box().top() + 2) - n);
  const long top = row == 0 ? 0 : doc_->find_v_dist(row);
  doc_->go_into_limbo();
  scroll_view_to(static_cast<int32_t>(top) - 2, 0, 0);
}

void docDocumentView::scroll_pages_down(int n) {
  if (n == 0) n = 1;
  const int row = std::max(0, doc_->find_v_index(visible_doc_box().top() + 2) + n);
  doc_->go_into_limbo();
  scroll_view_to(static_cast<int32_t>(doc_->find_v_dist(row)) - 2, 0, 0);
  doc_->UpdateAllViews(HINT_RESULTS);
}

void docDocumentView::goto_page(int page) {
  const auto here = [&] { return doc_->get_page_number_of(visible_doc_box().top() + 2); };
  int c = here();
  if (page < c) {
    scroll_pages_up(c - page);
    c = here();
    if (page < c) scroll_pages_up(c - page);
  } else if (page > c) {
    scroll_pages_down(page - c);
  }
  doc_->UpdateAllViews(HINT_RESULTS);
}

void docDocumentView::page_up() {
  scroll_vertical_by(-(box_.bottom() - box_.top()) / 2, 1);
  end_scroll();
}

void docDocumentView::page_down() {
  scroll_vertical_by((box_.bottom() - box_.top()) / 2, 1);
  end_scroll();
}

void docDocumentView::cmd_screen_left() {
  doc_->go_into_limbo();
  scroll_view_to(0, (box_.bottom() - box_.top()) / 2, 1);
}

void docDocumentView::cmd_screen_right() {
  doc_->go_into_limbo();
  scroll_view_to(0, -((box_.bottom() - box_.top()) / 2), 1);
}

int docDocumentView::current_page_number() const { return doc_->get_page_number_of(doc_->cursor_delta().y); }

int docDocumentView::printed_page_number() const {
  const shpPoint c = doc_->cursor_delta();
  return doc_->get_printed_page_number_of(c.x, c.y);
}
