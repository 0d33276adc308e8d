// Box operations every layout routine shares. Boxes are relative to the parent node: y = 0 is
// the parent's baseline, y grows downward.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

// Moves the box so that its left edge is x and its alignment y is y.
void place_box(shpBox& b, int32_t x, int32_t y);
void move_box(shpBox& b, int32_t dx, int32_t dy);

// r becomes the union of a (left) and b (right); the alignment x is a's when both agree, else
// the middle of the gap between them; the alignment y a's when both agree, else 0.
void unite_boxes(const shpBox& a, const shpBox& b, shpBox& r);
// The rectangle of the three; r's alignment point is kept.
void unite_boxes(const shpBox& a, const shpBox& b, const shpBox& c, shpBox& r);

enum class StackAlign { Centre, Left, AlignX };
// u over l with gap g around y = 0: u's bottom at -(g / 2), l's top at g - g / 2.
void stack_boxes(shpBox& u, shpBox& l, int32_t g, StackAlign how);
// l below u with gap g, both starting at x0 and matched on their alignment x.
void stack_below(shpBox& u, shpBox& l, int32_t g, int32_t x0);

// round(x) = floor(x + 0.5), and the same at least 1.
int32_t round_half_up(double x);
int32_t at_least_one(int32_t v);
