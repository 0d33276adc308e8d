// Palettes, the brightness and contrast window, zoom, orientation and the mapping between
// image and client positions.
#include <algorithm>
#include <cmath>

#include "imageviewer/image_view.h"

namespace imageviewer {

namespace {

// Whole values of positions and levels; stored settings may hold anything, so the result is
// kept within what an int holds.
int round_half_up(double x) {
  const double r = std::floor(x + 0.5);
  if (!(r > -1e9)) return -1000000000;
  return r < 1e9 ? static_cast<int>(r) : 1000000000;
}

int ramp_channel(int k, int n, int c_min, int c_max) {
  const int steps = std::max(n - 1, 1);
  return round_half_up(static_cast<double>(k) * (c_max - c_min) / steps + c_min) & 0xFF;
}

// (v - lo) * 255 / width rather than (v - lo) * (255 / width): halves such as 25 * 255 / 50 stay
// exact and round up.
int window_map(int v, int lo, int hi, double width) {
  if (v < lo) return 0;
  if (v > hi) return 255;
  if (width == 0) return 0;
  return std::clamp(round_half_up((v - lo) * 255.0 / width), 0, 255);
}

}  // namespace

Palette ImageView::greyscale_palette() const {
  Palette p{};
  const float w_min = state_.window_min, w_max = state_.window_max;
  const int lo = round_half_up(w_min), hi = round_half_up(w_max);
  const int n = state_.greyscale_num_colors;
  const Colour c0 = state_.gray_min, c1 = state_.gray_max;
  for (int i = 0; i < 256; ++i) {
    if (i < lo) {
      p[static_cast<size_t>(i)] = c0;
    } else if (i < hi) {
      const double width = static_cast<double>(w_max) - w_min;
      const int k = width > 0 ? static_cast<int>(std::floor((i - lo) * static_cast<double>(n) / width)) : 0;
      p[static_cast<size_t>(i)] = rgb(ramp_channel(k, n, red_of(c0), red_of(c1)), ramp_channel(k, n, green_of(c0), green_of(c1)),
                                      ramp_channel(k, n, blue_of(c0), blue_of(c1)));
    } else {
      p[static_cast<size_t>(i)] = c1;
    }
  }
  return p;
}

void ImageView::build_display_copy() {
  display_.reset();
  if (main_.empty()) return;
  auto copy = std::make_unique<Picture>();
  if (!copy->create(main_.width(), main_.height(), main_.depth())) return;
  copy->fill(host_->background());
  const double width = static_cast<double>(state_.window_max) - state_.window_min;
  const int lo = round_half_up(state_.window_min), hi = round_half_up(state_.window_max);
  for (int y = 0; y < main_.height(); ++y)
    for (int x = 0; x < main_.width(); ++x) {
      const Colour c = main_.colour(x, y);
      const Colour mapped = rgb(window_map(red_of(c), lo, hi, width), window_map(green_of(c), lo, hi, width),
                                window_map(blue_of(c), lo, hi, width));
      if (copy->depth() == 24) copy->set_colour(x, y, mapped);
      else copy->set_index(x, y, static_cast<uint8_t>(red_of(mapped)));
    }
  display_ = std::move(copy);
}

// Colour pictures keep their pixels; a quantised palette would only serve palette devices.
void ImageView::palette_dispatch() {
  if (state_.color_data_type == kModelGrey && !main_.empty() && main_.depth() == 8) main_.set_palette(greyscale_palette());
}

void ImageView::fit_size() {
  if (!state_.user_sized && !main_.empty()) {
    host_->set_size(main_.width(), main_.height());
    state_.user_sized = false;
  }
}

void ImageView::clamp_window() {
  if (state_.window_min < 0.0f) state_.window_min = 0.0f;
  if (state_.window_max > 255.0f) state_.window_max = 255.0f;
}

double ImageView::brightness_level() const { return (static_cast<double>(state_.window_min) + state_.window_max) / 2; }
double ImageView::contrast_window() const { return static_cast<double>(state_.window_max) - state_.window_min; }

void ImageView::set_brightness_level(double level) {
  if (level == brightness_level()) return;
  const double d = level - brightness_level();
  state_.window_min = static_cast<float>(state_.window_min + d);
  state_.window_max = static_cast<float>(state_.window_max + d);
  clamp_window();
  host_->mark_modified();
}

void ImageView::set_contrast_window(double width) {
  if (width == contrast_window()) return;
  const double c = brightness_level();
  state_.window_max = static_cast<float>(c + width / 2);
  state_.window_min = static_cast<float>(c - width / 2);
  clamp_window();
  host_->mark_modified();
}

bool ImageView::set_window(double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high)) return false;
  const float lo = static_cast<float>(low), hi = static_cast<float>(high);
  if (lo == state_.window_min && hi == state_.window_max) return false;
  state_.window_min = lo;
  state_.window_max = hi;
  if (main_.depth() == 8) main_.set_palette(greyscale_palette());
  else build_display_copy();
  changed();
  return true;
}

