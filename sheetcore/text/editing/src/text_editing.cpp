#include "sheettext/text_editing.h"

#include <cstring>
#include <string>

#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "sheettext/text_properties.h"
#include "sheettext/text_selection.h"
#include "sheettext/text_undo.h"
#include "edit_support.h"
#include "text_geometry.h"

namespace txt {
namespace {

constexpr char kPlaceholder = 1;

int32_t length_of(const char* str, int32_t len) {
  if (str == nullptr) return 0;
  return len < 0 ? static_cast<int32_t>(std::strlen(str)) : len;
}

// The region style's nine values (unset without a style).
void style_values(TextRegion& region, int v[9]) {
  const int unset[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  std::memcpy(v, unset, sizeof unset);
  if (TextStyle* s = region.region_style()) s->get_chrprops(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
}

// Inserts with the character-property rules of typed text: never joining an embedded
// region's run, and the style's family after a Greek letter.
int insert_typed(TextRegion& region, int32_t p, const char* str, int32_t n, int chr_bias, bool whole_style) {
  CharacterMap& chars = region.characters();
  if (p > 0 && chars.char_at(p - 1) == kPlaceholder) {
    int before[9];
    style_values(region, before);
    if (p > 1) get_chrprop(region, p - 2, p - 1, before);
    if (insert_chars(region, p, str, n, region.attach_after, 1, region.attach_after) == 0) return 0;
    // Replaced, not laid over: the placeholder run's upright mark must not reach the text.
    region.chrprops().replace_chrprops(&region, n, before, p);
    return 1;
  }
  if (insert_chars(region, p, str, n, chr_bias, 1, region.attach_after) == 0) return 0;
  if (region.edit.font_reset != 0) {
    region.edit.font_reset = 0;
    int v[9];
    if (whole_style) {
      style_values(region, v);
    } else {
      int s[9];
      style_values(region, s);
      get_chrprop(region, p, p + n, v);
      v[0] = s[0];
    }
    region.chrprops().apply_chrprops(&region, n, v, p);
  }
  return 1;
}

}  // namespace

int32_t selection_start(TextRegion& region) { return region.selection().start.pos; }

int32_t selection_length(TextRegion& region) {
  const SelectRange& s = region.selection();
  if (s.start.pos == -1 || s.end.pos == -1) return -1;
  return (s.flags & SelectRange::COLLAPSED) != 0 ? 0 : s.end.pos - s.start.pos;
}

int insert_chars(TextRegion& region, int32_t p, const char* str, int32_t n, int chr_bias, int par_bias,
                 int other_bias) {
  if (n == 0) return 1;
  if (p < 0 || p > region.get_size() || n < 0) return 0;
  if (region.characters().insert_text(n, p, str) == 0) return 0;
  region.chrprops().grow_run(n, p, chr_bias, 1);
  region.parprops().grow_run(n, p, par_bias, 1);
  region.lines().grow_run(n, p, other_bias, 1);
  region.embedded().grow_run(n, p, other_bias, 1);
  region.links().grow_run(n, p, other_bias, 1);
  return 1;
}

int delete_chars(TextRegion& region, int32_t p, int32_t n) {
  if (n == 0) return 1;
  if (p < 0 || n < 0 || p + n > region.get_size()) return 0;
  region.characters().delete_text(n, p);
  region.chrprops().remove_range(n, p, 1);
  region.parprops().remove_range(n, p, 1);
  region.lines().remove_range(n, p, 1);
  region.embedded().remove_range(n, p, 1);
  region.links().remove_range(n, p, 1);
  return 1;
}

int insert_string(TextRegion& region, const char* str, int32_t len) {
  const bool was_empty = region.get_size() == 0;
  len = length_of(str, len);
  region.indicate_edited();
  if (region.attach_after != 0) {
    region.attach_after = 0;
    region.edit.new_undo_step = 1;
  }
  if (region.edit.new_undo_step != 0) {
    region.edit.new_undo_step = 0;
    save_text_state(region, EK_TYPING);
  }
  const int32_t p = selection_start(region);
  const int32_t n = selection_length(region);
  if (n < 0 || p < 0 || p + n > region.get_size()) return 0;
  TextStyle* kept_style = nullptr;
  bool whole = false;
  if (n > 0) {
    if (n == region.get_size()) {
      whole = true;
      int par[6];
      get_parprop(region, p, p, par, nullptr, &kept_style, 1);
    }
    region.invalidate_window_rect(0);
    delete_chars(region, p, n);
  }
  if (insert_typed(region, p, str, len, region.attach_after, false) == 0) return 0;
  if (was_empty) ApplyPendingStyle(region);
  if (whole && kept_style != nullptr) {
    ParPropData props;
    props.set_style(kept_style);
    region.parprops().apply(region.get_size(), &props, 0);
  }
  rewrap(region, 0);
  set_selection(region, p + len, p + len, SelectRange::COLLAPSED);
  set_modified(region);
  return 1;
}

int replace_string(TextRegion& region, const char* str, int32_t len, int select) {
  len = length_of(str, len);
  region.indicate_edited();
  save_text_state(region, EK_REPLACE);
  const int32_t p = selection_start(region);
  const int32_t n = selection_length(region);
  if (n <= 0 || p + n > region.get_size()) return 0;
  region.invalidate_window_rect(1);
  if (insert_chars(region, p, str, len, 1, 1, 1) == 0) return 0;
  delete_chars(region, p + len, n);
  rewrap(region, 0);
  if (select != 0)
    set_selection(region, p, p + len, len == 0 ? SelectRange::COLLAPSED : SelectRange::END_MOVES);
  else
    set_selection(region, p + len, p + len, SelectRange::COLLAPSED);
  set_modified(region);
  return 1;
}

int replace_string(TextRegion& region, const char* str, int32_t len, int select, int& status) {
  const int done = replace_string(region, str, len, select);
  region.indicate_edited();
  status |= 0x100;
  return done;
}

int replace_string(TextRegion& region, int32_t from, int32_t to, const char* str, int32_t len) {
  if (to < from || from < 0 || to > region.get_size()) return 0;
  len = length_of(str, len);
  if (insert_typed(region, from, str, len, 1, true) == 0) return 0;
  delete_chars(region, from + len, to - from);
  set_modified(region);
  return 1;
}

int insert_object(TextRegion& region, docRegion* object, int32_t attached, int at_selection, int32_t pos) {
  if (object == nullptr) return 0;
  const shpBox box = object->getBox();
  if (box.right() - box.left() > region.wrap_width) region.wrap_width = box.right() - box.left();
  if (at_selection != 0) pos = selection_start(region);
  if (pos < 0 || pos > region.get_size()) return 0;
  region.indicate_edited();
  save_text_state(region, EK_OBJECT);
  if (at_selection != 0) {
    const int32_t n = selection_length(region);
    if (n < 0) return 0;
    delete_chars(region, pos, n);
  }
  // A region never ends up inside itself.
  for (docRegion* up = &region; up != nullptr; up = up->get_embedding_region())
    if (up == object) return 0;
  const int bias = region.attach_after;
  region.characters().insert_text(1, pos, &kPlaceholder);
  ChrPropMap& chr = region.chrprops();
  chr.grow_run(1, pos, bias, 1);
  const int object_values[9] = {0, 0, 0, -1, -1, -1, -1, -1, 1};
  chr.replace_chrprops(&region, 1, object_values, pos);
  chr.mark_object_run(pos, 1);
  region.parprops().grow_run(1, pos, 1, 1);
  region.lines().grow_run(1, pos, bias, 1);
  region.embedded().insert_object(object, pos, attached);
  region.links().grow_run(1, pos, bias, 1);
  object->set_embedding_region(&region);
  if (at_selection != 0) {
    rewrap(region, 0);
    set_selection(region, pos + 1, pos + 1, SelectRange::COLLAPSED);
    update_selection(region, nullptr, 1, 0, 0);
  }
  set_modified(region);
  return 1;
}

int ApplyPendingStyle(TextRegion& region) {
  docDocument* doc = region.document();
  if (doc == nullptr) return 0;
  TextState& state = doc->text_state();
  char name[100] = {}, font[100] = {};
  int size = 0, colour = 0, bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1, just = -1, bullet = -1;
  int further[3] = {-1, -1, -1};
  state.GetPendingStyle(name, font, &size, &colour, &bold, &ital, &undr, &strk, &scrp, further, &just, &bullet);
  ParPropData first;
  bool paragraph = false;
  if (name[0] != '\0') {
    if (TextStyle* style = state.GetStyle(name, nullptr)) {
      set_style(region, style);
      first.set_style(style);
      paragraph = true;
    }
  }
  int v[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  if (font[0] != '\0' && std::strcmp(font, "no_change") != 0 && region.pGUIService() != nullptr)
    v[0] = region.pGUIService()->get_fmlyid(font, 0, installed_charset(font));
  if (size > 0) v[1] = size;
  v[3] = bold == 2 ? -1 : bold;
  v[4] = ital == 2 ? -1 : ital;
  v[5] = undr == 2 ? -1 : undr;
  v[7] = scrp == 99 ? -1 : scrp;
  if (region.get_size() > 0) {
    int32_t start = 0, length = 0;
    if (region.chrprops().run_at(0, 1, &start, &length) != 0)
      region.chrprops().apply_chrprops(&region, length, v, start);
  }
  if (just != -1) first.set_just(just), paragraph = true;
  if (bullet != -1) first.set_bullet(bullet), paragraph = true;
  if (paragraph && region.get_size() > 0) {
    int32_t start = 0, end = 0;
    region.characters().paragraph_bounds(start, end);
    region.parprops().apply(end - start, &first, start);
  }
  state.ClearPendingStyle();
  return 1;
}

}  // namespace txt
