#include "sheetgraph/polar_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "app/busy_section.h"
#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "draw/graphics_context.h"
#include "draw/tick_labels.h"
#include "graphs/plot_limits.h"
#include "graphs/tick_generator.h"
#include "sheetcore/grid_units.h"
#include "sheetgraph/axis_scale.h"

shpPoint polarGraph::centre() const {
  return {(plot_area_.left() + plot_area_.right()) / 2, (plot_area_.top() + plot_area_.bottom()) / 2};
}

shpRect polarGraph::pack(dspIC* ic) {
  const shpPoint grid = machine_grid_units();
  FontStyleScope fonts(ic);
  fonts.use(FONT_CONSTANTS);
  const int W = ic->CharPixelsWide(), H = ic->CharPixelsHigh();
  const d2_graph_format& f = *format_;
  const int side = std::max(static_cast<int>(0.75 * graph_side_pixels(f.width, grid.x)), graph_side_pixels(f.height, grid.y));
  const bool title_above = (f.title_flags & 1) && (f.title_flags & 2) && f.title[0] != 0;
  const bool title_below = (f.title_flags & 1) && (f.title_flags & 4) && f.title[0] != 0;
  const int left = W / 2 + room_.left + (f.y_axis.numbered ? 5 * W : 0) + W / 2;
  places_.y_side_right = W / 2 + room_.left - W;
  const int top = H + (title_above ? title_height(ic) : 0) + (f.y_axis.numbered ? H : 0);
  plot_area_ = shpRect(left, top, left + side, top + side);
  error_ = "";
  laid_out_with_data_ = has_data() && compute_radial_range();
  int bottom = plot_area_.bottom() + H / 2 + (f.y_axis.numbered ? H : 0);
  places_.x_side_top = bottom;
  bottom += room_.bottom;
  if (!f.hide_legend) bottom += layout_legend(ic, bottom + H / 4) + H / 4;
  if (title_below) bottom += title_height(ic) + H / 2;
  int right = plot_area_.right() + (f.y_axis.numbered ? 5 * W : 3 * W);
  places_.right_side_left = right - 2 * W;
  right += room_.right;
  if (!f.hide_legend) right = std::max(right, legend_box_.right() + H / 4);
  box_ = shpRect(0, 0, right, bottom + H / 2);
  for (shpRect& r : part_boxes_) r = shpRect();
  const shpPoint c = centre();
  const int G = grid.x;
  part_boxes_[static_cast<int>(GraphPart::x_axis)] =
      shpRect(c.x, c.y - G / 2, plot_area_.right() + 2, c.y + G / 2 + (f.x_axis.numbered ? H : 0));
  part_boxes_[static_cast<int>(GraphPart::y_axis)] = plot_area_;
  part_boxes_[static_cast<int>(GraphPart::title)] = place_title(ic);
  needs_layout_ = false;
  keep_cursor_on_its_point();
  return box_;
}

bool polarGraph::compute_radial_range() {
  const d2_graph_format& f = *format_;
  x_log_ = f.x_axis.log_scale != 0;  // the radial axis
  y_log_ = false;
  double ymin = info_at(data_.info, INFO_USED_Y_LOWER);
  double ymax = info_at(data_.info, INFO_USED_Y_UPPER);
  if (full_view_) ymax = info_at(data_.info, INFO_Y_MAX);
  if (zoom_) ymax = zoom_->y_upper;
  const double M = std::max(std::fabs(ymin), std::fabs(ymax)), m = std::fabs(ymin);
  if (x_log_) {
    bool e1 = false, e2 = false;
    double hi = plot_log10(M, e1), lo = plot_log10(m, e2);
    if (e1 || e2) {
      error_ = "DomainErr";
      return false;
    }
    if (hi < lo) std::swap(hi, lo);
    r_max_ = std::ceil(hi);
    r_min_ = std::floor(lo);
    if (r_max_ == r_min_) {
      r_max_ += 1;
      r_min_ -= 1;
    }
  } else {
    r_max_ = M == 0 ? 1 : M;
    r_min_ = 0;
    if (std::fabs(std::fabs(r_max_) - m) < 1e-15 && !zoom_) {
      const double nice = nice_upper_limit(r_max_);
      r_max_ = nice == r_max_ ? nice_upper_limit(r_max_ * 1.0001) : nice;
    }
  }
  r_span_ = r_max_ - r_min_;
  if (r_span_ == 0 || !std::isfinite(r_span_)) {
    error_ = "NoRange";
    return false;
  }
  x_min_ = y_min_ = -r_span_;
  x_span_ = y_span_ = 2 * r_span_;
  r_ticks_.clear();
  if (x_log_) {
    for (double d = r_min_ + 1; d <= r_max_ + 1e-9; d += 1) r_ticks_.push_back(d);
  } else {
    tick_generator ticks(r_min_, r_max_, 5);
    ticks.compute();
    for (int i = 0; i < 100; ++i) {
      const double v = ticks.first_tick + i * ticks.step;
      if (v > r_max_ * (1 + 1e-12)) break;
      if (v > r_min_) r_ticks_.push_back(v);
    }
  }
  const double upper = x_log_ ? std::pow(10.0, r_max_) : r_max_;
  window_ = {-upper, upper, x_log_ ? std::pow(10.0, r_min_) : r_min_, upper};
  return true;
}

