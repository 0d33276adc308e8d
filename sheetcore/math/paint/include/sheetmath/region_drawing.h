// What an equation region's drawing decides around the walk: the editing cursor, whether the
// region's picture is cached, the bar of a region disabled from evaluation, and whether a tree
// looks different while it is edited.
#pragma once

#include <cstdint>

#include "sheetcore/colors.h"

class tree;
class shpBox;
class dspGraphicsContext;
class DisplayFormat;
class PaintRegion;

namespace paint {

// The cursor pen for a background: its own pen of width 1 in the inverted colour when the
// background is near blue, else the blue pen (red in special mode), width 0.
struct CursorPen {
  tsryRGBcolor color;
  int32_t width = 0;
};
CursorPen cursor_pen(const tsryRGBcolor& background, bool special_mode);

// Draws the editing cursor on the current node (or the marked expression's box when `marked`
// is given): a caret in a NAME or STRING, else an L-shaped bracket, on the node's right when
// `insert_mode` is 0, on its left when 1, and by the node's cursor position when -1. Answers
// the insert mode it shows (1 at the start of a name or left of a node, 0 otherwise), -1 when
// nothing was drawn.
int draw_box_cursor(dspGraphicsContext* gc, PaintRegion& region, tree* current, const shpBox* marked,
                    int insert_mode = -1);

// Whether a region's picture is made and cached, from its top node and the area of its box.
// Never once caching was switched off.
bool picture_cache_wanted(PaintRegion& region, const tree* top, int64_t area);
// Caching is switched off for the rest of the process when a picture cannot be made.
void switch_picture_caching_off();
bool picture_caching_switched_off();
void reset_picture_caching();
// Whether a big region without a picture is shown as a placeholder while the view scrolls.
bool is_big_uncached_region(bool has_cache, const tree* top_math_node, bool compute_shown_as_table,
                            bool item_declines, uint64_t area);

// The direct drawing of a region's tree: baseline alignment, font style 0 and script depth 0
// for the walk, the region's rectangle filled with the background first (not on a metafile
// context unless the region is highlighted); alignment and font restored. False when the tree
// is nested too deeply to draw.
bool draw_equation_directly(dspGraphicsContext* gc, PaintRegion& region, tree* root, const shpBox& region_rect,
                            bool highlighted);

// The feedback of a selection in the active region: the marked expression's box (or the
// current node's) inverted while a deletion waits for its second step. Answers whether a box
// was inverted.
struct SelectionFeedback {
  bool delete_pending = false;
  int mark_state = 1;              // 0: a two-step delete is pending
  const shpBox* marked = nullptr;  // the marked expression's box when both ends are set
  bool exporting = false;          // drawing an export picture
};
bool draw_selection_feedback(dspGraphicsContext* gc, PaintRegion& region, const SelectionFeedback& s);

// The bar at the right end of the root's box of a region disabled from evaluation.
void draw_disabled_bar(dspGraphicsContext* gc, const shpBox& root, const tsryRGBcolor& color);

// Whether the tree looks different while the region is edited (the region's picture is
// dropped on entering and leaving it); `defaults` holds the document's display switches.
bool tree_display_depends_on_editing(const tree* root, const DisplayFormat& defaults, bool special_mode);

}  // namespace paint
