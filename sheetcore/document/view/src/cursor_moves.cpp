#include "sheetcore/cursor_moves.h"

#include <algorithm>

#include "sheetcore/document.h"

namespace {

constexpr int32_t kImplicitTabSteps = 6;

void move_to(docDocument& doc, shpPoint p) { doc.move_limbo_cursor(p, 1); }

}  // namespace

int32_t next_implicit_tab(int32_t x, int32_t grid_x) {
  const int32_t s = kImplicitTabSteps * grid_x;
  return s * (x / s + 1);
}

int32_t prev_implicit_tab(int32_t x, int32_t grid_x) {
  const int32_t s = kImplicitTabSteps * grid_x;
  int32_t k = x / s;
  if (x % s == 0) --k;
  return s * std::max(0, k);
}

void move_cursor_vertical(docDocument& doc, int32_t amount) {
  const shpPoint c = doc.cursor_delta();
  move_to(doc, {c.x, c.y + amount});
}

void move_cursor_horizontal(docDocument& doc, int32_t amount) {
  const shpPoint c = doc.cursor_delta();
  move_to(doc, {c.x + amount, c.y});
}

void move_cursor_to_next_tab(docDocument& doc) {
  const shpPoint c = doc.cursor_delta();
  const int32_t gx = doc.grid().x;
  int32_t x = next_implicit_tab(c.x, gx);
  for (const docDocument::TabStop& stop : doc.default_tab_stops())
    if (stop.position > c.x + gx - 1) {
      x = stop.position;
      break;
    }
  move_to(doc, {x, c.y});
}

void move_cursor_to_prev_tab(docDocument& doc) {
  const shpPoint c = doc.cursor_delta();
  int32_t x = prev_implicit_tab(c.x, doc.grid().x);
  const auto& stops = doc.default_tab_stops();
  for (auto it = stops.rbegin(); it != stops.rend(); ++it)
    if (it->position < c.x) {
      x = it->position;
      break;
    }
  move_to(doc, {x, c.y});
}

void exit_cursor_down_in_document(docDocument& doc) {
  docRegion* r = doc.current_region();
  if (r == nullptr) return move_cursor_vertical(doc, doc.grid().y);
  const shpBox b = r->getBox();
  doc.go_into_limbo();
  move_to(doc, {b.left(), b.bottom() + doc.grid().y});
}

void exit_cursor_up_in_document(docDocument& doc) {
  docRegion* r = doc.current_region();
  if (r == nullptr) return move_cursor_vertical(doc, -doc.grid().y);
  // Leaving upward lands below the region too, where typing continues.
  const shpBox b = r->getBox();
  doc.go_into_limbo();
  move_to(doc, {b.left(), b.bottom() + doc.grid().y});
}

void exit_cursor_right_in_document(docDocument& doc, int) {
  docRegion* r = doc.current_region();
  if (r == nullptr) return move_cursor_horizontal(doc, doc.grid().x);
  const shpBox b = r->getBox();
  doc.go_into_limbo();
  move_to(doc, {b.right() + doc.grid().x, b.alignPtY()});
  move_cursor_to_next_tab(doc);
}

void exit_cursor_left_in_document(docDocument& doc) {
  docRegion* r = doc.current_region();
  if (r == nullptr) return move_cursor_horizontal(doc, -doc.grid().x);
  const shpBox b = r->getBox();
  doc.go_into_limbo();
  move_to(doc, {b.left() - doc.grid().x, b.alignPtY()});
}