bool polarGraph::data_to_pixel(double angle, double radius, shpPoint& out) const {
  if (!laid_out_with_data_) return false;
  double d = 0;
  if (x_log_) {
    bool error = false;
    d = plot_log10(std::fabs(radius), error) - r_min_;
    if (error) return false;
    if (d < 0) d = 0;
    if (radius < 0) {
      angle += std::numbers::pi;
      if (angle > 2 * std::numbers::pi) angle -= 2 * std::numbers::pi;
    }
  } else {
    d = std::fabs(radius) - r_min_;
    if (d < 0) d = 0;
    if (radius < 0) d = -d;
  }
  out = scale_point(d * std::cos(angle), d * std::sin(angle));
  return true;
}

bool polarGraph::pixel_to_data(shpPoint p, double& x, double& y) const {
  if (!laid_out_with_data_) return false;
  const shpRect& a = plot_area_;
  x = x_min_ + x_span_ * (p.x - a.left()) / (a.right() - a.left());
  y = y_min_ + y_span_ * (a.bottom() - p.y) / (a.bottom() - a.top());
  return true;
}

std::string polarGraph::readout() const {
  if (!cursor_.found()) return {};
  double degrees = cursor_.x * 180 / std::numbers::pi;
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360;
  // The radius with the digits the radial span and the plot's radius in pixels tell apart.
  const std::string radius_format = crosshair_readout_format(
      x_log_ ? std::pow(10.0, r_max_) - std::pow(10.0, r_min_) : r_span_, (plot_area_.right() - plot_area_.left()) / 2 + 1);
  char radius[64], angle[64];
  std::snprintf(radius, sizeof radius, radius_format.c_str(), cursor_.y);
  std::snprintf(angle, sizeof angle, "%.6g", degrees);
  return std::string("radius = ") + radius + "  angle = " + angle;
}

bool polarGraph::zoom_to_rect(const shpRect& pixels, PlotLimitEditor* editor) {
  if (!laid_out_with_data_) return false;
  double farthest = 0;
  for (shpPoint p : {pixels.UL(), pixels.LR(), shpPoint(pixels.left(), pixels.bottom()),
                     shpPoint(pixels.right(), pixels.top())}) {
    double x = 0, y = 0;
    pixel_to_data(p, x, y);
    farthest = std::max(farthest, std::hypot(x, y));
  }
  if (farthest <= 0) return false;
  DataWindow w = window_;
  w.y_upper = x_log_ ? std::pow(10.0, r_min_ + farthest) : r_min_ + farthest;
  zoom_to(w, editor);
  return true;
}

// The circles of 2 to 9 times each decade of a logarithmic radial axis, in the grid pen; when
// the decades lie closer than two lines of text there is no room for them, and the status line
// says the graph should be stretched.
void polarGraph::draw_minor_log_circles(dspGraphicsContext* gc, shpPoint c, int R) {
  if (r_span_ <= 0 || R <= 0) return;
  const double decade = R / r_span_;
  if (decade < 2.0 * gc->CharPixelsHigh()) {
    set_busy_status_message("PlotStretch");
    return;
  }
  for (double d = r_min_; d < r_max_ - 1e-9; d += 1)
    for (int m = 2; m <= 9; ++m) {
      const int r = static_cast<int>((d + std::log10(m) - r_min_) / r_span_ * R);
      gc->dspEllipse(c.x - r, c.y - r, c.x + r, c.y + r);
    }
}

