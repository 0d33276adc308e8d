#include "sheettext/text_properties.h"

#include <algorithm>
#include <cstdlib>

#include "edit_support.h"
#include "sheetcore/text_state.h"
#include "sheettext/text_selection.h"
#include "sheettext/text_undo.h"
#include "text_geometry.h"

namespace txt {
namespace {

constexpr int kScreenPixelsPerInch = 96;

bool is_set(int k, int v) { return k < 3 ? v != 0 : (k == 8 ? v != -1 && v != 0 : v != -1); }

void raw_values(RangeData* d, int v[9]) {
  static_cast<ChrPropData*>(d)->get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
}

// A run's values completed by the style of its paragraph (the region's style without one).
void effective(TextRegion& region, const int run[9], int32_t at, int out[9]) {
  TextStyle* style = nullptr;
  if (region.get_size() > 0) {
    if (auto* p = static_cast<ParPropData*>(region.parprops().data_at(std::min(at, region.get_size()), 1)))
      style = p->get_style();
  }
  if (style == nullptr) style = region.region_style();
  if (style == nullptr) {
    std::copy(run, run + 9, out);
    return;
  }
  style->get_chrprops(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8]);
  for (int k = 0; k < 9; ++k)
    if (is_set(k, run[k])) out[k] = run[k];
}

// The shown selection's ends (the start twice for a caret).
void shown_ends(TextRegion& region, int32_t& start, int32_t& end) {
  int32_t flags = 0;
  get_selection(region, start, end, flags);
  if (start < 0) start = 0;
  if (end < start) end = start;
  start = std::min(start, region.get_size());
  end = std::min(end, region.get_size());
}

// Both ends get coordinates again; the flags stay unless the ends met.
void refresh_selection(TextRegion& region, int no_invert) {
  SelectRange& s = region.selection();
  const int32_t flags = s.flags & 7;
  s.set(point_at(region, s.start.pos), point_at(region, s.end.pos), flags);
  update_selection(region, nullptr, 1, 0, no_invert);
}

}  // namespace

tArray<int>& shared_tabs() {
  static tArray<int> tabs;
  return tabs;
}

int pixels_per_inch() { return kScreenPixelsPerInch; }

int32_t to_twips(int32_t value) {
  const int64_t v = static_cast<int64_t>(value) * 1440;
  return static_cast<int32_t>((v + (v >= 0 ? 1 : -1) * pixels_per_inch() / 2) / pixels_per_inch());
}

int32_t from_twips(int32_t twips) {
  const int64_t v = static_cast<int64_t>(twips) * pixels_per_inch();
  return static_cast<int32_t>((v + (v >= 0 ? 720 : -720)) / 1440);
}

int set_chrprop(TextRegion& region, const int values[9]) {
  region.indicate_edited();
  save_text_state(region, EK_CHARPROPS);
  SelectRange& s = region.selection();
  const int32_t start = std::clamp(s.start.pos, 0, region.get_size());
  const int32_t end = (s.flags & SelectRange::COLLAPSED) != 0 ? start : std::clamp(s.end.pos, start, region.get_size());
  ChrPropMap& map = region.chrprops();
  if (end > start) {
    map.apply_chrprops(&region, end - start, values, start);
  } else {
    // The values wait in an empty run that the next typed characters join.
    const int bias = region.attach_after;
    const ChrPropData wanted(&region, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                             values[7], values[8]);
    RangeData* fresh = wanted.overlay(map.data_at(start, bias));
    map.insert_run(0, fresh, start, bias);
    delete fresh;
    region.attach_after = 0;
  }
  region.lines().touch_range(end - start, start, 1);
  rewrap(region, 0);
  refresh_selection(region, 1);
  set_modified(region);
  return 1;
}

