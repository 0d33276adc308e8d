// Measuring runs of a text region's characters and the bisection searches for break points.
#include <algorithm>

#include "draw/graphics_context.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"
#include "text_metrics.h"

namespace textlayout {

namespace {

bool measure_is_blank(char c) { return c == ' ' || c == '\t' || c == 1; }

// The end of the character property run holding `position` (bias 1, empty runs skipped).
int32_t property_run_end(ChrPropMap& props, int32_t position, int32_t limit) {
  int32_t start = 0, length = 0;
  if (props.run_at(position, 1, &start, &length) == 0) return limit;
  while (start + length <= position && props.next(&start, &length) != 0) {
  }
  return start + length > position ? std::min(start + length, limit) : limit;
}

// A piece standing for an embedded region: the region laid out, its box's measures.
bool measure_embedded(TextRegion& region, dspIC* ic, int32_t position, Extent& out) {
  EmbedData* entry = region.embedded().find_at(position);
  docRegion* embedded = entry != nullptr ? entry->object.region() : nullptr;
  if (embedded == nullptr) return false;
  embedded->pack(ic);
  const shpBox box = embedded->getBox();
  out.width = box.right() - box.left();
  out.height = box.bottom() - box.top() + 1;
  out.ascent = box.alignPtY() - box.top();
  entry->x = out.width;
  entry->y = out.height;
  return true;
}

}  // namespace

int get_block_extent(TextRegion& region, dspIC* ic, const char* text, WrapData& run, int trim) {
  const int32_t start = run.start();
  const int32_t end = start + run.length();
  const std::string copied = text == nullptr ? chars_of(region, start, run.length()) : std::string();
  const char* chars = text != nullptr ? text : copied.data();
  run.width() = run.height() = run.ascent() = 0;
  const bool trimming = trim != 0 && run.length() > 0 && measure_is_blank(chars[run.length() - 1]);
  // The paragraph's stops matter only to a run with a tab.
  const bool has_tab = std::find(chars, chars + run.length(), '\t') != chars + run.length();
  const std::vector<int> tabs =
      has_tab && region.parprops().total_length() > 0 ? par_values(region, start).tabs : std::vector<int>();
  ChrPropMap& props = region.chrprops();
  if (end == start) {
    const Extent e = measure_text(region, ic, char_values(region, start, 1), "", 0, 0, tabs);
    run.width() = e.width;
    run.height() = e.height;
    run.ascent() = e.ascent;
    return 1;
  }
  for (int32_t p = start; p < end;) {
    const int32_t run_end = property_run_end(props, p, end);
    if (run_end <= p) return 0;
    const int origin = (run.width() != 0 ? run.width() : run.x()) + run.left();
    Extent e;
    if (chars[p - start] == 1 && run_end - p == 1 && measure_embedded(region, ic, p, e)) {
      // measured as the embedded region
    } else {
      std::string piece(chars + (p - start), static_cast<size_t>(run_end - p));
      if (run_end == end) {
        if (run.has(WrapData::HARD_END) && !piece.empty()) piece.pop_back();
        if (run.has(WrapData::HYPHEN_BREAK)) piece.push_back('-');
        if (trimming)
          while (!piece.empty() && measure_is_blank(piece.back())) piece.pop_back();
      }
      const CharValues values = char_values(region, p, 1);
      if (values.scrp == 1) run.flags |= WrapData::HAS_SUBSCRIPT;
      if (values.scrp == 2) run.flags |= WrapData::HAS_SUPERSCRIPT;
      e = measure_text(region, ic, values, piece.data(), static_cast<int>(piece.size()), origin, tabs);
    }
    run.width() += e.width;
    run.height() = std::max(run.height(), e.height);
    run.ascent() = std::max(run.ascent(), e.ascent);
    p = run_end;
  }
  return 1;
}

namespace {

// Bisects on the character count between lo (fits) and hi (too wide); `goes_low` decides by
// the measured prefix. `marks` are added to every prefix measured.
void bisect(TextRegion& region, dspIC* ic, const char* text, WrapData& lo, WrapData& hi, int32_t marks,
            bool (*goes_low)(const WrapData&, int), int limit) {
  while (hi.length() - lo.length() > 1) {
    WrapData mid(hi);
    mid.flags = (hi.flags & ~WrapData::BREAK_KIND) | marks;
    mid.length() = (hi.length() + lo.length()) / 2;
    get_block_extent(region, ic, text, mid, 0);
    if (goes_low(mid, limit))
      lo = mid;
    else
      hi = mid;
  }
}

WrapData empty_prefix(const WrapData& of) {
  WrapData lo;
  lo.start() = of.start();
  lo.x() = of.v[1];
  lo.left() = of.left();
  return lo;
}

}  // namespace

int find_block_white_wrap(TextRegion& region, dspIC* ic, WrapData& run, int available) {
  const std::string text = chars_of(region, run.start(), run.length());
  WrapData hi(run), lo = empty_prefix(run);
  bisect(region, ic, text.data(), lo, hi, 0, [](const WrapData& m, int a) { return m.width() <= a; }, available);
  const auto ends_blank = [&](const WrapData& r) {
    return r.length() > 0 && r.width() <= available && measure_is_blank(text[static_cast<size_t>(r.length() - 1)]);
  };
  if (ends_blank(hi)) {
    run = hi;
    return 1;
  }
  if (ends_blank(lo)) {
    run = lo;
    return 1;
  }
  while (lo.length() > 0 && !measure_is_blank(text[static_cast<size_t>(lo.length() - 1)])) --lo.length();
  if (lo.length() == 0) return 0;
  get_block_extent(region, ic, text.data(), lo, 0);
  run = lo;
  return 1;
}

int find_block_hyphen_wrap(TextRegion& region, dspIC* ic, WrapData& line, int available) {
  const std::string text = chars_of(region, line.start(), line.length());
  WrapData hi(line), lo = empty_prefix(line);
  bisect(region, ic, text.data(), lo, hi, WrapData::HYPHEN_BREAK,
         [](const WrapData& m, int a) { return m.width() < a; }, available);
  if (hi.length() > 0 && hi.width() <= available) {
    line = hi;
    return 1;
  }
  if (lo.length() > 0 && lo.width() <= available) {
    line = lo;
    return 1;
  }
  return 0;
}

int find_block_offset(TextRegion& region, dspIC* ic, WrapData& line, int x) {
  const std::string text = chars_of(region, line.start(), line.length());
  WrapData hi(line), lo = empty_prefix(line);
  bisect(region, ic, text.data(), lo, hi, 0, [](const WrapData& m, int a) { return m.width() < a; }, x);
  line = (hi.width() + lo.width()) / 2 < x ? hi : lo;
  return 1;
}

}  // namespace textlayout
