#include "sheetcore/document_view.h"

#include <algorithm>

#include "app/tsry_app.h"
#include "sheetcore/document.h"

namespace {

bool g_scrolling_suppressed = false;
docDocumentView* g_current_view = nullptr;

}  // namespace

docDocumentView::docDocumentView(docDocument* doc) : doc_(doc) {}

docDocumentView::~docDocumentView() {
  if (g_current_view == this) g_current_view = nullptr;
}

void docDocumentView::suppress_scrolling(bool on) { g_scrolling_suppressed = on; }
bool docDocumentView::scrolling_suppressed() { return g_scrolling_suppressed; }
docDocumentView* docDocumentView::current_view() { return g_current_view; }
void docDocumentView::reset_views() {
  g_scrolling_suppressed = false;
  g_current_view = nullptr;
}

void docDocumentView::publish_to_framework() {
  if (doc_ == nullptr || doc_->framework() == nullptr) return;
  doc_->framework()->set_view_origin(offset_);
  doc_->framework()->set_view_zoom(zoom_);
}

void docDocumentView::set_scroll_offset(shpPoint p) {
  offset_ = p;
  publish_to_framework();
}

void docDocumentView::set_zoom(int percent) {
  zoom_ = percent > 0 ? percent : 100;
  publish_to_framework();
}

shpBox docDocumentView::visible_doc_box() const {
  shpBox b = box_;
  b.translate(offset_);
  return b;
}

int docDocumentView::scroll_columns(int n, int flag) {
  if (g_scrolling_suppressed) return 0;
  return scroll_horizontal_by(n * doc_->grid().x, flag);
}

int docDocumentView::scroll_page_horizontal(int n, int flag) {
  if (g_scrolling_suppressed) return 0;
  return scroll_horizontal_by(n * (box_.right() - box_.left() + 1), flag);
}

int docDocumentView::scroll_lines(int n, int flag) {
  if (g_scrolling_suppressed) return 0;
  return scroll_vertical_by(n * doc_->grid().y, flag);
}

int docDocumentView::scroll_page_vertical(int n, int flag) {
  if (g_scrolling_suppressed) return 0;
  return scroll_vertical_by(n * (box_.bottom() - box_.top() + 1) / 2, flag);
}

int docDocumentView::thumb_amount(int n, int doc_end, int visible_start, int visible_size) {
  const long d = std::max(doc_end, visible_start);
  long c = d - visible_size / 2;
  if (c <= d / 2) c = d;
  long amount = static_cast<long>(n) * c / 1000;
  if (n != 0 && amount == 0) amount = n > 0 ? 1 : -1;
  return static_cast<int>(amount);
}

int docDocumentView::scroll_thumb_horizontal(int n, int flag) {
  if (g_scrolling_suppressed) return 0;
  const shpBox v = visible_doc_box();
  return scroll_horizontal_by(thumb_amount(n, doc_->getBox().right(), v.left(), v.right() - v.left()), flag);
}

int docDocumentView::scroll_thumb_vertical(int n, int flag) {
  if (g_scrolling_suppressed) return 0;
  const shpBox v = visible_doc_box();
  return scroll_vertical_by(thumb_amount(n, doc_->getBox().bottom(), v.top(), v.bottom() - v.top()), flag);
}

int docDocumentView::scroll_horizontal_by(int amount, int) {
  const int to = std::max(0, offset_.x + amount);
  const int moved = to - offset_.x;
  offset_.x = to;
  const shpPoint c = doc_->cursor_delta();
  doc_->set_cursor({c.x + moved, c.y});
  publish_to_framework();
  return moved;
}

int docDocumentView::scroll_vertical_by(int amount, int) {
  const int to = std::max(0, offset_.y + amount);
  const int moved = to - offset_.y;
  offset_.y = to;
  const shpPoint c = doc_->cursor_delta();
  doc_->set_cursor({c.x, c.y + moved});
  publish_to_framework();
  return moved;
}

void docDocumentView::end_scroll() {
  scrolling_ = false;
  doc_->redraw_large_regions(visible_doc_box());
  doc_->UpdateAllViews(HINT_REDRAW);
  doc_->UpdateAllViews(HINT_RESULTS);
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::on_r_button_dbl_clk(shpPoint window_point) { on_click(unzoom_point(window_point)); }

void docDocumentView::make_current() {
  TsryApp& app = TsryApp::Instance();
  if (app.current_document() == doc_->doc_handle()) return;
  if (activation_ != 1) {
    if (g_current_view != nullptr && g_current_view != this) g_current_view->activation_ = 0;
    activation_ = 2;
    g_current_view = this;
  }
  app.set_current_document(doc_->doc_handle());
}

void docDocumentView::on_size(shpPoint client_size) {
  const shpPoint s = unzoom_point(client_size);
  box_ = shpBox(0, 0, s.x, s.y, 0, 0);
}

shpPoint docDocumentView::doc_to_view(shpPoint p) const { return {p.x - offset_.x, p.y - offset_.y}; }

shpRect docDocumentView::doc_to_view_rect(const shpRect& r) const {
  return {doc_to_view(r.UL()), doc_to_view(r.LR())};
}

shpPoint docDocumentView::zoom_point(shpPoint p) const { return {zoom_ * p.x / 100, zoom_ * p.y / 100}; }

shpPoint docDocumentView::unzoom_point(shpPoint p) const { return {100 * p.x / zoom_, 100 * p.y / zoom_}; }

shpRect docDocumentView::zoom_rect(const shpRect& r) const {
  return {zoom_point(r.UL()), zoom_point(r.LR())};
}
