// Wrapping a text region's lines: one line at a time, then the whole region with the
// bookkeeping of changed lines and vertical shifts, and the region's resulting size.
#include <algorithm>
#include <climits>

#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheettext/embedded_regions.h"
#include "sheettext/text_layout.h"

namespace textlayout {

namespace {

constexpr int32_t kMinWrapWidth = 32;
constexpr int32_t kWidthWithoutPage = 600;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == 1; }

WrapData empty_at(int32_t start) {
  WrapData r;
  r.start() = start;
  return r;
}

int32_t run_end_after(RangeMap& map, int32_t position, int32_t limit) {
  int32_t start = 0, length = 0;
  if (map.run_at(position, 1, &start, &length) == 0) return limit;
  while (start + length <= position && map.next(&start, &length) != 0) {
  }
  return start + length > position ? std::min(start + length, limit) : limit;
}

// The printable width of the document's page less x (the whole width when that leaves 32 or
// less); 600 without a page model.
int32_t page_wrap_width(TextRegion& region, int32_t x) {
  docDocument* doc = region.document();
  tsPageModel* page = doc != nullptr ? doc->page_model() : nullptr;
  if (page == nullptr) return kWidthWithoutPage;
  const int32_t w = page->printable_width();
  return w - x > kMinWrapWidth ? w - x : w;
}

void add_segment(WrapData& a, const WrapData& b) {
  a.length() += b.length();
  a.width() += b.width();
  a.height() = std::max(a.height(), b.height());
  a.ascent() = std::max(a.ascent(), b.ascent());
}

int wrap_line_within(TextRegion& region, dspIC* ic, WrapData& line, int available) {
  const int32_t total = region.get_size();
  WrapData a = empty_at(line.start()), b = empty_at(line.start());
  int32_t last_blank = -1;
  while ((a.flags & WrapData::BREAK_KIND) == 0) {
    b.x() = line.left() + a.width();
    const int32_t end = std::min(run_end_after(region.lines(), b.start(), total),
                                 run_end_after(region.chrprops(), b.start(), total));
    b.length() = std::max(end - b.start(), 0);
    const std::string chars = chars_of(region, b.start(), b.length());
    for (size_t i = 0; i < chars.size(); ++i) {
      if (is_blank(chars[i])) last_blank = b.start() + static_cast<int32_t>(i) + 1;
      if (chars[i] == '\r' || chars[i] == '\n') {
        b.length() = static_cast<int32_t>(i) + 1;
        b.flags |= WrapData::HARD_END;
        break;
      }
    }
    if (get_block_extent(region, ic, chars.data(), b, 0) == 0) return 0;
    if (a.width() + b.width() > available) {
      b.flags &= ~WrapData::BREAK_KIND;
      if (b.start() < last_blank && last_blank <= b.end()) {
        b.length() = last_blank - b.start();
        get_block_extent(region, ic, chars.data(), b, 0);
        if (a.width() + b.width() <= available || find_block_white_wrap(region, ic, b, available - a.width()) != 0)
          b.flags |= WrapData::WHITE_BREAK;
      }
      if ((b.flags & WrapData::BREAK_KIND) == 0 && last_blank > 0) {
        const std::string line_chars = chars_of(region, a.start(), a.length());
        for (int32_t k = a.length(); k > 0; --k)
          if (is_blank(line_chars[static_cast<size_t>(k - 1)])) {
            a.length() = k;
            get_block_extent(region, ic, nullptr, a, 0);
            b = WrapData();
            b.flags = WrapData::WHITE_BREAK;
            break;
          }
      }
      if ((b.flags & WrapData::BREAK_KIND) == 0) {
        add_segment(a, b);
        b = WrapData();
        if (find_block_hyphen_wrap(region, ic, a, available) != 0) b.flags |= WrapData::HYPHEN_BREAK;
      }
      if ((b.flags & WrapData::BREAK_KIND) == 0) return 0;
    } else if (b.end() >= total) {
      b.flags |= WrapData::TEXT_END;
    }
    add_segment(a, b);
    a.flags |= b.flags & 0x3f0;
    b.start() += b.length();
    b.length() = 0;
  }
  a.left() = line.left();
  a.right() = line.right();
  a.x() = 0;
  if (a.end() != total) get_block_extent(region, ic, nullptr, a, 1);
  const int32_t q = a.height() / 4;
  const int32_t both = a.flags & b.flags;
  if ((both & WrapData::HAS_SUBSCRIPT) != 0) a.height() += q;
  if ((both & WrapData::HAS_SUPERSCRIPT) != 0) {
    a.height() += q;
    a.ascent() += q;
  }
  line = a;
  return 1;
}

}  // namespace

