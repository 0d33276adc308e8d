// What the mouse does to whole regions: what lies under the pointer, selections started,
// extended and ended (inside a region or as a band marking regions), Shift and Ctrl picks,
// moving the marked regions and stretching one by its size handles. Points are document
// units. The drag state is one for the process, shared by every view.
#pragma once

#include "sheetcore/geometry.h"
#include "sheetcore/region_hits.h"

class docDocument;
class docDocumentView;
class docRegion;
class dspGraphicsContext;

// The pointer shape a view shows for a selection info code.
enum PointerShape : int {
  PS_ARROW, PS_NORMAL, PS_DRAG, PS_SIZE_WE, PS_SIZE_NS, PS_SIZE_NWSE, PS_SIZE_NESW,
};
PointerShape pointer_shape_for(int info);

struct DragState {
  // The marked record whose box held the point where a drag started.
  docRegion* grabbed = nullptr;
  shpBox grabbed_box;
  shpBox base_box;
  shpPoint stretch;
  int drag_flag = 0;
  int band_drawn = 0;
  docDocumentView* hook_view = nullptr;
  // Limits of a move.
  int32_t group_left = 0, group_left_unrounded = 0, bar_left = 0, group_top = 0;
  int32_t ceiling = 0, floor = 0, group_bottom = 0, group_top_unrounded = 0;
  // Left edge and alignment y of the reference box.
  shpPoint reference;
  int last_pointer_code = 0;
};
DragState& drag_state();
// Empty drag state (tests).
void reset_drag_state();

void forget_hook_view(docDocumentView* view);
// Erases a watched band still drawn (the window watching bands closes).
void erase_drag_rectangle();

// Exclusive-or shapes in a context.
void xor_rect_on(int32_t left, int32_t top, int32_t right, int32_t bottom, dspGraphicsContext* gc);
void xor_ellipse_on(int32_t left, int32_t top, int32_t right, int32_t bottom, dspGraphicsContext* gc);
void xor_line_on(int32_t left, int32_t top, int32_t right, int32_t bottom, dspGraphicsContext* gc);
// The stretch outline: the base box with its right and bottom edges moved by the offset.
void draw_stretch_outline(dspGraphicsContext* gc);

void init_selection(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int flag);
void extend_selection(docDocument& doc, dspGraphicsContext* gc, int32_t x, int32_t y);
void end_selection(docDocument& doc, dspGraphicsContext* gc);
void update_selection_boxes(docDocument& doc, int unused = 0);
void clear_all_selection_boxes(docDocument& doc, dspGraphicsContext* gc, int flag);
void add_region_to_selection(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int extend);
void tsShiftOrControlMousePick(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int shift);
inline void tsShiftMousePick(docDocument& doc, dspGraphicsContext* gc, shpPoint p) {
  tsShiftOrControlMousePick(doc, gc, p, 1);
}
inline void tsCtrlMousePick(docDocument& doc, dspGraphicsContext* gc, shpPoint p) {
  tsShiftOrControlMousePick(doc, gc, p, 0);
}
int is_current_selection_eqn(docDocument& doc);
// Whether the point lies in the current equation's selection drawn as an outline (the blue
// box) or as an inverted highlight; 0 without a current equation.
// A press at `local` (the region's coordinates) on the selection of the equation `region`
// drags the selection through the document's window host; true when a drag took place (the
// views are then updated and the press does nothing more).
bool drag_equation_selection(docDocument& doc, docRegion& region, shpPoint local);
int is_inside_of_blue_box(docDocument& doc, shpPoint p);
int is_inside_of_invert_sel_box(docDocument& doc, shpPoint p);

void init_drag_origin(docDocument& doc, int32_t x, int32_t y, int flag);
// Limits a proposed move; dx and dy become the new reference position.
void finish_selection_drag(docDocument& doc, int32_t& dx, int32_t& dy);
// Moves the marked regions (or the current one) so that the group's top-left is p - grab;
// false when a locked area refuses the move.
bool drag_regions(docDocument& doc, shpPoint p, shpPoint grab);
void stretch_region_box(docDocument& doc, dspGraphicsContext* gc, int32_t x, int32_t y, int code);
void resize_selected_region(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int code);
