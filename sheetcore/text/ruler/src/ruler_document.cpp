#include "sheettext/ruler_document.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/format_bar.h"
#include "sheetcore/page_model.h"
#include "sheetcore/text_region.h"
#include "sheettext/ruler_model.h"

namespace {

// Text layout values are screen pixels at 96 an inch.
constexpr int kLayoutPixelsPerInch = 96;
int32_t to_twips(int32_t pixels) { return pixels * 1440 / kLayoutPixelsPerInch; }
int32_t to_pixels(int32_t twips) {
  return (twips * kLayoutPixelsPerInch + (twips >= 0 ? 720 : -720)) / 1440;
}

TextRegion* current_text(docDocument& doc) {
  docRegion* r = doc.current_region();
  return r != nullptr && r->region_type() == RK_TEXT ? static_cast<TextRegion*>(r) : nullptr;
}

std::pair<int32_t, int32_t> selection_of(TextRegion& text) {
  const std::unique_ptr<Selection> s = text.GetCurrentSelection();
  const auto* t = dynamic_cast<const txtSelection*>(s.get());
  if (t == nullptr) return {0, 0};
  return {static_cast<int32_t>(t->start()), static_cast<int32_t>(t->end())};
}

void from_text(RulerModel& ruler, TextRegion& text) {
  // The width the text wraps at, else its box's.
  const shpBox box = text.getBox();
  const int32_t width = text.wrap_width > 0 ? text.wrap_width : box.right() - box.left();
  ruler.update_page(to_twips(width), to_twips(box.bottom() - box.top()), 0, 0, 0, 0);
  RulerFormat f;
  const auto* p = dynamic_cast<const ParPropData*>(text.parprops().data_at(selection_of(text).first, 1));
  if (p != nullptr) {
    const int32_t left = to_twips(std::max(p->get_left(), 0));
    const int32_t by = to_twips(std::max(p->get_specBy(), 0));
    // A first-line indent starts the paragraph further right, a hanging one its other lines.
    f.start_indent = p->get_spec() == 1 ? left + by : left;
    f.offset = p->get_spec() == 1 ? -by : p->get_spec() == 2 ? by : 0;
    f.right_indent = to_twips(std::max(p->get_right(), 0));
    for (int32_t i = 0; i < p->get_tabs().count(); ++i) f.tabs.push_back(to_twips(p->get_tabs().at(i)));
  }
  ruler.update_format(f);
}

void to_text(const RulerModel& ruler, TextRegion& text) {
  const RulerFormat f = ruler.fill();
  ParPropData p;
  const int32_t first = f.start_indent;
  const int32_t others = f.start_indent + f.offset;
  p.set_left(to_pixels(std::min(first, others)));
  p.set_spec(f.offset < 0 ? 1 : f.offset > 0 ? 2 : 0);
  p.set_specBy(to_pixels(std::abs(f.offset)));
  p.set_right(to_pixels(f.right_indent));
  tArray<int> tabs;
  for (int32_t t : f.tabs) tabs.insert_sorted(to_pixels(t));
  tabs.set_modified(true);
  p.set_tabs(&tabs);
  auto [start, end] = selection_of(text);
  text.set_parprop(start, std::max(end, start + (start < text.get_size() ? 1 : 0)), p);
}

}  // namespace

void ruler_from_document(RulerModel& ruler, docDocument& doc) {
  ruler.set_unit(doc.GetRulerUnits() & 3);
  if (TextRegion* text = current_text(doc)) {
    ruler.set_text_context(true);
    from_text(ruler, *text);
    return;
  }
  ruler.set_text_context(false);
  if (tsPageModel* page = doc.page_model()) {
    shpPoint size = page->physical_size_twips();
    if (size.x == 0 || size.y == 0) {
      const shpRect paper = page->paper_size_twips();
      size = {paper.right() - paper.left(), paper.bottom() - paper.top()};
    }
    const shpRect m = page->margins_twips();
    ruler.update_page(size.x, size.y, m.left(), m.top(), m.right(), m.bottom());
  }
  std::vector<char> guides;
  const ParaFormat pf = doc.GetParaFormat(guides);
  RulerFormat f;
  f.right_indent = 0;
  for (int i = 0; i < pf.tab_count; ++i) f.tabs.push_back(pf.tabs[i]);
  f.guides = guides;
  ruler.update_format(f);
}

void ruler_to_document(const RulerModel& ruler, docDocument& doc) {
  if (ruler.text_context()) {
    if (TextRegion* text = current_text(doc)) {
      to_text(ruler, *text);
      doc.UpdateAllViews(HINT_REDRAW);
    }
    return;
  }
  const RulerFormat f = ruler.fill();
  ParaFormat pf;
  pf.mask = PFM_TABS_AND_INDENTS;
  for (int32_t t : f.tabs) {
    if (pf.tab_count == ParaFormat::kMaxTabs) break;
    pf.tabs[pf.tab_count++] = t;
  }
  doc.SetParaFormat(pf, f.guides);
}
