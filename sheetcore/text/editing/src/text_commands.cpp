#include "sheettext/text_commands.h"

#include <algorithm>
#include <cstdio>

#include "edit_support.h"
#include "sheetcore/gui_service.h"
#include "sheettext/text_editing.h"
#include "sheettext/text_keys.h"
#include "sheettext/text_properties.h"
#include "sheettext/text_selection.h"
#include "sheettext/text_undo.h"
#include "text_geometry.h"

namespace txt {
namespace {

int32_t clamp_pos(TextRegion& region, int32_t p) { return std::clamp<int32_t>(p, 0, region.get_size()); }

// The selection's ends, the start twice for a caret.
void ends(TextRegion& region, int32_t& start, int32_t& end) {
  const SelectRange& s = region.selection();
  start = clamp_pos(region, s.start.pos);
  end = (s.flags & SelectRange::COLLAPSED) != 0 ? start : clamp_pos(region, s.end.pos);
}

int bullet_of(TextRegion& region, int32_t position) {
  int v[6];
  if (get_parprop(region, position, position, v, nullptr, nullptr, 1) == 0) return -1;
  return v[5];
}

TextRegion* current_text(docDocument& doc) {
  docRegion* r = doc.current_region();
  return r != nullptr && r->region_type() == RK_TEXT ? static_cast<TextRegion*>(r) : nullptr;
}

// Whether [start, end) holds direct formatting: a character or paragraph run with set values.
bool has_direct_formatting(TextRegion& region, int32_t start, int32_t end) {
  int32_t at = 0;
  for (RangeElem* e = region.chrprops().head(); e != nullptr && at < end; at += e->length, e = e->next)
    if (e->length > 0 && at + e->length > start && e->data != nullptr && e->data->differs(nullptr) != 0) {
      const auto* c = static_cast<const ChrPropData*>(e->data);
      if (c->object_flag == 0) return true;
    }
  at = 0;
  for (RangeElem* e = region.parprops().head(); e != nullptr && at < end; at += e->length, e = e->next)
    if (e->length > 0 && at + e->length > start && !static_cast<ParPropData*>(e->data)->IsDefaultData()) return true;
  return false;
}

}  // namespace

int tsBULLET_MODE_CMD(TextRegion& region, int mode) {
  int32_t start = 0, end = 0;
  ends(region, start, end);
  const SelectRange remembered = region.selection();
  int32_t ps = start, pe = end;
  region.characters().paragraph_bounds(ps, pe);
  region.indicate_edited();
  save_text_state(region, EK_BULLETS);
  int v[6];
  const int previous = get_parprop(region, ps, std::max(pe, ps), v, nullptr, nullptr, 1) != 0 ? v[5] : -1;
  if (mode == previous) mode = 0;
  set_selection(region, remembered.start.pos, remembered.end.pos, SelectRange::END_MOVES);
  if ((remembered.flags & SelectRange::COLLAPSED) != 0) set_selection(region, start, start, SelectRange::COLLAPSED);
  region.edit.paragraph_join = 1;  // one step for the whole command
  set_parprop(region, 0, 0, 0, 0, -1, 0, mode, nullptr);
  region.edit.paragraph_join = 0;
  if (mode >= 1 && mode != previous) region.invalidate_self(0);
  rewrap(region, 1);
  return 1;
}

int RemovesBulletMode(TextRegion& region) {
  const SelectRange& s = region.selection();
  if ((s.flags & SelectRange::COLLAPSED) == 0) return 0;
  const int32_t p = clamp_pos(region, s.start.pos);
  int32_t ps = p, pe = p;
  region.characters().paragraph_bounds(ps, pe);
  if (ps != p || region.get_size() == 0 || bullet_of(region, p) <= 0) return 0;
  tsBULLET_MODE_CMD(region, 0);
  return 1;
}

int32_t bullet_area_width(int32_t bullet_width) {
  const int32_t q = pixels_per_inch() / 4;
  return std::max<int32_t>(1, (bullet_width + q - 1) / q) * q;
}

int tsSELECT_ALL_CMD(TextRegion& region) {
  set_selection(region, 0, region.get_size(), SelectRange::END_MOVES);
  region.invalidate_self(1);
  return 1;
}

int tsSELECT_PARAGRAPH(TextRegion& region) {
  int32_t start = clamp_pos(region, region.selection().start.pos), end = start;
  region.characters().paragraph_bounds(start, end);
  set_selection(region, start, end, SelectRange::END_MOVES);
  region.invalidate_self(0);
  return 1;
}

int tsSELECTED_TEXT_PARPROPS_CMD(TextRegion& region, const ParPropDefault& p) {
  shared_tabs() = p.get_tabs();
  set_parprop(region, p.get_left(), p.get_right(), p.get_spec(), p.get_specBy(), p.get_just(), 1, p.get_bullet(),
              p.get_style());
  const int just = p.get_just();
  if (just != 0 && just != -1 && line_end(region, 0) < region.get_size()) region.wrap_width = region.laid_width;
  region.indicate_edited();
  rewrap(region, 1);
  return 1;
}

int tsSELECTED_TEXT_CHARPROPS_CMD(TextRegion& region, ChrPropDefault& c) {
  int v[9];
  c.get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  v[8] = -1;
  set_chrprop(region, v);
  region.indicate_edited();
  rewrap(region, 0);
  region.invalidate_self(0);
  return 1;
}

int tsSET_TEXT_STYLE(TextRegion& region, TextStyle* style, int keep, bool (*ask)()) {
  region.indicate_edited();
  save_text_state(region, EK_STYLE);
  int32_t start = 0, end = 0;
  ends(region, start, end);
  region.characters().paragraph_bounds(start, end);
  if (start == 0 && end >= region.get_size()) set_style(region, style);
  bool replace = false;
  if (keep == 0 && has_direct_formatting(region, start, end)) replace = ask != nullptr && ask();
  ParPropData par;
  par.set_style(style);
  if (replace) {
    region.parprops().replace_range(end - start, &par, start);
    const int unset[9] = {0, 0, 0, -1, -1, -1, -1, -1, -1};
    // Each embedded region's placeholder keeps its own run.
    for (int32_t at = start; at < end;) {
      int32_t next = at;
      while (next < end && region.characters().char_at(next) != 1) ++next;
      if (next > at) region.chrprops().replace_chrprops(&region, next - at, unset, at);
      at = next + 1;
    }
  } else {
    region.parprops().apply(end - start, &par, start);
  }
  region.lines().touch_range(end - start, start, 1);
  rewrap(region, 1);
  region.invalidate_self(0);
  set_modified(region);
  return 1;
}

int tsSET_TEXT_STYLE(docDocument& doc, TextStyle* style) {
  TextRegion* text = current_text(doc);
  if (text == nullptr) return 0;
  tsSET_TEXT_STYLE(*text, style, 0);
  doc.document_changed(1);
  return 1;
}

int tsAPPLY_FONTINFO_CMD(TextRegion& region, const char* text) {
  key(region, CMD_FONT_INFO, text);
  return 1;
}

int tsAPPLY_FONTINFO_CMD(docDocument& doc, const char* text) {
  TextRegion* region = current_text(doc);
  return region != nullptr ? tsAPPLY_FONTINFO_CMD(*region, text) : 0;
}

namespace {

int move_to_line_edge(TextRegion& region, int whole, int extend, bool down) {
  const InsertPoint point = moving_end(region);
  const int32_t n = region.get_size();
  int32_t target = 0;
  if (down) {
    target = whole != 0 ? n : line_end(region, point.pos);
    if (whole == 0 && target != n) --target;
  } else {
    target = whole != 0 ? 0 : line_start(region, point.pos);
  }
  if (target == point.pos) return 1;
  region.invalidate_self(0);
  const InsertPoint at = point_at(region, target);
  if (extend != 0)
    extend_to(region.selection(), at);
  else
    region.selection().set(at, at, SelectRange::COLLAPSED);
  update_selection(region, nullptr, 0, 0, 0);
  region.attach_after = down ? 0 : 1;
  region.invalidate_self(0);
  return 1;
}

}  // namespace

int tsDOWNREGION_CMD(TextRegion& region, int whole, int extend) { return move_to_line_edge(region, whole, extend, true); }

int tsUPREGION_CMD(TextRegion& region, int whole, int extend) { return move_to_line_edge(region, whole, extend, false); }

int cut_selected(TextRegion& region) {
  if (selection_length(region) <= 0) return 0;
  region.edit.new_undo_step = 1;
  return handle_delete_key(region, CMD_FDELETE);
}

namespace {
TextCopier g_copier = nullptr;
}  // namespace

void set_text_copier(TextCopier copier) { g_copier = copier; }

int cut_to_clipboard(TextRegion& region) {
  const int32_t n = selection_length(region);
  if (n <= 0) return 0;
  const int32_t start = selection_start(region);
  if (g_copier != nullptr) g_copier(region, start, start + n);
  return cut_selected(region);
}

int DeleteForCut(TextRegion& region) {
  for (RangeElem* e = region.embedded().head(); e != nullptr; e = e->next) {
    const auto* d = dynamic_cast<const EmbedData*>(e->data);
    if (e->length == 0 || d == nullptr || d->attached == 0 || d->object.region() == nullptr) continue;
    docRegion* r = d->object.region();
    if (!r->entered()) continue;
    if (!r->DeleteForCut()) return 0;
    set_selection(region, d->position, d->position + 1, SelectRange::END_MOVES);
    cut_selected(region);
    return 0;
  }
  const int32_t n = selection_length(region);
  if (n <= 0 || n >= region.get_size()) {
    region.invalidate_self(1);
    return 1;
  }
  cut_selected(region);
  return 0;
}

int32_t wrapWidth(int32_t printable_width, int32_t x) {
  const int32_t left = printable_width - x;
  return left <= 32 ? printable_width : left;
}

}  // namespace txt