void push_regions_below(docDocument* doc, TextRegion* region, int32_t dy) {
  static bool busy = false;
  if (busy || doc == nullptr || region == nullptr || dy == 0 || doc->current_region() == nullptr) return;
  busy = true;
  const int32_t old_bottom = doc->current_region()->getBox().bottom() - dy;
  std::vector<docRegion*> below;
  for (docRegion* r = docDocument::next_region(region); r != nullptr; r = docDocument::next_region(r))
    if (r->getBox().top() >= old_bottom) below.push_back(r);
  for (docRegion* r : below) {
    r->invalidate_window_rect(1);
    doc->move_region({0, dy}, r, false);
    r->invalidate_window_rect(1);
  }
  busy = false;
}

int wrap_line(TextRegion& region, dspIC* ic, WrapData& line) {
  return wrap_line_within(region, ic, line, region.wrap_width - line.left() - line.right());
}

void set_wrap_width(TextRegion& region, int32_t width) { region.wrap_width = std::max(width, kMinWrapWidth); }

shpBox get_wraped_region_size(TextRegion& region) {
  shpBox box = region.getBox();
  WrapData first;
  if (region.get_size() > 0 && region.lines().current_run(first, 0, 1) != 0 &&
      box.alignPtY() - box.top() != first.ascent()) {
    const int32_t ascent = first.ascent();
    if (region.get_size() < 2)
      box.alignPtY(box.top() + ascent);
    else
      box.top(box.alignPtY() - ascent);
  }
  const int32_t w = region.laid_width != 0 ? region.laid_width : region.drawn_width;
  const int32_t h = region.laid_height != 0 ? region.laid_height : region.drawn_height;
  if (w != 0) box.right(box.left() + w);
  if (h != 0) box.bottom(box.top() + h);
  if (box.left() == box.right() && box.top() == box.bottom()) {
    const SelectRange& s = region.selection();
    box.top_inc(-std::max(s.start.y + s.start.height, s.end.y + s.end.height));
  }
  region.setBox(box);
  return box;
}

namespace {

// Asks for the parts of the old box the new one no longer covers to be redrawn.
void invalidate_old_box(TextRegion& region, const shpBox& old) {
  const shpBox now = region.getBox();
  docDocument* doc = region.document();
  if (now == old || doc == nullptr) return;
  const int32_t m = region.margin;
  auto gone = [&](int32_t l, int32_t t, int32_t r, int32_t b) { doc->invalidate_rect(shpRect(l, t, r, b), 1); };
  if (now.bottom() < old.bottom()) gone(old.left() - m, now.bottom(), old.right() + m, old.bottom() + m);
  if (now.bottom() > old.bottom()) gone(old.left() - m, old.bottom(), old.right() + m, now.bottom() + m);
  if (now.right() < old.right()) gone(now.right(), old.top() - m, old.right() + m, old.bottom() + m);
  if (now.right() > old.right()) gone(old.right(), old.top() - m, old.right() + m, old.bottom() + m);
}

}  // namespace

