#include "desktop/window_document_host.h"

#include <QStringList>
#include <QToolTip>
#include <algorithm>

#include "desktop/region_drag.h"
#include "desktop/tessary_view.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace desk {

WindowDocumentHost::WindowDocumentHost(CTessaryDoc& doc) : doc_(doc) {}

WindowDocumentHost::~WindowDocumentHost() = default;

WindowDocumentHost* WindowDocumentHost::of(CTessaryDoc& doc) { return dynamic_cast<WindowDocumentHost*>(&doc.host()); }

WindowDocumentHost& WindowDocumentHost::attach(CTessaryDoc& doc) {
  if (WindowDocumentHost* host = of(doc)) return *host;
  auto* host = new WindowDocumentHost(doc);
  doc.attach_host(host);
  return *host;
}

void WindowDocumentHost::add_view(CTessaryView* view) {
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void WindowDocumentHost::remove_view(CTessaryView* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
  if (!views_.empty()) return;
  if (&doc_.host() == this) doc_.attach_host(nullptr);
  delete this;
}

void WindowDocumentHost::frame_wanted() {
  for (CTessaryView* view : views_) view->frame_wanted();
}

void WindowDocumentHost::ensure_visible(const shpBox& box) {
  doc_.recorder().ensure_visible(box);
  CTessaryView* view = first_view();
  if (view == nullptr) return;
  const shpPoint before = view->core_view().scroll_offset();
  shpBox shown = box;
  view->core_view().ensure_visible(shown);
  const shpPoint after = view->core_view().scroll_offset();
  if (after.x != before.x || after.y != before.y) view->refresh();
}

bool WindowDocumentHost::error_tip_in_use() const { return doc_.recorder().error_tip_in_use(); }

void WindowDocumentHost::show_error_tip(docRegion* region) {
  doc_.recorder().show_error_tip(region);
  CTessaryView* view = first_view();
  if (view == nullptr || region == nullptr || !error_tip_in_use()) return;
  const void* source = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0;
  if (!region->calc_error() || !region->calc_error_info(source, text, x, y) || text == nullptr) return;
  const shpPoint at = view->core_view().doc_to_window({x, y});
  // The tool tip closes by itself: a closed one is no longer shown.
  if (tip_.shown() && !QToolTip::isVisible()) tip_.window_closed();
  // A math region's tip shows its message as its box does, with the place the error names.
  eqRegion* eq = region->castToEq();
  const bool shown = eq != nullptr && !eq->shown_error_text().empty();
  if (!tip_.set_error(region, shown ? eq->shown_error_text() : std::string(text), at.x, at.y, !shown)) return;
  QStringList lines;
  for (const std::string& line : tip_.lines()) lines << QString::fromUtf8(line.c_str());
  QToolTip::showText(view->viewport()->mapToGlobal(QPoint(at.x, at.y)), lines.join(QLatin1Char('\n')), view->viewport());
}

void WindowDocumentHost::hide_error_tip(docRegion* region) {
  doc_.recorder().hide_error_tip(region);
  if (region == nullptr) return;
  if (tip_.hide(region, region->calc_error())) QToolTip::hideText();
}

void WindowDocumentHost::initiate_drag_drop(shpPoint from) {
  doc_.recorder().initiate_drag_drop(from);
  ++drags_run_;
  if (drag_starter_) {
    drag_starter_(doc_, from);
    return;
  }
  run_region_drag(doc_, drag_runner(), from);
}

bool WindowDocumentHost::initiate_equation_drag(docRegion& region, shpPoint local) {
  const bool dragged = run_equation_drag(doc_, region, local, drag_runner());
  if (dragged) ++drags_run_;
  return dragged;
}

DragRunner WindowDocumentHost::drag_runner() const { return drag_runner_ ? drag_runner_ : qt_drag_runner(first_view()); }

bool WindowDocumentHost::moving_forbidden() const { return doc_.recorder().moving_forbidden(); }

bool WindowDocumentHost::apply_region_attribute(docRegion&, docRegionAttribute& attribute) {
  CTessaryView* view = first_view();
  return view != nullptr && view->carry_out_attribute(attribute);
}

}  // namespace desk
