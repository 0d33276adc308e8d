#include "sheettext/text_selection.h"

#include <algorithm>

#include "draw/graphics_context.h"
#include "edit_support.h"
#include "text_geometry.h"

namespace txt {
namespace {

SelectRange make_range(const InsertPoint& a, const InsertPoint& b, int32_t flags) {
  SelectRange r;
  r.set(a, b, flags);
  return r;
}

bool collapsed(const SelectRange& r) { return (r.flags & SelectRange::COLLAPSED) != 0; }

// Inverts the part of each laid-out line that the range covers.
void invert_range(TextRegion& region, dspGraphicsContext* gc, const SelectRange& range) {
  if (collapsed(range)) return;
  const int32_t n = region.get_size();
  int32_t pos = 0;
  for (;;) {
    const InsertPoint top = point_at(region, pos);
    int32_t x = 0, width = std::max(region.laid_width, top.x + 1);
    if (clip_to_line(range, x, width, top.y) && width > 0)
      gc->dspInvertRect(shpRect(x, top.y, x + width, top.y + top.height));
    const int32_t next = line_end(region, pos);
    if (next <= pos || next >= n) break;
    pos = next;
  }
}

}  // namespace

// ---- insertion points and ranges

bool less(const InsertPoint& a, const InsertPoint& b) {
  if (a.pos != -1 && b.pos != -1) return a.pos < b.pos;
  return a.y != b.y ? a.y < b.y : a.x < b.x;
}

shpRect caret_rect(const InsertPoint& p) { return shpRect(p.x, p.y, p.x, p.y + p.height); }

void extend_to(SelectRange& r, const InsertPoint& p) {
  if ((r.flags & SelectRange::END_MOVES) != 0) {
    if (less(r.start, p)) {
      r.end = p;
    } else {
      r.end = r.start;
      r.flags = less(p, r.start) ? SelectRange::START_MOVES : SelectRange::COLLAPSED;
      r.start = p;
    }
  } else if ((r.flags & SelectRange::START_MOVES) != 0) {
    if (!less(p, r.end)) {
      r.start = r.end;
      r.flags = less(r.end, p) ? SelectRange::END_MOVES : SelectRange::COLLAPSED;
      r.end = p;
    } else {
      r.start = p;
    }
  } else {
    if (!p.differs(r.start)) return;
    if (less(p, r.start)) {
      r.end = r.start;
      r.start = p;
      r.flags = SelectRange::START_MOVES;
    } else {
      r.end = p;
      r.flags = SelectRange::END_MOVES;
    }
  }
}

void changed_parts(const SelectRange& old_range, const SelectRange& new_range, SelectRange& out1, SelectRange& out2) {
  const SelectRange none = empty_selection();
  const bool old_c = collapsed(old_range), new_c = collapsed(new_range);
  if (old_c && new_c) {
    out1 = none, out2 = none;
  } else if (old_c) {
    out1 = new_range, out2 = none;
  } else if (new_c) {
    out1 = none, out2 = old_range;
  } else if (!less(old_range.start, new_range.end) || !less(new_range.start, old_range.end)) {
    out1 = new_range, out2 = old_range;
  } else if (!less(old_range.start, new_range.start) == !less(new_range.end, old_range.end) &&
             (!less(old_range.start, new_range.start) || !less(new_range.start, old_range.start))) {
    // One holds the other.
    const bool old_outer = !less(new_range.start, old_range.start) && !less(old_range.end, new_range.end);
    const SelectRange& outer = old_outer ? old_range : new_range;
    const SelectRange& inner = old_outer ? new_range : old_range;
    out1 = make_range(outer.start, inner.start, SelectRange::END_MOVES);
    out2 = make_range(inner.end, outer.end, SelectRange::END_MOVES);
  } else {
    const bool old_first = less(old_range.start, new_range.start);
    const SelectRange& a = old_first ? old_range : new_range;
    const SelectRange& b = old_first ? new_range : old_range;
    out1 = make_range(a.start, b.start, SelectRange::END_MOVES);
    out2 = make_range(a.end, b.end, SelectRange::END_MOVES);
    out1.flags = out2.flags = SelectRange::END_MOVES;
  }
}

bool clip_to_line(const SelectRange& r, int32_t& x, int32_t& width, int32_t line_y) {
  if (line_y < r.start.y || line_y > r.end.y) return false;
  if (line_y == r.start.y && x < r.start.x) {
    width -= r.start.x - x;
    x = r.start.x;
  }
  if (line_y == r.end.y) width = x > r.end.x ? 0 : std::min(width, r.end.x - x);
  if (width < 0) width = 0;
  return true;
}

shpRect bounding_rect(const SelectRange& r) {
  const shpRect a = caret_rect(r.start), b = caret_rect(r.end);
  return shpRect(std::min(a.left(), b.left()), std::min(a.top(), b.top()), std::max(a.right(), b.right()),
                 std::max(a.bottom(), b.bottom()));
}

const SelectRange& empty_selection() {
  static const SelectRange none;
  return none;
}

// ---- the region's selection

int set_selection(TextRegion& region, int32_t start, int32_t end, int32_t flags) {
  const InsertPoint first = point_at(region, start);
  region.selection().set(first, start == end ? first : point_at(region, end), flags);
  update_selection(region, nullptr, 0, 0, 0);
  return 1;
}

int SetInsertionPoint(TextRegion& region, int32_t pos) {
  return set_selection(region, pos, pos, SelectRange::COLLAPSED);
}

int get_selection(TextRegion& region, int32_t& start, int32_t& end, int32_t& flags) {
  const SelectRange& s = region.edit.shown;
  start = s.start.pos;
  end = collapsed(s) ? s.start.pos : s.end.pos;
  flags = s.flags & 7;
  return 1;
}

InsertPoint& moving_end(TextRegion& region) {
  SelectRange& s = region.selection();
  return (s.flags & SelectRange::END_MOVES) != 0 ? s.end : s.start;
}

int get_text_flow_position(TextRegion& region) {
  const int32_t p = moving_end(region).pos;
  if (p == 0) return 0;
  return p == region.get_size() ? 2 : 1;
}

shpRect get_selection_bounding_rect(TextRegion& region) {
  const SelectRange& s = region.selection();
  const InsertPoint& end = collapsed(s) ? s.start : s.end;
  if (s.start.y == end.y) {
    SelectRange r = s;
    r.end = end;
    return bounding_rect(r);
  }
  return shpRect(0, s.start.y, region.laid_width, end.y + end.height);
}

int in_region(TextRegion& region, shpPoint p) {
  const shpBox box = region.getBox();
  const shpPoint shift(-box.left(), -box.top());
  for (RangeElem* e = region.embedded().head(); e != nullptr; e = e->next) {
    const auto* d = dynamic_cast<const EmbedData*>(e->data);
    if (e->length == 0 || d == nullptr || d->attached == 0 || d->object.region() == nullptr) continue;
    docRegion* r = d->object.region();
    if ((r->flags() & 0x4) == 0) continue;
    const shpBox b = r->getBox();
    if (p.x >= b.left() + shift.x && p.x <= b.right() + shift.x && p.y >= b.top() + shift.y &&
        p.y <= b.bottom() + shift.y)
      return 0;
  }
  return p.x >= 0 && p.y >= 0 && p.x <= box.right() - box.left() && p.y <= box.bottom() - box.top() ? 1 : 0;
}

int32_t GetInsertionPointAtPosition(TextRegion& region, shpPoint p) {
  if (in_region(region, p) == 0) return -1;
  return position_at(region, p.x, p.y);
}

// ---- the drawn selection

int update_selection(TextRegion& region, dspGraphicsContext* gc, int force, int extra, int no_invert) {
  TextEditState& e = region.edit;
  if (e.editing == 0 && extra == 0) return 1;
  SelectRange first, second;
  if (force != 0 || region.selection_shown == 0) {
    first = region.selection();
    second = empty_selection();
    region.selection_shown = 1;
  } else {
    changed_parts(e.shown, region.selection(), first, second);
  }
  if (gc != nullptr && no_invert == 0 && !gc->dspIsPrinter()) {
    invert_range(region, gc, first);
    invert_range(region, gc, second);
  }
  e.shown = region.selection();
  return 1;
}

int hide_selection(TextRegion& region, int extra) {
  if (region.selection_shown != 0 && update_selection(region, nullptr, 1, extra, 0) == 0) return 0;
  region.selection_shown = 0;
  return 1;
}

int show_selection(TextRegion& region, dspGraphicsContext* gc, int extra) {
  if (region.edit.editing == 0 && extra == 0) return 1;
  if (gc != nullptr && gc->dspIsPrinter()) return 1;
  if (region.selection_shown == 0) update_selection(region, nullptr, 1, extra, 0);
  region.invalidate_self(1);
  return 0;
}

int handle_enter(TextRegion& region) {
  if (region.edit.editing == 0) {
    region.edit.editing = 1;
    region.edit.edited = 0;
  }
  return 1;
}

int handle_exit(TextRegion& region) {
  TextEditState& e = region.edit;
  if (e.editing == 1) {
    e.editing = e.edited = region.overtype = 0;
    region.selection() = empty_selection();
  }
  return 1;
}

// ---- the mouse

int handle_mouse_down(TextRegion& region, dspGraphicsContext*, int32_t x, int32_t y, int extend) {
  docDocument* doc = region.document();
  if (in_region(region, {x, y}) != 0) {
    if (protected_region(region)) {
      if (doc != nullptr) doc->go_into_limbo();
      return 0;
    }
    region.edit.new_undo_step = 1;
    const InsertPoint p = point_at(region, position_at(region, x, y));
    if (extend != 0)
      extend_to(region.selection(), p);
    else
      region.selection().set(p, p, SelectRange::COLLAPSED);
    region.mouse_selecting = 1;
    handle_enter(region);
    update_selection(region, nullptr, 0, 0, 0);
    return 1;
  }
  const SelectRange s = region.selection();
  set_selection(region, s.start.pos, s.end.pos, SelectRange::COLLAPSED);
  handle_exit(region);
  if (doc != nullptr) {
    // Leaving removes an empty region: nothing of it is used after.
    const shpBox b = region.getBox();
    doc->go_into_limbo();
    doc->transit({x + b.left(), y + b.top()}, 0);
  }
  return 0;
}

int handle_mouse_move(TextRegion& region, dspGraphicsContext* gc, int32_t x, int32_t y) {
  if (region.mouse_selecting == 0) return 0;
  extend_to(region.selection(), point_at(region, position_at(region, x, y)));
  update_selection(region, gc, 0, 0, 0);
  return 1;
}

int handle_mouse_up(TextRegion& region, dspGraphicsContext*, int32_t x, int32_t y) {
  if (region.mouse_selecting == 0) return 0;
  region.mouse_selecting = 0;
  extend_to(region.selection(), point_at(region, position_at(region, x, y)));
  update_selection(region, nullptr, 0, 0, 0);
  return 1;
}

void internal_select(TextRegion& region, dspGraphicsContext* gc, int mode, int32_t x, int32_t y) {
  switch (mode) {
    case 3:
      // A press outside leaves the region, which may be gone then.
      if (handle_mouse_down(region, gc, x, y, 0) == 0) return;
      break;
    case 4: handle_mouse_move(region, gc, x, y); return;
    case 5: handle_mouse_up(region, gc, x, y); break;
    default: return;
  }
  region.invalidate_self(0);
}

}  // namespace txt