int wrap_lines(TextRegion& region, dspIC* ic, int force, bool invalidate) {
  const shpBox old_box = region.getBox();
  const int32_t old_height = region.laid_height;
  ++region.draw_nesting;
  forget_embedded_positions();
  WrapMap& lines = region.lines();
  const int32_t total = region.get_size();
  if (lines.total_length() != total) {
    lines.reset(total);
    force = 1;
  }
  region.laid_height = 0;
  int32_t shift = 0, last_end = 0, y = 0, widest = 0;
  bool first_of_paragraph = true, rewrap_rest = false;

  if (region.page_width_mode != 0) {
    shpBox box = region.getBox();
    box.translate({-box.left(), 0});
    box.alignPtX(0);
    region.wrap_width = page_wrap_width(region, 0);
    region.laid_width = region.wrap_width;
    box.right(region.wrap_width);
    region.setBox(box);
  } else if (region.wrap_width < kMinWrapWidth) {
    region.wrap_width = page_wrap_width(region, region.getBox().left());
  }
  const shpBox box = region.getBox();
  const int32_t box_width = box.right() - box.left();
  const shpRect base(0, 0, box_width + (region.entered() ? 1 : 0), box.bottom() - box.top() + (region.entered() ? 1 : 0));

  if (WrapData last; lines.current_run(last, total, 0) != 0 && last.has(WrapData::HARD_END) &&
                     !last.has(WrapData::TEXT_END)) {
    last.flags |= WrapData::TEXT_END;
    lines.put_wrap_run(last);
  }

  WrapData l;
  while (l.end() < total) {
    if (lines.current_run(l, l.end(), 1) == 0) break;
    l.flags &= ~WrapData::REDRAWN;  // of an earlier rewrap
    const WrapData o(l);
    const bool stale = l.length() > 0 && l.height() == 0;
    if (force != 0 || rewrap_rest || stale || l.has(WrapData::CHANGED | WrapData::DIRTY)) {
      const ParValues par = par_values(region, l.start());
      int32_t left = par.left + (par.bullet > 0 ? bullet_extra(region, ic, l.start()) : 0);
      if ((par.spec == 1 && first_of_paragraph) || (par.spec == 2 && !first_of_paragraph)) left += par.specBy;
      l.left() = left;
      l.right() = par.right;
      // A line that cannot break within the width keeps its characters on one line.
      if (wrap_line(region, ic, l) == 0) wrap_line_within(region, ic, l, INT_MAX / 2);
      const int32_t slack = box_width > 0 ? std::max(0, box_width - (l.left() + l.right() + l.width())) : 0;
      const bool only_line = l.start() == 0 && l.end() >= total;
      if (!(only_line && region.laid_width != region.wrap_width)) {
        if (par.just == 1) l.left() += slack;
        if (par.just == 2 || par.just == 3) l.left() += slack / 2;
      }
      if (l.differs(&o) != 0) {
        l.flags |= WrapData::REDRAWN;
        if (invalidate) {
          region.invalidate_rect(shpRect(base.left(), y, base.right(), y + o.height()), 1);
          region.invalidate_rect(shpRect(base.left(), y, l.left() + l.width(), y + l.height()), 1);
        }
      }
      rewrap_rest = l.end() != o.end();
      if (rewrap_rest || !l.has(WrapData::DIRTY)) {
        l.flags &= ~(WrapData::CHANGED | WrapData::DIRTY);
        shift += l.height();
        last_end = std::max(last_end, l.start());
        while (last_end < l.end()) {
          WrapData old;
          if (lines.current_run(old, last_end, 1) == 0 || old.end() <= last_end) break;
          shift += old.shift() - old.height();
          last_end = old.end();
        }
        l.shift() = 0;
        lines.put_wrap_run(l);
      }
    }
    if (shift != 0 && !l.has(WrapData::REDRAWN)) {
      l.shift() += shift;
      shift = 0;
      l.flags &= ~(WrapData::CHANGED | WrapData::DIRTY);
      lines.put_wrap_run(l);
      if (invalidate) region.invalidate_rect(shpRect(base.left(), y, base.right(), base.bottom()), 1);
    }
    widest = std::max(widest, l.left() + l.width());
    region.laid_height += l.height();
    first_of_paragraph = l.has(WrapData::HARD_END) && l.length() > 0 &&
                         region.characters().char_at(l.end() - 1) == '\r';
    y += l.height();
    if (l.length() == 0) break;
  }
  if (total > 0 && l.has(WrapData::HARD_END) && l.has(WrapData::TEXT_END)) {
    if (invalidate) region.invalidate_rect(shpRect(base.left(), region.laid_height, base.right(),
                                                   region.laid_height + l.height()), 1);
    region.laid_height += l.height();
  }
  if (region.laid_width != region.wrap_width) region.laid_width = widest;
  region.set_needs_rewrap(0);
  update_selection_coordinates(region, ic);
  get_wraped_region_size(region);
  if (region.push_down != 0 && region.laid_height != old_height && region.laid_height != 0 &&
      (ic == nullptr || ic->dspIsPrinter() == 0)) {
    push_regions_below(region.document(), &region, region.laid_height - old_height);
  }
  if (invalidate) invalidate_old_box(region, old_box);
  --region.draw_nesting;
  return 1;
}

void ensure_wrapped(TextRegion& region, dspIC* ic) {
  if (region.needs_rewrap() != 0 || region.lines().total_length() != region.get_size()) wrap_lines(region, ic, 0, true);
}

shpBox pack(TextRegion& region, dspIC* ic) {
  ++region.draw_nesting;
  std::unique_ptr<dspGraphicsContext> screen;
  if (ic == nullptr || ic->dspIsPrinter() != 0) {
    screen = screen_measuring_context();
    if (screen != nullptr) ic = screen.get();
  }
  if (!region.entered() || region.needs_rewrap() != 0)
    wrap_lines(region, ic, 1, false);
  else
    update_selection_coordinates(region, ic);
  --region.draw_nesting;
  return region.getBox();
}

}  // namespace textlayout
