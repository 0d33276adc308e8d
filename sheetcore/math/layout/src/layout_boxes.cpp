#include "sheetmath/layout_boxes.h"

#include <algorithm>
#include <cmath>

#include "sheetmath/layout_host.h"

void place_box(shpBox& b, int32_t x, int32_t y) { b.translate({x - b.left(), y - b.alignPtY()}); }

void move_box(shpBox& b, int32_t dx, int32_t dy) { b.translate({dx, dy}); }

void unite_boxes(const shpBox& a, const shpBox& b, shpBox& r) {
  const int32_t ax = a.alignPtX() == b.alignPtX() ? a.alignPtX() : (b.left() + a.right()) / 2;
  const int32_t ay = a.alignPtY() == b.alignPtY() ? a.alignPtY() : 0;
  r = shpBox(std::min(a.left(), b.left()), std::min(a.top(), b.top()), std::max(a.right(), b.right()),
             std::max(a.bottom(), b.bottom()), ax, ay);
}

void unite_boxes(const shpBox& a, const shpBox& b, const shpBox& c, shpBox& r) {
  const shpPoint align = r.alignPt();
  r = shpBox(std::min({a.left(), b.left(), c.left()}), std::min({a.top(), b.top(), c.top()}),
             std::max({a.right(), b.right(), c.right()}), std::max({a.bottom(), b.bottom(), c.bottom()}),
             align.x, align.y);
}

void stack_boxes(shpBox& u, shpBox& l, int32_t g, StackAlign how) {
  place_box(u, 0, 0);
  place_box(l, 0, 0);
  if (how == StackAlign::Centre) {
    shpBox& narrower = u.width() < l.width() ? u : l;
    const int32_t diff = std::max(u.width(), l.width()) - narrower.width();
    move_box(narrower, diff / 2, 0);
  } else if (how == StackAlign::AlignX) {
    shpBox& smaller = u.alignPtX() < l.alignPtX() ? u : l;
    move_box(smaller, std::max(u.alignPtX(), l.alignPtX()) - smaller.alignPtX(), 0);
  }
  move_box(u, 0, g / -2 - u.bottom());
  move_box(l, 0, g + g / -2 - l.top());
}

void stack_below(shpBox& u, shpBox& l, int32_t g, int32_t x0) {
  if (u.top() < 0) move_box(u, x0 - u.left(), u.bottom() - u.alignPtY() - u.top());
  move_box(l, x0 - l.left(), -l.top());
  shpBox& smaller = u.alignPtX() < l.alignPtX() ? u : l;
  move_box(smaller, std::max(u.alignPtX(), l.alignPtX()) - smaller.alignPtX(), 0);
  move_box(l, 0, g + u.bottom());
}

int32_t round_half_up(double x) { return static_cast<int32_t>(std::floor(x + 0.5)); }

int32_t at_least_one(int32_t v) { return v < 1 ? 1 : v; }

bool is_on_grid(const LayoutHost& host, int32_t x, int32_t y) {
  const int gx = std::max(1, host.grid_x()), gy = std::max(1, host.grid_y());
  return x % gx == 0 && y % gy == 0;
}

int32_t round_up_to_grid_y(const LayoutHost& host, int32_t y) {
  const int gy = std::max(1, host.grid_y());
  return y <= 0 ? 0 : (y + gy - 1) / gy * gy;
}
