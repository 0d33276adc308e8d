// How a text region reaches the code that lays it out, draws it and edits it. That code lives
// in the text group above the document; it installs its hooks once when the library loads.
// Without hooks a text region keeps its characters and maps, appends typed keys and draws
// nothing.
#pragma once

#include <cstdint>

class TextRegion;
class dspIC;
class dspGraphicsContext;
class docRegion;
class shpPoint;
class shpRect;
class shpBox;

// Line wrapping, drawing, the caret and the upkeep of embedded regions.
class TextLayoutHooks {
 public:
  virtual ~TextLayoutHooks() = default;
  // Lays the lines out again when stale and gives the region its size.
  virtual void pack(TextRegion& region, dspIC* ic) = 0;
  // Draws the lines, the caret and the editing box.
  virtual void show(TextRegion& region, dspGraphicsContext* gc) = 0;
  // The caret rectangle in the region's coordinates; false when there is none.
  virtual bool caret_rect(TextRegion& region, shpRect& out) = 0;
  // The region takes a new box (a size handle was dragged); its width becomes the wrap width.
  virtual void resize(TextRegion& region, const shpBox& box) = 0;
  // Switches page-width and push-down mode; false when page width is refused.
  virtual bool set_page_mode(TextRegion& region, bool page_width, bool push_down) = 0;
  // The region joined or leaves its document (its embedded regions follow it).
  virtual void handle_insertion(TextRegion& region) = 0;
  virtual void handle_removal(TextRegion& region) = 0;
  // Where an embedded region belongs in the document; false when it is not embedded here.
  virtual bool embedded_region_box(TextRegion& region, docRegion* embedded, shpBox& out) = 0;
  // An embedded region reports its new box.
  virtual void embedded_region_resize(TextRegion& region, docRegion* embedded, const shpBox& box) = 0;
};

// Keys, entering and leaving, the mouse and the selection.
class TextEditHooks {
 public:
  virtual ~TextEditHooks() = default;
  virtual bool knows_key(const TextRegion& region, int code) = 0;
  virtual void key(TextRegion& region, int code, const char* modifiers) = 0;
  // An arrow key that leaves the region sets `leave_at` (region coordinates) and answers true.
  virtual bool handle_arrow(TextRegion& region, int code, shpPoint& leave_at) = 0;
  // The cursor enters at (x, y) of the region; mode as docRegion::enter.
  virtual int enter(TextRegion& region, int x, int y, int mode) = 0;
  virtual void leave(TextRegion& region) = 0;
  // Mouse in the region's coordinates: a press (with `extend`, the selection grows to the
  // point), a drag while the button is held, the release, and a double click.
  virtual void mouse_down(TextRegion& region, const shpPoint& at, bool extend) = 0;
  virtual void mouse_drag(TextRegion& region, const shpPoint& at) = 0;
  virtual void mouse_up(TextRegion& region, const shpPoint& at) = 0;
  virtual void dblclick(TextRegion& region, const shpPoint& at) = 0;
};

// Installs hooks (not owned; they outlive every region). Null removes them (tests).
void set_text_layout_hooks(TextLayoutHooks* hooks);
TextLayoutHooks* text_layout_hooks();
void set_text_edit_hooks(TextEditHooks* hooks);
TextEditHooks* text_edit_hooks();