int set_parprop(TextRegion& region, int left, int right, int spec, int specBy, int just, int use_tabs, int bullet,
                TextStyle* style) {
  int32_t start = 0, end = 0;
  shown_ends(region, start, end);
  const SelectRange before = region.selection();
  region.characters().paragraph_bounds(start, end);
  region.indicate_edited();
  save_text_state(region, EK_PARPROPS);
  ParPropData props;
  props.set_left(left);
  props.set_right(right);
  props.set_spec(spec);
  props.set_specBy(specBy);
  props.set_just(just);
  props.set_bullet(bullet);
  props.set_style(style);
  if (use_tabs != 0) props.set_tabs(&shared_tabs());
  region.parprops().apply(end - start, &props, start);
  region.lines().touch_range(end - start, start, 1);
  rewrap(region, 1);
  region.selection() = before;
  refresh_selection(region, 0);
  set_modified(region);
  return 1;
}

int set_style(TextRegion& region, TextStyle* style) {
  region.set_style(style);
  set_modified(region);
  return 1;
}

int get_chrprop(TextRegion& region, int32_t from, int32_t to, int values[9]) {
  ChrPropMap& map = region.chrprops();
  if (from == to) {
    int run[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
    if (map.range_chrprops(0, run, from, region.attach_after) == 0) return 0;
    effective(region, run, from, values);
    return 1;
  }
  const int unset[9] = {0, 0, 0, -1, -1, -1, -1, -1, -1};
  std::copy(unset, unset + 9, values);
  bool first = true;
  int32_t run_start = 0;
  for (RangeElem* e = map.head(); e != nullptr && run_start < to; run_start += e->length, e = e->next) {
    const int32_t run_end = run_start + e->length;
    if (e->length == 0 || run_end <= from) continue;
    int run[9];
    raw_values(e->data, run);
    for (int32_t a = std::max(run_start, from); a < std::min(run_end, to);) {
      const int32_t par_end = region.parprops().run_end(a, 1);
      int v[9];
      effective(region, run, a, v);
      for (int k = 0; k < 9; ++k) {
        if (first)
          values[k] = v[k];
        else if (values[k] != v[k])
          values[k] = k < 3 ? 0 : -1;
      }
      first = false;
      a = std::min({run_end, to, std::max(par_end, a + 1)});
    }
  }
  return run_start >= to ? 1 : 0;
}

int get_scrp(TextRegion& region, int32_t from, int32_t to, int& scrp) {
  int v[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  const int bias = from == to ? region.attach_after : 1;
  if (region.chrprops().range_chrprops(to - from, v, from, bias) == 0) return 0;
  scrp = v[7];
  return 1;
}

int get_scrp(TextRegion& region, int& scrp) {
  int32_t start = 0, end = 0;
  shown_ends(region, start, end);
  return get_scrp(region, start, end, scrp);
}

int toggle_scrp(TextRegion& region, int value) {
  SelectRange& s = region.selection();
  const int32_t start = std::clamp(s.start.pos, 0, region.get_size());
  const int32_t end = (s.flags & SelectRange::COLLAPSED) != 0 ? start : std::clamp(s.end.pos, start, region.get_size());
  int v[9];
  get_chrprop(region, start, end, v);
  if (v[7] != -1 && v[7] != 0 && v[7] == value) value = 0;
  v[7] = value;
  return set_chrprop(region, v);
}

int get_parprop(TextRegion& region, int32_t from, int32_t to, int values[6], tArray<int>* tabs, TextStyle** style,
                int bias) {
  std::fill(values, values + 6, -1);
  TextStyle* combined_style = nullptr;
  tArray<int> combined_tabs;
  if (region.get_size() == 0) {
    combined_style = region.region_style();
  } else {
    int combined[6];
    const int32_t at = std::min(from, region.get_size() - (bias != 0 ? 1 : 0));
    if (region.parprops().range_parprops(std::max(to - from, 0), combined, &combined_tabs, &combined_style,
                                         std::max(at, 0), bias) == 0)
      return 0;
    std::copy(combined, combined + 6, values);
  }
  // Paragraphs without a style of their own take the region's.
  if (combined_style == nullptr) combined_style = region.region_style();
  if (combined_style != nullptr) {
    int s[6];
    tArray<int> style_tabs;
    combined_style->get_parprops(&s[0], &s[1], &s[2], &s[3], &s[4], &style_tabs, &s[5]);
    for (int k = 0; k < 6; ++k)
      if (values[k] == -1) values[k] = s[k];
    if (combined_tabs.count() == 0) combined_tabs = style_tabs;
  }
  if (tabs != nullptr) *tabs = combined_tabs;
  if (style != nullptr) *style = combined_style;
  return 1;
}

ParaFormat& GetParaFormatSelection(TextRegion& region) {
  static ParaFormat record;
  record = ParaFormat{};
  int32_t start = 0, end = 0;
  shown_ends(region, start, end);
  end = start;
  region.characters().paragraph_bounds(start, end);
  int v[6];
  tArray<int> tabs;
  get_parprop(region, start, end, v, &tabs, nullptr, 1);
  const int left = std::max(v[0], 0), right = std::max(v[1], 0), spec = v[2], by = std::max(v[3], 0);
  if (spec == 1) {
    record.dxStartIndent = to_twips(left + by);
    record.dxOffset = to_twips(left) - record.dxStartIndent;
  } else if (spec == 2) {
    record.dxStartIndent = to_twips(left);
    record.dxOffset = to_twips(by);
  } else {
    record.dxStartIndent = to_twips(left);
  }
  record.dxRightIndent = to_twips(right);
  // A paragraph with more stops than the record holds reports its first 32.
  record.cTabCount = static_cast<int16_t>(std::min<int32_t>(tabs.count(), 32));
  for (int k = 0; k < record.cTabCount; ++k) record.rgxTabs[k] = to_twips(*tabs[k]);
  return record;
}

int SetParaFormat(TextRegion& region, const ParaFormat& format) {
  int32_t start = 0, end = 0;
  shown_ends(region, start, end);
  region.characters().paragraph_bounds(start, end);
  int v[6];
  TextStyle* style = nullptr;
  get_parprop(region, start, end, v, nullptr, &style, 1);
  const int32_t begin = from_twips(format.dxStartIndent), offset = from_twips(format.dxOffset);
  const int32_t right = from_twips(format.dxRightIndent);
  int left = begin, spec = 0, by = 0;
  if (offset < 0) left = begin + offset, spec = 1, by = -offset;
  if (offset > 0) spec = 2, by = offset;
  if (right != v[1] && region.wrap_width != region.laid_width) region.wrap_width = region.laid_width;
  tArray<int>& tabs = shared_tabs();
  tabs = tArray<int>();
  for (int k = 0; k < std::clamp<int>(format.cTabCount, 0, 32); ++k) tabs.insert_sorted(from_twips(std::abs(format.rgxTabs[k])));
  set_parprop(region, left, right, spec, by, v[4], 1, v[5], style);
  rewrap(region, 1);
  return 1;
}

void change_default_text_parprops(docDocument& doc, int left, int right, int spec, int specBy, int just,
                                  int use_tabs) {
  // The document's defaults are its Normal style's paragraph values.
  TextStyle* normal = doc.text_state().GetNormalStyle();
  if (normal == nullptr) return;
  ParPropDefault& d = normal->export_parprop();
  d.set_left(left);
  d.set_right(right);
  d.set_spec(spec);
  d.set_specBy(specBy);
  d.set_just(just);
  if (use_tabs != 0) d.set_tabs(&shared_tabs());
  TextRewrap(doc);
}

void TextRewrap(docDocument& doc) {
  docRegion* current = doc.current_region();
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->region_type() == RK_TEXT) change_default_text_font(static_cast<TextRegion&>(*r));
  doc.set_current_region(current);
}

void change_default_text_font(TextRegion& region) {
  region.lines().touch_range(region.get_size(), 0, 1);
  rewrap(region, 0);
  refresh_selection(region, 0);
}

}  // namespace txt
