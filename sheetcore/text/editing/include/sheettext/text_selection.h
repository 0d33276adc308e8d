// The selection of a text region: a caret or a range between two insertion points, how it is
// changed and reported, which part of it is drawn inverted, and how the mouse sets it.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"
#include "textdata/text_points.h"

class TextRegion;
class dspGraphicsContext;

namespace txt {

// ---- insertion points and ranges
// Ordered by position when both are known, else by line top and then x.
bool less(const InsertPoint& a, const InsertPoint& b);
// The caret rectangle (x, y, x, y + height).
shpRect caret_rect(const InsertPoint& p);
// Moves the moving end of the range to p (the anchor stays).
void extend_to(SelectRange& range, const InsertPoint& p);
// The stretches selected in one of `old_range` and `new_range` but not the other.
void changed_parts(const SelectRange& old_range, const SelectRange& new_range, SelectRange& out1, SelectRange& out2);
// Clips the stretch (x, width) of the line whose top is line_y to the range; false when the
// line lies outside it.
bool clip_to_line(const SelectRange& range, int32_t& x, int32_t& width, int32_t line_y);
// The rectangle holding both caret rectangles.
shpRect bounding_rect(const SelectRange& range);
// The process-wide empty selection: a caret at 0.
const SelectRange& empty_selection();

// ---- the region's selection
// Both ends from their positions; flags 1 when they are equal. Records the change.
int set_selection(TextRegion& region, int32_t start, int32_t end, int32_t flags);
int SetInsertionPoint(TextRegion& region, int32_t pos);
// The shown selection: start, end (the start for a caret), flags & 7.
int get_selection(TextRegion& region, int32_t& start, int32_t& end, int32_t& flags);
// 0 at the text start, 2 at its end, 1 between (the moving end).
int get_text_flow_position(TextRegion& region);
// The moving end: the end when the end moves (4), else the start.
InsertPoint& moving_end(TextRegion& region);
// The rectangle to repaint for the selection.
shpRect get_selection_bounding_rect(TextRegion& region);
// -1 outside the region, else the position under p.
int32_t GetInsertionPointAtPosition(TextRegion& region, shpPoint p);
// Whether p (region coordinates) is the region's own: inside its box, not inside an attached
// embedded region.
int in_region(TextRegion& region, shpPoint p);

// ---- the drawn selection
int update_selection(TextRegion& region, dspGraphicsContext* gc, int force, int extra, int no_invert);
int hide_selection(TextRegion& region, int extra);
int show_selection(TextRegion& region, dspGraphicsContext* gc, int extra);
int handle_enter(TextRegion& region);
int handle_exit(TextRegion& region);

// ---- the mouse (region coordinates)
int handle_mouse_down(TextRegion& region, dspGraphicsContext* gc, int32_t x, int32_t y, int extend);
int handle_mouse_move(TextRegion& region, dspGraphicsContext* gc, int32_t x, int32_t y);
int handle_mouse_up(TextRegion& region, dspGraphicsContext* gc, int32_t x, int32_t y);
// The selection modes: 3 press, 4 drag, 5 release.
void internal_select(TextRegion& region, dspGraphicsContext* gc, int mode, int32_t x, int32_t y);

}  // namespace txt