void ImageView::window_reset() {
  if (state_.neutral_window()) return;
  state_.window_min = 0.0f;
  state_.window_max = 255.0f;
  display_.reset();
  palette_dispatch();
  if (state_.pixel_output) fire_update_event();
  changed();
}

void ImageView::colormap_reset() {
  if (state_.greyscale_num_colors == 256 && state_.gray_min == 0x000000 && state_.gray_max == 0xFFFFFF) return;
  state_.greyscale_num_colors = 256;
  state_.gray_min = 0x000000;
  state_.gray_max = 0xFFFFFF;
  display_.reset();
  palette_dispatch();
  host_->mark_modified();
  if (state_.pixel_output) fire_update_event();
  host_->redraw();
}

bool ImageView::apply_colormap(Colour low, Colour high, int colours, double window_low, double window_high) {
  const float wl = static_cast<float>(window_low), wh = static_cast<float>(window_high);
  if (low == state_.gray_min && high == state_.gray_max && colours == state_.greyscale_num_colors &&
      wl == state_.window_min && wh == state_.window_max)
    return false;
  state_.gray_min = low;
  state_.gray_max = high;
  state_.greyscale_num_colors = static_cast<int16_t>(std::clamp(colours, 2, 256));
  state_.window_min = wl;
  state_.window_max = wh;
  palette_dispatch();
  if (state_.pixel_output) fire_update_event();
  changed();
  return true;
}

void ImageView::zoom_in() {
  double& z = state_.zoom_factor;
  const double before = z;
  if (state_.fit_mode()) {
    z = 1.1;
  } else if (z < 8) {
    z *= 1.1;
    if (std::fabs(z - 1) < 0.01) z = 1.0;
    z = std::min(z, 8.0);
  }
  if (z != before) changed();
}

void ImageView::zoom_out() {
  double& z = state_.zoom_factor;
  const double before = z;
  if (state_.fit_mode()) {
    z = 1 / 1.1;
  } else if (z > 0.125) {
    z /= 1.1;
    if (std::fabs(z - 1) < 0.01) z = 1.0;
    z = std::max(z, 0.125);
  }
  if (z != before) changed();
}

void ImageView::zoom_reset() {
  if (state_.zoom_factor == 1.0) return;
  state_.zoom_factor = 1.0;
  changed();
}

void ImageView::zoom_to_window() {
  if (state_.fit_mode()) return;
  state_.pan_x = state_.pan_y = 0;
  state_.zoom_factor = 0.0;
  state_.mouse_action = kToolNone;
  changed();
}

bool ImageView::set_zoom_factor(double zoom) {
  if (state_.fit_mode()) return false;
  if (zoom != state_.zoom_factor) {
    state_.zoom_factor = zoom;
    host_->mark_modified();
  }
  return true;
}

void ImageView::toggle_flip_horiz() {
  state_.flip_horiz = !state_.flip_horiz;
  fire_if_output();
  changed();
}

void ImageView::toggle_flip_vert() {
  state_.flip_vert = !state_.flip_vert;
  fire_if_output();
  changed();
}

void ImageView::transpose_picture() {
  if (!main_.empty()) {
    main_ = main_.transposed();
    palette_dispatch();
  }
  if (display_) *display_ = display_->transposed();
  fit_size();
}

