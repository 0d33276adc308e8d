// The image viewer's model: matrices turned into a picture, the picture's display (zoom, pan,
// flips, transposition, the brightness and contrast window, the greyscale colormap), the
// selection tools and the values the viewer hands back. The control around it supplies a host
// for what reaches outside (modified mark, redraw, the update event, its size, interruption).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "imageviewer/picture.h"
#include "imageviewer/view_state.h"

namespace imageviewer {

// A real matrix read in place: column-major elements (with a column stride), an optional imaginary plane (ignored by
// the conversions), the flag of a matrix with nested elements.
struct MatrixRef {
  int rows = 0, cols = 0;
  const double* re = nullptr;
  const double* im = nullptr;
  bool nested = false;
  int stride = 0;  // elements from one column to the next; 0: the rows
  double at(int i, int j) const {
    return re[static_cast<size_t>(j) * static_cast<size_t>(stride > 0 ? stride : rows) + static_cast<size_t>(i)];
  }
  bool same_size(const MatrixRef& o) const { return rows == o.rows && cols == o.cols; }
};

// A failure of the viewer: a message (a message key) and the argument it concerns (0 when none).
class ViewError : public std::runtime_error {
 public:
  ViewError(const std::string& message, int argument) : std::runtime_error(message), argument_(argument) {}
  int argument() const { return argument_; }

 private:
  int argument_;
};

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // A host that does nothing.
  static ViewHost& none();
  virtual void mark_modified() {}
  virtual void redraw() {}
  // Asks the host to read the outputs again.
  virtual void fire_update() {}
  // The control's size fitted to the picture, in pixels.
  virtual void set_size(int /*width*/, int /*height*/) {}
  // True when the running evaluation is to stop.
  virtual bool interrupted() { return false; }
  virtual Colour background() { return 0xFFFFFF; }
  // The pixel under the mouse, for the floating tool bar's read-out.
  virtual void pixel_feedback(int /*x*/, int /*y*/, Colour /*colour*/) {}
};

// Byte of a value: floor(x + 0.5) taken modulo 256 (255.5 gives 0, -1 gives 255, 300 gives 44).
uint8_t to_byte(double x);
// floor((299 R + 587 G + 114 B) * 0.001 + 0.5).
int luminance(int r, int g, int b);
inline int luminance(Colour c) { return luminance(red_of(c), green_of(c), blue_of(c)); }

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

class ImageView {
 public:
  explicit ImageView(ViewHost* host = nullptr);
  ~ImageView();
  ImageView(ImageView&&) noexcept;
  ImageView& operator=(ImageView&&) noexcept;
  void set_host(ViewHost* host) { host_ = host ? host : &ViewHost::none(); }

  ViewState& state() { return state_; }
  const ViewState& state() const { return state_; }
  const Picture& main() const { return main_; }
  Picture& main() { return main_; }
  const Picture* display_copy() const { return display_.get(); }
  // The display copy when present, else the main picture.
  const Picture& displayed() const { return display_ ? *display_ : main_; }

  // Conversions (throw ViewError).
  void convert_one(const MatrixRef& m);
  void convert_three(const MatrixRef& a, const MatrixRef& b, const MatrixRef& c);
  void release_picture();
  // A picture read from a bitmap block becomes the main picture (pasting transposes it when
  // `Transpose` is set; stored pictures are kept as stored, already in that orientation).
  void load_picture(Picture picture, bool transpose_if_set);
  void release_display_copy() { display_.reset(); }

  // Palettes and the window.
  Palette greyscale_palette() const;
  void build_display_copy();
  void palette_dispatch();
  void fit_size();
  double brightness_level() const;
  void set_brightness_level(double level);
  double contrast_window() const;
  void set_contrast_window(double width);
  // The window from the histogram dialog; false when nothing changed.
  bool set_window(double low, double high);
  void window_reset();
  void colormap_reset();
  // The colormap dialog's values on OK; false when none differed.
  bool apply_colormap(Colour low, Colour high, int colours, double window_low, double window_high);

  // Zoom.
  void zoom_in();
  void zoom_out();
  void zoom_reset();
  void zoom_to_window();
  // False (refused) in fit mode.
  bool set_zoom_factor(double zoom);

  // Orientation.
  void toggle_flip_horiz();
  void toggle_flip_vert();
  void toggle_transpose();
  void orientation_reset();
  void rotate_clockwise();
  void rotate_counter_clockwise();
  void view_reset();
  // The main picture (and a display copy) stored transposed; fits the size.
  void transpose_picture();

  // Positions between the image and a client area of the given size (not clamped).
  Point image_to_client(Point image, int client_width, int client_height) const;
  Point client_to_image(Point client, int client_width, int client_height) const;

  // Selection and mouse.
  void clamp_selection();
  void set_tool(int16_t tool);
  void select_all();
  // The left button down at a client point; `ui_active` and `drag_started` decide whether the
  // mouse is captured (in the pan tool only when a drag starts). Answers whether it captured.
  bool mouse_down(Point client, int client_width, int client_height, bool ui_active, bool drag_started = true);
  void mouse_move(Point client, int client_width, int client_height, bool captured);
  void mouse_up();
  void double_click(Point client, int client_width, int client_height);
  // Rules on image points (used by the mouse handlers).
  void click_rule(Point q);
  // `last` is the image point of the previous mouse position.
  void drag_rule(Point q, Point last);

  // Marks the viewer modified and redraws it.
  void mark_changed() { changed(); }

  // The update event: fires when the guard is clear, and always clears the guard.
  void fire_update_event();
  bool event_guard() const { return event_guard_; }

 private:
  void prepare(int width, int height, int depth);
  void check_interrupt(const char* message, int argument);
  // A quarter turn, one event at the end.
  void rotate(bool clockwise);
  void fire_if_output() {
    if (state_.any_output()) fire_update_event();
  }
  void changed() {
    host_->mark_modified();
    host_->redraw();
  }
  void clamp_window();

  ViewHost* host_;
  ViewState state_;
  Picture main_;
  std::unique_ptr<Picture> display_;
  bool event_guard_ = false;
  bool button_down_ = false, creating_rect_ = false, selection_changed_ = false, captured_ = false;
  Point last_mouse_;
};

}  // namespace imageviewer