void polarGraph::draw_axes(dspGraphicsContext* gc) {
  const d2_graph_format& f = *format_;
  const shpPoint c = centre();
  const int R = (plot_area_.right() - plot_area_.left()) / 2;
  std::unique_ptr<tsPen> grid_pen(gc->create_pen(PEN_SOLID, 1, tsryRGBcolor(f.x_axis.grid_colour)));
  tsPen* previous = grid_pen && f.x_axis.grid_lines ? gc->dspSelectPen(grid_pen.get()) : nullptr;
  for (double v : r_ticks_) {
    const int r = static_cast<int>((v - r_min_) / r_span_ * R);
    if (f.x_axis.grid_lines)
      gc->dspEllipse(c.x - r, c.y - r, c.x + r, c.y + r);
    else
      gc->dspLine(c.x + r, c.y - 2, c.x + r, c.y + 3);
  }
  if (x_log_ && f.x_axis.grid_lines) draw_minor_log_circles(gc, c, R);
  if (f.x_axis.grid_lines && grid_pen) gc->dspSelectPen(previous);
  // Spokes every 30 degrees: whole lines with grid lines on the angular axis, else rim ticks.
  for (int k = 0; k < 12; ++k) {
    const double a = k * std::numbers::pi / 6;
    const int ex = c.x + static_cast<int>(std::lround(R * std::cos(a)));
    const int ey = c.y - static_cast<int>(std::lround(R * std::sin(a)));
    if (f.y_axis.grid_lines) {
      gc->dspLine(c.x, c.y, ex, ey);
    } else {
      const int ix = c.x + static_cast<int>(std::lround((R - 4) * std::cos(a)));
      const int iy = c.y - static_cast<int>(std::lround((R - 4) * std::sin(a)));
      gc->dspLine(ix, iy, ex, ey);
    }
  }
  if (f.axes_style == 2) {
    gc->dspLine(plot_area_.left(), c.y, plot_area_.right(), c.y);
    gc->dspLine(c.x, plot_area_.top(), c.x, plot_area_.bottom());
  }
  FontStyleScope fonts(gc);
  fonts.use(FONT_CONSTANTS);
  const int W = gc->CharPixelsWide(), H = gc->CharPixelsHigh(), A = gc->CharPixelsAscent();
  const int D = gc->CharPixelsDescent();
  // Every number placed, so that no radial number is drawn over another number.
  std::vector<shpRect> placed;
  const auto place = [&](int baseline, int left, const std::string& text, int width) {
    placed.emplace_back(left, baseline - A, left + width, baseline + D);
    draw_tick_label(gc, baseline, left, text.c_str(), false);
  };
  if (f.y_axis.numbered) {
    for (int k = 0; k < 12; ++k) {
      const double a = k * std::numbers::pi / 6;
      const std::string text = std::to_string(k * 30);
      int w = 0;
      measure_tick_label(gc, text.c_str(), &w, nullptr);
      const int x = c.x + static_cast<int>(std::lround((R + W + w / 2) * std::cos(a))) - w / 2;
      const int y = c.y - static_cast<int>(std::lround((R + H / 2 + 2) * std::sin(a))) + A / 2;
      place(y, x, text, w);
    }
  }
  if (f.x_axis.numbered && !r_ticks_.empty()) {
    const double step = r_ticks_.size() > 1 ? r_ticks_[1] - r_ticks_[0] : r_span_;
    std::vector<std::string> texts;
    std::vector<int> widths;
    int widest = 0;
    for (double v : r_ticks_) {
      texts.push_back(tick_label_text(x_log_ ? std::pow(10.0, v) : v, step, x_log_));
      int w = 0;
      measure_tick_label(gc, texts.back().c_str(), &w, nullptr);
      widths.push_back(w);
      widest = std::max(widest, w);
    }
    // The numbers stand on the upward radius (below the horizontal one with crossed axes), the
    // outermost first; every label_step-th circle is numbered so that neighbours keep apart.
    const bool crossed = f.axes_style == 2;
    const double spacing = static_cast<double>(R) / static_cast<double>(r_ticks_.size());
    const int needed = crossed ? widest + W : (x_log_ ? static_cast<int>(0.8 * 2 * H) : H);
    int label_step = 1;
    for (double d = spacing; spacing > 0 && d < needed; d += spacing) ++label_step;
    int visited = 0;
    for (size_t i = r_ticks_.size(); i-- > 0;) {
      if (++visited % label_step != 0) continue;
      const int r = static_cast<int>((r_ticks_[i] - r_min_) / r_span_ * R);
      const int w = widths[i];
      const int left = crossed ? c.x + r - w / 2 : c.x - w / 2;
      const int baseline = crossed ? c.y + A + 2 : c.y - r + (A - D) / 2;
      const shpRect box(left, baseline - A, left + w, baseline + D);
      const bool clear = std::none_of(placed.begin(), placed.end(), [&](const shpRect& p) {
        return box.left() < p.right() && p.left() < box.right() && box.top() < p.bottom() && p.top() < box.bottom();
      });
      if (clear) place(baseline, left, texts[i], w);
    }
  }
}

