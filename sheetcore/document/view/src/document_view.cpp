#include "sheetcore/document_view.h"

#include <algorithm>
#include <utility>

#include "app/tsry_app.h"
#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_selection.h"
#include "sheetcore/symbolic_status.h"

namespace {

bool g_scrolling_suppressed = false;
// How far beyond a part of the window (units) the document is drawn again into it: what reaches
// into the part from a region just outside it is drawn as a whole paint draws it.
constexpr int32_t kPartMargin = 16;
docDocumentView* g_current_view = nullptr;

}  // namespace

docDocumentView::docDocumentView(docDocument* doc, int view_kind) : doc_(doc), view_kind_(view_kind) {
  fill_symbolic_status_table();
  if (doc_ == nullptr) return;
  doc_->answer_cycle().add_view();
  doc_->add_view(this);
}

docDocumentView::~docDocumentView() {
  forget_hook_view(this);
  mappings_.clear();
  release_client_gc();
  delete_retired_gcs();
  if (g_current_view == this) g_current_view = nullptr;
  if (doc_ == nullptr) return;
  doc_->answer_cycle().remove_view();
  doc_->remove_view(this);
}

void docDocumentView::suppress_scrolling(bool on) { g_scrolling_suppressed = on; }
bool docDocumentView::scrolling_suppressed() { return g_scrolling_suppressed; }
docDocumentView* docDocumentView::current_view() { return g_current_view; }
void docDocumentView::reset_views() {
  g_scrolling_suppressed = false;
  g_current_view = nullptr;
}

void docDocumentView::set_scroll_offset(shpPoint p) { offset_ = p; }

void docDocumentView::show_from(shpPoint origin) {
  if (origin == offset_) return;
  set_scroll_offset(origin);
  handed_.whole = true;
  if (FrameworkDocument* framework = doc_->framework(); framework != nullptr) framework->want_frames();
}

namespace {

// Whether a rectangle (document coordinates) meets what the view shows: an area out of view is
// drawn when a scroll brings it in (a scroll paints what it uncovers).
bool meets_view(const docDocumentView& view, const shpRect& r) {
  const shpBox shown = view.visible_doc_box();
  constexpr int32_t margin = 8;
  return r.overlaps(shpRect(shown.left() - margin, shown.top() - margin, shown.right() + margin, shown.bottom() + margin));
}

}  // namespace

docDocumentView::ClientChanges docDocumentView::draw_frame(FrameState::Time now) {
  frame_.shown(now);
  const bool damaged = pull_damage();
  if (client_gc_ == nullptr || zoom_ != frame_.painted_zoom()) frame_.want_whole();
  // A whole paint is the window's paint to draw.
  if (frame_.whole_wanted()) return {true, {}, {}};
  FrameworkDocument* framework = doc_->framework();
  if (damaged || (framework != nullptr && !framework->invalidated().empty()) || !doc_->invalid_rects().empty())
    repaint_invalid();
  return take_client_changes();
}

docDocumentView::ClientChanges docDocumentView::take_frame(FrameState::Act act,
                                                          std::chrono::steady_clock::time_point deadline) {
  if (act == FrameState::Act::take_answers) {
    // The events the answers' interruption polls pump show nothing meanwhile, for a frame.
    frame_.taking_answers(FrameState::Clock::now());
    struct Taken {
      FrameState& frame;
      ~Taken() { frame.answers_taken(FrameState::Clock::now()); }
    } taken{frame_};
    if (doc_->answer_cycle().due()) pump_messages(deadline);
  }
  return draw_frame(FrameState::Clock::now());
}

void docDocumentView::draw_invalid() {
  // The first view draws the areas; the others learn of them for their frames.
  if (doc_->first_view() != this) return;
  FrameworkDocument* framework = doc_->framework();
  if (framework != nullptr && !framework->invalidated().empty())
    for (ViewOfDocument* view : doc_->views())
      if (auto* other = dynamic_cast<docDocumentView*>(view); other != nullptr && other != this)
        other->handed_.areas.insert(other->handed_.areas.end(), framework->invalidated().begin(),
                                    framework->invalidated().end());
  if (client_gc_ != nullptr) repaint_invalid();
}

bool docDocumentView::pull_damage() {
  FrameworkDocument* framework = doc_->framework();
  if (framework != nullptr && !framework->damage().empty()) {
    const DamageRecord::Damage taken = framework->damage().take();
    bool handed = false;
    for (ViewOfDocument* view : doc_->views()) {
      auto* other = dynamic_cast<docDocumentView*>(view);
      if (other == nullptr || other == this) continue;
      other->handed_.merge(taken);
      handed = true;
    }
    handed_.merge(taken);
    // The others take their frames for it.
    if (handed) framework->want_frames();
  }
  const DamageRecord::Damage mine = std::exchange(handed_, DamageRecord::Damage{});
  if (mine.empty()) return false;
  if (mine.page_changed) after_page_change();
  if (mine.interrupted) mark_interrupted();
  bool whole = mine.whole;
  if (doc_->first_view() == this) {
    // The first view draws the areas from the document's list, as repaint_invalid takes them.
    if (framework != nullptr) framework->invalidated().insert(framework->invalidated().end(), mine.areas.begin(), mine.areas.end());
  } else {
    for (const DamageRecord::Invalidation& area : mine.areas) whole = whole || meets_view(*this, area.rect);
    for (const shpRect& r : mine.answers) whole = whole || meets_view(*this, r);
  }
  if (whole) frame_.want_whole();
  return true;
}

