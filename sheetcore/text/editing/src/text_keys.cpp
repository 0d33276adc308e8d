#include "sheettext/text_keys.h"

#include <cstdio>
#include <cstring>

#include "app/busy_section.h"
#include "display/font_styles.h"
#include "draw/graphics_context.h"
#include "edit_support.h"
#include "sheetcore/document.h"
#include "sheetcore/equation_maker.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/key_modifiers.h"
#include "sheettext/embedded_regions.h"
#include "sheettext/text_commands.h"
#include "sheettext/text_editing.h"
#include "sheettext/text_layout.h"
#include "sheettext/text_properties.h"
#include "sheettext/text_selection.h"
#include "sheettext/text_undo.h"
#include "sheettext/text_words.h"
#include "text_geometry.h"

namespace txt {
namespace {

// Codes that do nothing in text.
bool ignored(int code) {
  return code == 127 || (code >= -317 && code <= -308) || code == -306 || (code >= -298 && code <= -294) ||
         code == -291 || (code >= -280 && code <= -275) || code == -258 || (code >= -244 && code <= -236) ||
         (code >= CMD_RIGHT && code <= CMD_UP) || code == CMD_SKIPWORD;
}

void show_status(TextRegion& region) {
  if (region.document() != nullptr) set_busy_status_message("TxtInText");
}

int char_at(TextRegion& region, int32_t p) {
  return p >= 0 && p < region.get_size() ? region.characters().char_at(p) : -1;
}

// The character values of the selection with a font description laid over them.
int font_information(TextRegion& region, const char* text) {
  font_line line;
  if (text == nullptr || parse_font_info(text, &line) < 6) return 0;
  SelectRange& s = region.selection();
  const int32_t from = s.start.pos;
  const int32_t to = (s.flags & SelectRange::COLLAPSED) != 0 ? from : s.end.pos;
  int v[9];
  get_chrprop(region, from, to, v);
  std::string family = line.family;
  for (char& c : family)
    if (c == '^') c = ' ';
  if (family != "no_change" && region.pGUIService() != nullptr)
    v[0] = region.pGUIService()->get_fmlyid(family.c_str(), 0, installed_charset(family.c_str()));
  v[1] = line.points;
  v[3] = line.bold == 2 ? -1 : line.bold;
  v[4] = line.italic == 2 ? -1 : line.italic;
  v[5] = line.underline == 2 ? -1 : line.underline;
  v[7] = line.id == 99 ? -1 : line.id;
  set_chrprop(region, v);
  region.indicate_edited();
  return 1;
}

// The remembered values of a paragraph that a deletion joins to the next.
struct JoinedParagraph {
  bool kept = false;
  int values[6] = {-1, -1, -1, -1, -1, -1};
  TextStyle* style = nullptr;
};

JoinedParagraph paragraph_values(TextRegion& region, int32_t at) {
  JoinedParagraph j;
  j.kept = get_parprop(region, at, at, j.values, nullptr, &j.style, 0) != 0;
  return j;
}

bool contains_cr(TextRegion& region, int32_t p, int32_t n) {
  std::string s;
  return extract_string(region, p, p + n, s) != 0 && s.find('\r') != std::string::npos;
}

// The word bounds around p for Ctrl+arrows: 0 when p is in no word.
bool word_at(TextRegion& region, int32_t p, int32_t& start, int32_t& end) {
  start = p;
  if (get_curr_word(region, start, end) == 0) return false;
  return start <= p && p <= end;
}

// A new empty equation embedded at the caret; the editing moves into it.
void embed_new_equation(TextRegion& region) {
  docDocument* doc = region.document();
  if (doc == nullptr || protected_region(region)) return;
  const int32_t size = region.get_size();
  int32_t at = region.selection().start.pos;
  if (at < 0 || at > size) at = size;
  docRegion* equation = make_plain_equation(shpBox());
  if (equation == nullptr) return;
  const std::unique_ptr<dspGraphicsContext> ic = textlayout::screen_measuring_context();
  if (textlayout::insert_equation(region, ic.get(), equation, at) == 0) {
    docDisplayableObject::destroy(equation);
    return;
  }
  doc->enter_region(equation);
}

}  // namespace

void enter(TextRegion& region, shpPoint p) {
  show_status(region);
  handle_enter(region);
  region.invalidate_self(1);
  const InsertPoint at = point_at(region, position_at(region, p.x, p.y));
  region.selection().set(at, at, SelectRange::COLLAPSED);
  update_selection(region, nullptr, 0, 0, 0);
  region.invalidate_self(1);
}

void leave(TextRegion& region) {
  handle_exit(region);
  region.invalidate_self(1);
}

void key(TextRegion& region, int code, const char* argument) {
  show_status(region);
  if ((region.flags() & 0x2) != 0) {
    region.SetFlag(0, 0x2);
    if (code == '"') {
      handle_enter(region);
      return;
    }
  }
  handle_enter(region);
  const KeyModifiers m = read_key_modifiers(argument);
  switch (code) {
    case CMD_END: tsDOWNREGION_CMD(region, m.ctrl, m.shift); return;
    case CMD_HOME: tsUPREGION_CMD(region, m.ctrl, m.shift); return;
    case CMD_PI:
      handle_char(region, 'p');
      apply_greek(region);
      region.edit.font_reset = 1;
      return;
    case CMD_INFINITY:
      handle_char(region, 165);
      apply_greek(region);
      region.edit.font_reset = 1;
      return;
    case CMD_TWIDTH: handle_key(region, CMD_TWIDTH); return;
    case CMD_FDELETE:
      handle_delete_key(region, CMD_FDELETE);
      region.indicate_edited();
      return;
    case CMD_DELETE:
      if (RemovesBulletMode(region) == 0) {
        handle_delete_key(region, CMD_DELETE);
        region.indicate_edited();
      }
      return;
    case CMD_INSERT: handle_key(region, CMD_INSERT); return;
    case CMD_WORDSELECT: select_word(region); return;
    case CMD_PARPROPS: {
      int v[7] = {-1, -1, -1, -1, -1, 0, -1};
      if (argument != nullptr)
        std::sscanf(argument, "%d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
      set_parprop(region, v[0], v[1], v[2], v[3], v[4], v[5], v[6], nullptr);
      region.indicate_edited();
      return;
    }
    case CMD_CHARPROPS: {
      int v[9] = {0, 0, 0, -1, -1, -1, -1, -1, -1};
      if (argument != nullptr)
        std::sscanf(argument, "%d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
      set_chrprop(region, v);
      region.indicate_edited();
      return;
    }
    case CMD_APPLY_GREEK_FONT:
      apply_greek(region);
      region.indicate_edited();
      region.edit.font_reset = 1;
      return;
    case CMD_FONT_INFO: font_information(region, argument); return;
    case CMD_REFRESH: cut_to_clipboard(region); return;
    case CMD_LIMITPLUS: embed_new_equation(region); return;
    default:
      if (ignored(code)) return;
      region.indicate_edited();
      handle_char(region, code);
  }
}

int handle_char(TextRegion& region, int key) {
  if (protected_region(region)) return 0;
  if (key == -282 || key == -281 || key == -276 || key == CMD_DELETE) return 0;
  char c = static_cast<char>(key);
  if (key == CMD_TAB) c = '\t';
  if (key == CMD_APOSTROPHE) c = '\'';
  if (key == CMD_ENTER) {
    c = '\r';
    int first[6];
    if (region.get_size() > 0 && get_parprop(region, 0, 0, first, nullptr, nullptr, 1) != 0 && first[4] > 0) {
      const InsertPoint& active = moving_end(region);
      if (line_end(region, 0) >= region.get_size()) textlayout::set_wrap_width(region, active.x);
      region.invalidate_self(0);
    }
  } else if (key < 0 || key > 255) {
    return 0;
  }
  if (region.overtype != 0) handle_delete_key(region, CMD_FDELETE);
  const int done = insert_string(region, &c, 1);
  if (done != 0 && c == '\r') {
    const int32_t g = selection_start(region);
    int v[6];
    if (get_parprop(region, g, g, v, nullptr, nullptr, 1) != 0 && v[5] > 0 && g >= 2 && char_at(region, g - 1) == '\r' &&
        char_at(region, g - 2) == '\r') {
      set_selection(region, g - 1, g, SelectRange::END_MOVES);
      set_parprop(region, 0, 0, 0, 0, -1, 0, 0, nullptr);
      set_selection(region, g, g, SelectRange::COLLAPSED);
    }
  }
  return done;
}

int handle_delete_key(TextRegion& region, int key) {
  if (key == CMD_DELETE && region.attach_after == 0) {
    region.edit.new_undo_step = 1;
    region.attach_after = 1;
  }
  region.indicate_edited();
  if (region.edit.new_undo_step != 0) {
    region.edit.new_undo_step = 0;
    save_text_state(region, EK_DELETE);
  }
  int32_t p = selection_start(region);
  const int32_t n = selection_length(region);
  if (n < 0 || p < 0) return 0;
  JoinedParagraph joined;
  if (n > 0) {
    if (p + n < region.get_size() && contains_cr(region, p, n)) joined = paragraph_values(region, p);
    delete_chars(region, p, std::min(n, region.get_size() - p));
  } else {
    if (key == CMD_DELETE) {
      if (p < 1) return 0;
      --p;
    } else if (key != CMD_FDELETE || p > region.get_size()) {
      return 0;
    }
    if (p + 1 < region.get_size() && char_at(region, p) == '\r') joined = paragraph_values(region, p);
    if (p < region.get_size()) delete_chars(region, p, 1);
  }
  rewrap(region, 1);
  set_selection(region, p, p, SelectRange::COLLAPSED);
  update_selection(region, nullptr, 1, 0, 0);
  if (joined.kept) {
    region.edit.paragraph_join = 1;
    if (joined.style != nullptr) tsSET_TEXT_STYLE(region, joined.style, 1);
    const int* v = joined.values;
    set_parprop(region, v[0], v[1], v[2], v[3], v[4], 0, v[5], joined.style);
    region.edit.paragraph_join = 0;
  }
  set_modified(region);
  return 1;
}

int handle_key(TextRegion& region, int key) {
  switch (key) {
    case CMD_TWIDTH: {
      const int32_t at = moving_end(region).pos;
      if (!is_separator(char_at(region, at - 1)) && !is_separator(char_at(region, at)) && at > 0 &&
          at < region.get_size())
        handle_char(region, ' ');
      const int32_t active = moving_end(region).pos;
      textlayout::set_wrap_width(region, point_at(region, active).x);
      rewrap(region, 1);
      set_selection(region, active, active, SelectRange::COLLAPSED);
      return 1;
    }
    case CMD_FDELETE:
    case CMD_DELETE: return handle_delete_key(region, key);
    case CMD_INSERT:
      region.overtype = region.overtype != 0 ? 0 : 1;
      return 1;
    default: return 0;
  }
}

int apply_greek(TextRegion& region) {
  const int32_t p = region.selection().start.pos;
  if (p < 1 || p > region.get_size() || char_at(region, p - 1) == 1) return 0;
  int v[9];
  get_chrprop(region, p - 1, p, v);
  int kind = 0;
  GUIService* gui = region.pGUIService();
  if (gui != nullptr) {
    std::string name;
    int pitch = 0, charset = 0;
    if (v[0] > 0 && gui->get_curr_fmly(v[0], name, pitch, charset) != 0) kind = pitch;
    v[0] = gui->get_fmlyid("Symbol", kind, 2);
  }
  set_selection(region, p - 1, p, SelectRange::END_MOVES);
  const int symbol_only[9] = {v[0], 0, 0, -1, -1, -1, -1, -1, 0};
  set_chrprop(region, v[0] > 0 ? symbol_only : v);
  hide_selection(region, 0);
  set_selection(region, p, p, SelectRange::COLLAPSED);
  set_modified(region);
  return 1;
}

int select_word(TextRegion& region) {
  int32_t start = region.selection().start.pos, end = start;
  if (get_curr_word(region, start, end) == 0) return 0;
  set_selection(region, start, end, SelectRange::END_MOVES);
  region.invalidate_self(0);
  return 1;
}

bool handle_arrow(TextRegion& region, int code, const char* argument, shpPoint& leave_at) {
  const KeyModifiers m = read_key_modifiers(argument);
  const InsertPoint cur = moving_end(region);
  const int32_t n = region.get_size();
  const shpBox box = region.getBox();
  const int32_t w = box.right() - box.left(), h = box.bottom() - box.top(), b = box.alignPtY() - box.top();
  int32_t pos = cur.pos;
  int side = 0;
  switch (code) {
    case CMD_RIGHT:
      if (cur.pos >= n) {
        if (m.shift != 0) return false;
        leave_at = {w + 1, b};
        return true;
      }
      if (m.ctrl != 0) {
        int32_t s = 0, e = 0;
        if (word_at(region, cur.pos, s, e) && cur.pos < e && !is_separator(char_at(region, cur.pos))) {
          pos = e;
        } else {
          if (!word_at(region, cur.pos, s, e)) s = e = cur.pos;
          pos = get_next_word(region, s, e) != 0 ? e : n;
        }
      } else {
        pos = cur.pos + 1;
      }
      side = 0;
      break;
    case CMD_LEFT:
      if (cur.pos <= 0) {
        if (m.shift != 0) return false;
        leave_at = {-1, b};
        return true;
      }
      if (m.ctrl != 0) {
        int32_t s = 0, e = 0;
        const bool inside = word_at(region, cur.pos, s, e) && s < cur.pos && cur.pos <= e &&
                            !is_separator(char_at(region, cur.pos - 1));
        if (inside) {
          pos = s;
        } else {
          int32_t ps = cur.pos, pe = cur.pos;
          if (get_curr_word(region, ps, pe) != 0 && pe <= cur.pos && ps < cur.pos) {
            pos = ps;
          } else {
            ps = pe = cur.pos;
            pos = get_prev_word(region, ps, pe) != 0 && ps < cur.pos ? ps : 0;
          }
        }
      } else {
        pos = cur.pos - 1;
      }
      side = 1;
      break;
    case CMD_DOWN: {
      if (cur.pos >= n) {
        if (m.shift != 0) return false;
        leave_at = {0, h + 1};
        return true;
      }
      const auto end_of_line = [&](int32_t p) {
        const int32_t e = line_end(region, p);
        return e == n ? e : e - 1;
      };
      if (m.ctrl != 0) {
        pos = end_of_line(cur.pos);
        if (pos == cur.pos) pos = end_of_line(position_at(region, cur.x, cur.y + cur.height));
      } else {
        pos = position_at(region, cur.x, cur.y + cur.height);
        if (pos == cur.pos && line_end(region, cur.pos) >= n) pos = n;
      }
      side = 0;
      break;
    }
    case CMD_UP:
      if (cur.pos <= 0) {
        if (m.shift != 0) return false;
        leave_at = {0, -1};
        return true;
      }
      if (m.ctrl != 0) {
        pos = line_start(region, cur.pos);
        if (pos == cur.pos) pos = line_start(region, position_at(region, cur.x, cur.y - 1));
      } else {
        pos = cur.y > 0 ? position_at(region, cur.x, cur.y - 1) : cur.pos;
        if (pos == cur.pos) pos = 0;
      }
      side = 1;
      break;
    default: return false;
  }
  region.invalidate_self(1);
  const InsertPoint next = point_at(region, pos);
  if (m.shift != 0)
    extend_to(region.selection(), next);
  else
    region.selection().set(next, next, SelectRange::COLLAPSED);
  update_selection(region, nullptr, 0, 0, 0);
  region.attach_after = side;
  if (next.differs(cur)) region.edit.new_undo_step = 1;
  return false;
}

}  // namespace txt