void polarGraph::show(dspGraphicsContext* gc) {
  if (needs_layout_) pack(gc);
  std::unique_ptr<tsPen> pen(gc->create_pen(PEN_SOLID, 1, tsryRGBcolor(0, 0, 0)));
  tsPen* previous = pen ? gc->dspSelectPen(pen.get()) : nullptr;
  if (!laid_out_with_data_ || format_->axes_style == 1) gc->dspEllipse(plot_area_);
  if (laid_out_with_data_) {
    draw_axes(gc);
    if (format_->x_axis.show_markers) {
      std::unique_ptr<tsPen> dotted(gc->create_pen(PEN_DOT, 0, tsryRGBcolor(255, 0, 0)));
      tsPen* before = dotted ? gc->dspSelectPen(dotted.get()) : nullptr;
      const shpPoint c = centre();
      for (int column : {INFO_Y_MARKER1, INFO_Y_MARKER2}) {
        double v = info_at(data_.info, column);
        if (v == 0 || v == kInfoUnset) continue;
        if (x_log_) v = v > 0 ? std::log10(v) : -1e308;
        if (v < r_min_ || v > r_max_) {
          set_busy_status_message("MarkerOutOfPlotBounds");
          continue;
        }
        const int D = static_cast<int>((v - r_min_) / r_span_ * ((plot_area_.bottom() - plot_area_.top()) / 2));
        gc->dspEllipse(c.x - D, c.y - D, c.x + D, c.y + D);
      }
      if (dotted) gc->dspSelectPen(before);
    }
    draw_traces(gc);
  }
  if (!format_->hide_legend) draw_legend(gc);
  draw_argument_samples(gc);
  draw_title(gc);
  if (laid_out_with_data_ && cursor_.found()) {
    const shpPoint c = centre();
    const int r = static_cast<int>(std::hypot(cursor_.pixel.x - c.x, cursor_.pixel.y - c.y));
    gc->xor_draw_line(c.x, c.y, cursor_.pixel.x, cursor_.pixel.y);
    gc->xor_draw_ellipse(shpRect(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1));
  }
  if (laid_out_with_data_ && overlay_.circle >= 0) {
    // The zoom circle around the centre that `cursor_to_polar` measures from.
    const shpRect& a = plot_area_;
    const int cx = a.left() + (a.right() - a.left()) / 2, cy = a.top() + 1 + (a.bottom() - a.top()) / 2;
    const int r = overlay_.circle;
    gc->xor_draw_ellipse(shpRect(cx - r, cy - r, cx + r + 1, cy + r + 1));
  }
  if (pen) gc->dspSelectPen(previous);
}

PolarCursor polarGraph::cursor_to_polar(shpPoint p) const {
  const shpRect& a = plot_area_;
  const double cx = a.left() + (a.right() - a.left()) / 2.0;
  const double cy = a.top() + 1 + (a.bottom() - a.top()) / 2.0;
  const double hw = (a.right() - a.left()) / 2.0;
  const double dx = p.x - cx, dy = p.y - cy;
  PolarCursor c;
  c.distance = static_cast<int>(std::sqrt(dx * dx + dy * dy) + 0.5);
  if (c.distance > hw) {
    c.outside = true;
    c.distance = static_cast<int>(hw);
  }
  double angle = 0;  // on the screen, clockwise from the right
  if (dx == 0) angle = dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  else if (dy == 0) angle = dx > 0 ? 0 : std::numbers::pi;
  else angle = std::atan2(dy, dx);
  if (angle < 0) angle += 2 * std::numbers::pi;
  c.rim = {static_cast<int>(static_cast<int>(std::cos(angle) * hw + 0.5) + cx),
           static_cast<int>(static_cast<int>(std::sin(angle) * hw + 0.5) + cy)};
  c.point = c.outside ? c.rim : p;
  c.angle = 360 - angle * 57.29577951308232;
  if (c.angle == 360) c.angle = 0;
  return c;
}

double polarGraph::pixels_to_radius(int pixels) const {
  const int w = plot_area_.right() - plot_area_.left();
  const int R = w - w / 2;
  if (R <= 0) return r_min_;
  const double v = r_min_ + r_span_ * pixels / R;
  return x_log_ ? std::pow(10.0, v) : v;
}

bool polarGraph::zoom_to_radius(double radius, PlotLimitEditor* editor) {
  if (!laid_out_with_data_ || !(radius > 0) || !std::isfinite(radius)) return false;
  DataWindow w = window_;
  w.y_upper = radius;
  zoom_to(w, editor);
  return true;
}

void polarGraph::zoom_full_view(PlotLimitEditor* editor) {
  const bool upper_radius_only[4] = {false, false, false, true};
  full_view_of(upper_radius_only, editor);
}