void ImageView::toggle_transpose() {
  state_.transpose = !state_.transpose;
  transpose_picture();
  Selection& s = state_.selection;
  switch (state_.mouse_action) {
    case kToolPoint:
      if (s.left >= 0 && s.top >= 0) std::swap(s.left, s.top);
      break;
    case kToolRectangle:
      if (s.right - s.left > 0 && s.bottom - s.top > 0) s = Selection{s.top, s.left, s.bottom, s.right};
      break;
    case kToolRow:
      if (s.top >= 0) std::swap(s.left, s.top), state_.mouse_action = kToolColumn;
      break;
    case kToolColumn:
      if (s.left >= 0) std::swap(s.left, s.top), state_.mouse_action = kToolRow;
      break;
    default:
      break;
  }
  fire_if_output();
  changed();
}

void ImageView::orientation_reset() {
  if (!state_.flip_horiz && !state_.flip_vert && !state_.transpose) return;
  state_.flip_horiz = state_.flip_vert = false;
  if (state_.transpose) {
    state_.transpose = false;
    transpose_picture();
  }
  fire_if_output();
  changed();
}

namespace {

struct Orientation {
  bool t, fh, fv;
};

// Indexed by t * 4 + fh * 2 + fv: the orientation after a clockwise and a counter-clockwise turn.
constexpr Orientation kClockwise[8] = {{1, 1, 0}, {1, 1, 1}, {1, 1, 0}, {1, 1, 1}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}};
constexpr Orientation kCounterClockwise[8] = {{1, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}};

}  // namespace

void ImageView::rotate(bool clockwise) {
  const bool guard_before = event_guard_;
  event_guard_ = true;
  const int at = state_.transpose * 4 + state_.flip_horiz * 2 + state_.flip_vert;
  const Orientation& to = (clockwise ? kClockwise : kCounterClockwise)[at];
  if (to.fh != state_.flip_horiz) toggle_flip_horiz();
  if (to.fv != state_.flip_vert) toggle_flip_vert();
  if (to.t != state_.transpose) toggle_transpose();
  event_guard_ = guard_before;
  if (!guard_before) fire_if_output();
}

void ImageView::rotate_clockwise() { rotate(true); }
void ImageView::rotate_counter_clockwise() { rotate(false); }

void ImageView::view_reset() {
  const bool guard_before = event_guard_;
  event_guard_ = true;
  orientation_reset();
  window_reset();
  colormap_reset();
  zoom_reset();
  bool last_changed = false;
  if (state_.pan_x != 0 || state_.pan_y != 0 || display_) {
    state_.pan_x = state_.pan_y = 0;
    display_.reset();
    changed();
    last_changed = true;
  }
  event_guard_ = guard_before;
  if (last_changed) fire_if_output();
}

Point ImageView::image_to_client(Point p, int cx, int cy) const {
  const Picture& pic = displayed();
  const int w = pic.width(), h = pic.height();
  if (w < 1 || h < 1) return p;
  if (state_.flip_vert) p.y = h - p.y - 1;
  if (state_.flip_horiz) p.x = w - p.x - 1;
  if (state_.fit_mode())
    return {round_half_up(static_cast<double>(p.x) * cx / w), round_half_up(static_cast<double>(p.y) * cy / h)};
  const double z = state_.zoom_factor;
  return {round_half_up(p.x * z) + state_.pan_x, round_half_up(p.y * z) + state_.pan_y};
}

Point ImageView::client_to_image(Point p, int cx, int cy) const {
  const Picture& pic = displayed();
  const int w = pic.width(), h = pic.height();
  if (w < 1 || h < 1) return {-1, -1};
  const double sx = state_.fit_mode() ? static_cast<double>(cx) / w : state_.zoom_factor;
  const double sy = state_.fit_mode() ? static_cast<double>(cy) / h : state_.zoom_factor;
  if (sx <= 0 || sy <= 0) return {-1, -1};
  const double fx = sx > 1 ? p.x - sx / 2 : p.x;
  const double fy = sy > 1 ? p.y - sy / 2 : p.y;
  const int ix = round_half_up(fx) - state_.pan_x, iy = round_half_up(fy) - state_.pan_y;
  Point q{round_half_up(ix / sx), round_half_up(iy / sy)};
  if (state_.flip_vert) q.y = h - q.y - 1;
  if (state_.flip_horiz) q.x = w - q.x - 1;
  return q;
}

}  // namespace imageviewer