void docDocumentView::set_zoom(int percent) {
  if (percent <= 0) percent = 100;
  if (docRegion* current = doc_->current_region(); current != nullptr && doc_->framework() != nullptr)
    doc_->framework()->HideErrorTip(current);
  // The window keeps its size: its extent in document units follows the zoom.
  const auto rescale = [&](int32_t v) { return static_cast<int32_t>(static_cast<int64_t>(zoom_) * v / 100 * 100 / percent); };
  box_.right(box_.left() + rescale(box_.right() - box_.left()));
  box_.bottom(box_.top() + rescale(box_.bottom() - box_.top()));
  zoom_ = percent;
  release_client_gc();
}

shpBox docDocumentView::visible_doc_box() const {
  shpBox b = box_;
  b.translate(offset_);
  return b;
}

void docDocumentView::on_r_button_dbl_clk(shpPoint window_point) { on_click(unzoom_point(window_point)); }

void docDocumentView::handbook_start_action() { doc_->tsHANDBOOK_START_ACTION_CMD(); }

void docDocumentView::make_current() {
  TsryApp& app = TsryApp::Instance();
  if (app.current_document() == doc_->doc_handle() && g_current_view == this) return;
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
  release_client_gc();
}

// ---- coordinates

shpPoint docDocumentView::doc_to_view(shpPoint p) const { return {p.x - offset_.x, p.y - offset_.y}; }

shpRect docDocumentView::doc_to_view_rect(const shpRect& r) const {
  return {doc_to_view(r.UL()), doc_to_view(r.LR())};
}

shpPoint docDocumentView::zoom_point(shpPoint p) const { return {zoom_ * p.x / 100, zoom_ * p.y / 100}; }

shpPoint docDocumentView::unzoom_point(shpPoint p) const { return {100 * p.x / zoom_, 100 * p.y / zoom_}; }

int docDocumentView::zoom_length(int length) const {
  if (zoom_ == 100) return length;
  return static_cast<int>(length / (100.0 / zoom_));
}

shpRect docDocumentView::zoom_rect(const shpRect& r) const {
  return {zoom_point(r.UL()), zoom_point(r.LR())};
}

shpPoint docDocumentView::cursor_view_point() const { return doc_to_view(doc_->cursor_delta()); }

// ---- the client context

std::string docDocumentView::client_png() const {
  const auto* image = dynamic_cast<const winGraphicsContext*>(client_gc_);
  if (image == nullptr) return {};
  return image_top_ == 0 ? image->png_bytes() : image->turned_png_bytes(image_top_);
}

void docDocumentView::release_client_gc() {
  if (client_gc_ == nullptr) return;
  if (mappings_.empty())
    delete_graphics_context(client_gc_);
  else
    retired_gcs_.push_back(client_gc_);
  client_gc_ = nullptr;
  image_top_ = 0;
  changes_.whole = true;
}

void docDocumentView::delete_retired_gcs() {
  for (dspGraphicsContext* gc : retired_gcs_) delete_graphics_context(gc);
  retired_gcs_.clear();
}

void docDocumentView::apply_zoom_mapping(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  SavedMapping saved;
  // A part of the window drawn where its rows lie in the client image (at 100 %: rows are units).
  const int32_t shift = gc == client_gc_ ? image_shift_ : 0;
  saved.window_origin = gc->dspSetWindowOrg(offset_.x, offset_.y - shift);
  saved.zoom = gc->Prepare_for_zoom(zoom_, 100);
  mappings_.push_back(saved);
}

void docDocumentView::restore_mapping(dspGraphicsContext* gc) {
  if (gc == nullptr || mappings_.empty()) return;
  const SavedMapping saved = mappings_.back();
  mappings_.pop_back();
  gc->UnPrepare_for_zoom(saved.zoom);
  gc->dspSetWindowOrg(saved.window_origin.x, saved.window_origin.y);
  if (mappings_.empty()) delete_retired_gcs();
}

// ---- painting

int docDocumentView::paint(dspGraphicsContext* gc, const shpRect* update, const RectRegion* clip, bool erase) {
  if (update == nullptr || gc == nullptr) return 0;
  const shpRect area(view_to_doc(unzoom_point(update->UL())), view_to_doc(unzoom_point(update->LR())));
  apply_zoom_mapping(gc);
  if (clip != nullptr) {
    const docDocument::ViewClip own{*clip, placement()};
    doc_->redraw(gc, area, nullptr, true, false, &own, erase);
  } else {
    doc_->redraw(gc, area, nullptr, true, false, nullptr, erase);
  }
  doc_->draw_limbo_cursor(gc);
  restore_mapping(gc);
  return 1;
}

int docDocumentView::paint_client() {
  // All is painted at the origin now: no move of the old pixels is due.
  image_offset_ = offset_;
  dspGraphicsContext* gc = image_gc();
  if (gc == nullptr) return 0;
  frame_.painted_whole(zoom_);
  changes_.whole = true;
  image_top_ = 0;
  const shpBox v = visible_doc_box();
  apply_zoom_mapping(gc);
  gc->dspRectangle(shpRect(v.left(), v.top(), v.right() + 1, v.bottom() + 1), doc_->get_background_color());
  restore_mapping(gc);
  const shpRect window(0, 0, zoom_point(box_.getExtent()).x, zoom_point(box_.getExtent()).y);
  const int painted = paint(gc, &window, nullptr, false);
  note_drawn_cross();
  discard_offscreen_caches();
  return painted;
}

shpRect docDocumentView::cross_area() const {
  const shpPoint at = doc_->cursor_delta(), half{doc_->grid().x / 2, doc_->grid().y / 2};
  return shpRect(at.x - half.x - 1, at.y - half.y - 1, at.x + half.x + 2, at.y + half.y + 2);
}

void docDocumentView::note_drawn_cross() {
  if (doc_->current_region() == nullptr)
    drawn_cross_ = cross_area();
  else
    drawn_cross_.reset();
}

void docDocumentView::forget_moved_cross() {
  if (drawn_cross_ && (doc_->current_region() != nullptr || !(*drawn_cross_ == cross_area())))
    doc_->add_invalid_rect(*drawn_cross_, 1);
}

int docDocumentView::repaint_invalid() {
  const shpBox v = visible_doc_box();
  FrameworkDocument* framework = doc_->framework();
  // A scroll not yet drawn with nothing to draw again waits for the next drawing (the answers
  // of what it uncovers may come first).
  const bool nothing_asked = (framework == nullptr || framework->invalidated().empty()) && doc_->invalid_rects().empty();
  if (client_gc_ != nullptr && image_offset_ != offset_ && nothing_asked) {
    record_page();
    return recorded_page_;
  }
  if (dspGraphicsContext* gc = image_gc(); gc != nullptr) {
    // The areas the document asked to repaint (document coordinates) become its to redraw.
    if (framework != nullptr) {
      for (const FrameworkDocument::Invalidation& i : framework->invalidated()) doc_->add_invalid_rect(i.rect, i.erase);
      framework->invalidated().clear();
    }
    forget_moved_cross();
    std::vector<shpRect> redrawn;
    for (const docDocument::InvalidRect& i : doc_->invalid_rects()) redrawn.push_back(i.rect);
    redrawn.push_back(cross_area());
    const std::vector<docRegion*> regions = note_redrawn(redrawn);
    // Where the image's rows wrap round, each part is drawn on its own, clipped to it.
    const std::vector<docDocument::InvalidRect> asked = doc_->invalid_rects();
    const shpPoint size = zoom_point(box_.getExtent());
    bool again = false;
    for_each_image_part(shpRect(0, 0, size.x, size.y), [&](const shpRect& part, const shpRect& in_image) {
      const bool turned = image_top_ != 0;
      if (std::exchange(again, true))
        for (const docDocument::InvalidRect& i : asked) doc_->add_invalid_rect(i.rect, i.erase);
      if (turned) gc->dClipBox(in_image);
      const shpRect rows(v.left(), v.top() + part.top() - kPartMargin, v.right(), v.top() + part.bottom() + kPartMargin);
      apply_zoom_mapping(gc);
      doc_->redraw_invalid(gc, turned ? rows : shpRect(v.UL(), v.LR()));
      doc_->draw_limbo_cursor(gc);
      restore_mapping(gc);
      if (turned) gc->dUnclipBox();
    });
    for (docRegion* r : regions) note_drawn(shpRect(r->getBox().UL(), r->getBox().LR()));
    note_drawn_cross();
  }
  record_page();
  return recorded_page_;
}

void docDocumentView::record_page() {
  const int page = doc_->get_page_number_of(doc_->cursor_delta().y);
  recorded_page_ = page == 0 ? 1 : page;
}

void docDocumentView::sync_scroll_bars() {
  const shpBox doc_box = doc_->getBox();
  const shpBox v = visible_doc_box();
  bars_ = {doc_box.bottom(), v.top(), v.bottom(), doc_box.right(), v.left(), v.right()};
}

int docDocumentView::reset() {
  doc_->clear();
  zoom_ = 100;
  flags_ = (flags_ | 1) & ~2;
  recorded_page_ = 1;
  release_client_gc();
  return recorded_page_;
}
