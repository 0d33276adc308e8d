#include "sheetgraph/xy_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/busy_section.h"
#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "draw/graphics_context.h"
#include "draw/tick_labels.h"
#include "graphs/plot_limits.h"
#include "sheetcore/grid_units.h"
#include "sheetgraph/axis_scale.h"

namespace xy_graph_cpp {

bool zero_inside(double min, double max) { return (min <= 0 && 0 < max) || (min < 0 && 0 <= max); }

}  // namespace xy_graph_cpp

shpRect xyGraph::pack(dspIC* ic) {
  using namespace xy_graph_cpp;
  const shpPoint grid = machine_grid_units();
  FontStyleScope fonts(ic);
  fonts.use(FONT_CONSTANTS);
  const int W = ic->CharPixelsWide(), H = ic->CharPixelsHigh();
  const d2_graph_format& f = *format_;
  const int w = graph_side_pixels(f.width, grid.x), h = graph_side_pixels(f.height, grid.y);
  const int label_indent = f.y_axis.numbered ? 5 * W : 0;
  const bool y_label = f.y_axis.show_label && f.y_axis.label[0] != 0;
  const bool x_label = f.x_axis.show_label && f.x_axis.label[0] != 0;
  const bool title_above = (f.title_flags & 1) && (f.title_flags & 2) && f.title[0] != 0;
  const bool title_below = (f.title_flags & 1) && (f.title_flags & 4) && f.title[0] != 0;
  const int outer = W / 2 + (y_label ? H + H / 4 : 0);
  const int left = outer + room_.left + label_indent + W / 2;
  const int top = H + (title_above ? title_height(ic) : 0);
  places_.y_side_right = outer + room_.left - W;
  plot_area_ = shpRect(left, top, left + w, top + h);
  laid_out_with_data_ = false;
  x_ticks_.clear();
  y_ticks_.clear();
  error_ = "";
  if (has_data()) laid_out_with_data_ = layout_data(ic);
  if (!laid_out_with_data_) crossing_ = {plot_area_.left(), plot_area_.bottom()};
  int bottom = plot_area_.bottom() + W / 2;
  if (f.x_axis.numbered) bottom += H + H / 4;
  places_.x_side_top = bottom + H / 4;
  bottom += room_.bottom;
  x_label_top_ = bottom - W / 2 + H / 2;
  if (x_label) bottom += H + H / 2;
  if (!f.hide_legend) bottom += layout_legend(ic, bottom + H / 4) + H / 4;
  if (title_below) bottom += title_height(ic) + H / 2;
  int right = plot_area_.right() + 3 * W;
  places_.right_side_left = right;
  right += room_.right;
  if (!f.hide_legend) right = std::max(right, legend_box_.right() + H / 4);
  box_ = shpRect(0, 0, right, bottom + H / 2);
  place_parts(ic);
  needs_layout_ = false;
  keep_cursor_on_its_point();
  return box_;
}

void xyGraph::place_parts(dspIC* ic) {
  for (shpRect& r : part_boxes_) r = shpRect();
  const d2_graph_format& f = *format_;
  const shpRect& a = plot_area_;
  const int W = ic->CharPixelsWide(), H = ic->CharPixelsHigh(), G = machine_grid_units().x;
  const bool crossed = f.axes_style == 2;
  part_boxes_[static_cast<int>(GraphPart::x_axis)] =
      shpRect(a.left() - 2, crossing_.y - (crossed ? G / 2 : G), a.right() + 2,
              crossing_.y + (crossed ? G / 2 : 2) + (f.x_axis.numbered ? H + H / 4 : 0));
  part_boxes_[static_cast<int>(GraphPart::y_axis)] =
      shpRect(crossing_.x - (f.y_axis.numbered ? 5 * W : 2), a.top() - 2, crossing_.x + (crossed ? G / 2 : G),
              a.bottom() + 2);
  part_boxes_[static_cast<int>(GraphPart::title)] = place_title(ic);
  x_label_text_.reset();
  y_label_text_.reset();
  if (f.x_axis.show_label && f.x_axis.label[0] != 0) {
    // Centred under the plot area, its top at the label's line.
    x_label_text_ = std::make_unique<axisLabel>(ic, f.x_axis.label, FONT_VARIABLES, 1);
    x_label_text_->set_alignment(ALIGN_TOP);
    x_label_text_->owner = 1;
    x_label_text_->set_anchor(ic, {(a.left() + a.right()) / 2, x_label_top_});
    part_boxes_[static_cast<int>(GraphPart::x_label)] = x_label_text_->box();
  }
  if (f.y_axis.show_label && f.y_axis.label[0] != 0) {
    // Read upwards, centred on the plot area's height in the column left of the y side.
    y_label_text_ = std::make_unique<axisLabel>(ic, f.y_axis.label, FONT_ROTATED_MATH, 1);
    y_label_text_->owner = 1;
    y_label_text_->set_anchor(ic, {W / 2 + (y_label_text_->width() + 1) / 2, (a.top() + a.bottom()) / 2});
    part_boxes_[static_cast<int>(GraphPart::y_label)] = y_label_text_->box();
  }
}

bool xyGraph::layout_data(dspIC* ic) {
  using namespace xy_graph_cpp;
  const d2_graph_format& f = *format_;
  const std::vector<double>& info = data_.info;
  DataWindow limits{info_at(info, INFO_USED_X_LOWER), info_at(info, INFO_USED_X_UPPER), info_at(info, INFO_USED_Y_LOWER),
                    info_at(info, INFO_USED_Y_UPPER)};
  if (f.equal_scales) {
    limits.y_upper = info_at(info, INFO_EQUAL_Y_UPPER);
    limits.y_lower = info_at(info, INFO_EQUAL_Y_LOWER);
  }
  if (full_view_) limits = {info_at(info, INFO_X_MIN), info_at(info, INFO_X_MAX),
                            info_at(info, INFO_Y_MIN), info_at(info, INFO_Y_MAX)};
  if (zoom_) limits = *zoom_;
  x_log_ = f.x_axis.log_scale != 0;
  y_log_ = f.y_axis.log_scale != 0;
  // Ranges: empty ones widened, logarithmic ones in decades.
  double* ends[2][2] = {{&limits.x_lower, &limits.x_upper}, {&limits.y_lower, &limits.y_upper}};
  const bool logs[2] = {x_log_, y_log_};
  for (int a = 0; a < 2; ++a) {
    widen_empty_range(*ends[a][0], *ends[a][1]);
    if (!logs[a]) continue;
    if (*ends[a][0] <= 0 || *ends[a][1] <= 0) {
      error_ = "MustBePositivePlot";
      return false;
    }
    *ends[a][0] = std::log10(*ends[a][0]);
    *ends[a][1] = std::log10(*ends[a][1]);
  }
  x_min_ = limits.x_lower;
  x_span_ = limits.x_upper - limits.x_lower;
  y_min_ = limits.y_lower;
  y_span_ = limits.y_upper - limits.y_lower;
  if (!compute_axis_scales()) return false;
  // Room for the y numbers: the plot moves right when they are wider than the indent.
  y_ticks_ = make_ticks(ic, false, plot_area_.bottom() - plot_area_.top());
  int widest = 0;
  for (const TickLabel& t : y_ticks_) {
    int tw = 0;
    measure_tick_label(ic, t.text.c_str(), &tw, nullptr);
    widest = std::max(widest, tw);
  }
  const int W = ic->CharPixelsWide();
  const int indent = f.y_axis.numbered ? 5 * W : 0;
  if (f.y_axis.numbered && widest + W > indent) {
    const int shift = widest + W - indent;
    plot_area_ = shpRect(plot_area_.left() + shift, plot_area_.top(), plot_area_.right() + shift,
                         plot_area_.bottom());
  }
  x_ticks_ = make_ticks(ic, true, plot_area_.right() - plot_area_.left());
  place_axes();
  window_ = {x_log_ ? std::pow(10.0, x_min_) : x_min_,
             x_log_ ? std::pow(10.0, x_min_ + x_span_) : x_min_ + x_span_,
             y_log_ ? std::pow(10.0, y_min_) : y_min_,
             y_log_ ? std::pow(10.0, y_min_ + y_span_) : y_min_ + y_span_};
  x_number_height_ = ic->CharPixelsHigh();
  return true;
}

bool xyGraph::compute_axis_scales() {
  const d2_graph_format& f = *format_;
  const int grid = machine_grid_units().x;
  const bool zoomed = zoom_.has_value();
  const bool autoscale[2] = {!zoomed && (full_view_ || f.x_axis.autoscale != 0),
                             !zoomed && (full_view_ || f.y_axis.autoscale != 0)};
  const int lengths[2] = {plot_area_.right() - plot_area_.left(), plot_area_.bottom() - plot_area_.top()};
  double* mins[2] = {&x_min_, &y_min_};
  double* spans[2] = {&x_span_, &y_span_};
  double* starts[2] = {&x_start_, &y_start_};
  double* steps[2] = {&x_step_, &y_step_};
  const bool logs[2] = {x_log_, y_log_};
  for (int a = 0; a < 2; ++a) {
    const double lower = *mins[a], upper = *mins[a] + *spans[a];
    const bool equal = a == 1 && f.equal_scales != 0;
    AxisScale s = auto_axis_range(lower, upper, lengths[a], logs[a], grid, equal, x_step_);
    if (s.upper != s.lower && std::log10(std::fabs(s.upper - s.lower)) - std::log10(std::fabs(s.spacing)) > 4)
      s.spacing = (s.upper - s.lower) * 0.01;
    double lo = lower, hi = upper;
    if (logs[a]) {
      lo = s.lower;
      hi = s.upper;
    } else if (autoscale[a]) {
      const int auto_upper = a == 0 ? 0 : 2;  // x upper, x lower, y upper, y lower
      if (data_.automatic[auto_upper + 1] || full_view_) lo = s.lower;
      if (data_.automatic[auto_upper] || full_view_) hi = s.upper;
    }
    *mins[a] = lo;
    *spans[a] = hi - lo;
    if (*spans[a] == 0 || !std::isfinite(*spans[a])) {
      error_ = "DomainErr";
      return false;
    }
    *starts[a] = s.lower;
    *steps[a] = s.spacing;
  }
  return true;
}

std::vector<TickLabel> xyGraph::make_ticks(dspIC*, bool x_axis, int length) const {
  using namespace xy_graph_cpp;
  std::vector<TickLabel> ticks;
  const axisFormat& axis = x_axis ? format_->x_axis : format_->y_axis;
  const double min = x_axis ? x_min_ : y_min_, span = x_axis ? x_span_ : y_span_;
  const bool log = x_axis ? x_log_ : y_log_;
  if (log) {
    const double lo = std::min(min, min + span), hi = std::max(min, min + span);
    const int first = static_cast<int>(std::floor(lo)), last = static_cast<int>(std::ceil(hi));
    const int decades = last - first;
    if (decades <= 0 || decades > 300) return ticks;
    const double p = static_cast<double>(length) / decades;
    for (int k = 0; k <= decades; ++k) {
      const int exponent = span > 0 ? first + k : last - k;
      const double value = std::pow(10.0, exponent);
      ticks.push_back({static_cast<int>(std::floor(k * p + 0.5)), value, tick_label_text(value, 0, true)});
    }
    return ticks;
  }
  const double start = x_axis ? x_start_ : y_start_, step = x_axis ? x_step_ : y_step_;
  const int count = axis.auto_grid ? 0 : axis.grid_count;
  const double from = count == 0 && axis.autoscale ? start : min;
  const double spacing = count > 0 ? span / count : step;
  for (double v : linear_grid_values(min, min + span, from, step, count))
    ticks.push_back({axis_offset(v, min, span, length, false), v, tick_label_text(v, spacing, false)});
  return ticks;
}

void xyGraph::place_axes() {
  using namespace xy_graph_cpp;
  const shpRect& a = plot_area_;
  if (format_->axes_style != 2) {
    crossing_ = {a.left(), a.bottom()};
    return;
  }
  const double x_max = x_min_ + x_span_, y_max = y_min_ + y_span_;
  crossing_.x = zero_inside(x_min_, x_max)
                    ? a.left() + static_cast<int>(std::trunc((a.right() - a.left()) * (-x_min_) / x_span_))
                    : (x_min_ < 0 ? a.right() : a.left());
  crossing_.y = zero_inside(y_min_, y_max)
                    ? a.bottom() - static_cast<int>(std::trunc((a.bottom() - a.top()) * (-y_min_) / y_span_))
                    : (y_min_ < 0 ? a.top() : a.bottom());
}

bool xyGraph::data_to_pixel(double x, double y, shpPoint& out) const {
  if (!laid_out_with_data_ || !to_axis_units(x, x_log_) || !to_axis_units(y, y_log_)) return false;
  out = scale_point(x, y);
  return true;
}

bool xyGraph::pixel_to_data(shpPoint p, double& x, double& y) const {
  if (!laid_out_with_data_) return false;
  const shpRect& a = plot_area_;
  x = axis_value(p.x - a.left(), x_min_, x_log_ ? std::trunc(x_span_) : x_span_, a.right() - a.left(), x_log_);
  y = axis_value(a.bottom() - p.y, y_min_, y_log_ ? std::trunc(y_span_) : y_span_, a.bottom() - a.top(), y_log_);
  if (x_log_ && x_span_ < 0) x = std::pow(10.0, x_min_ - std::fabs(std::trunc(x_span_)) * (p.x - a.left()) / (a.right() - a.left()));
  return true;
}

std::string xyGraph::readout() const {
  if (!cursor_.found()) return {};
  // Each value with the digits its axis's span and pixels can tell apart.
  const auto value = [](double v, double span, int pixels) {
    char text[64];
    std::snprintf(text, sizeof text, crosshair_readout_format(span, pixels).c_str(), v);
    return std::string(text);
  };
  const double x_span = window_.x_upper - window_.x_lower, y_span = window_.y_upper - window_.y_lower;
  return "x = " + value(cursor_.x, x_span, plot_area_.right() - plot_area_.left() + 1) +
         "  y = " + value(cursor_.y, y_span, plot_area_.bottom() - plot_area_.top() + 1);
}

void xyGraph::draw_grid_line(dspGraphicsContext* gc, bool x_axis, int offset, tsPen* pen) {
  const shpRect& a = plot_area_;
  const int G = machine_grid_units().x;
  const int style = format_->axes_style;
  if (x_axis) {
    const int x = a.left() + offset;
    if (pen != nullptr) {
      tsPen* previous = gc->dspSelectPen(pen);
      gc->dspLine(x, a.top(), x, a.bottom());
      gc->dspSelectPen(previous);
      if (style != 2) return;
    }
    if (style == 1) {
      gc->dspLine(x, a.bottom(), x, a.bottom() - G);
      gc->dspLine(x, a.top(), x, a.top() + G);
    } else if (style == 2) {
      gc->dspLine(x, crossing_.y - G / 2, x, crossing_.y + G / 2);
    }
  } else {
    const int y = a.bottom() - offset;
    if (pen != nullptr) {
      tsPen* previous = gc->dspSelectPen(pen);
      gc->dspLine(a.left(), y, a.right(), y);
      gc->dspSelectPen(previous);
      if (style != 2) return;
    }
    if (style == 1) {
      gc->dspLine(a.left(), y, a.left() + G, y);
      gc->dspLine(a.right(), y, a.right() - G, y);
    } else if (style == 2) {
      gc->dspLine(crossing_.x - G / 2, y, crossing_.x + G / 2, y);
    }
  }
}

void xyGraph::draw_axis(dspGraphicsContext* gc, bool x_axis) {
  const axisFormat& axis = x_axis ? format_->x_axis : format_->y_axis;
  const shpRect& a = plot_area_;
  const int length = x_axis ? a.right() - a.left() : a.bottom() - a.top();
  std::unique_ptr<tsPen> grid_pen;
  if (axis.grid_lines) grid_pen.reset(gc->create_pen(PEN_SOLID, 1, tsryRGBcolor(axis.grid_colour)));
  const std::vector<TickLabel> ticks = make_ticks(gc, x_axis, length);
  for (const TickLabel& t : ticks) draw_grid_line(gc, x_axis, t.offset, grid_pen.get());
  const bool log = x_axis ? x_log_ : y_log_;
  const int decades = static_cast<int>(ticks.size()) - 1;
  if (log && decades > 0) {
    const double p = static_cast<double>(length) / decades;
    const int H = gc->CharPixelsHigh();
    // Decades closer than two lines of text get no minor lines; with grid lines asked for, the
    // status line says the graph should be stretched to show them.
    const bool minor_fit = static_cast<int>(p + 0.5) >= 2 * H;
    if (axis.grid_lines && !minor_fit) set_busy_status_message("PlotStretch");
    if (axis.grid_lines && minor_fit) {
      const double span = x_axis ? x_span_ : y_span_;
      for (int k = 0; k < decades; ++k)
        for (int m = 2; m <= 9; ++m) {
          const double step = span > 0 ? std::log10(m) : std::log10(11 - m);
          draw_grid_line(gc, x_axis, static_cast<int>(std::floor(k * p + p * step + 0.5)), grid_pen.get());
        }
    }
  }
}

void xyGraph::draw_numbers(dspGraphicsContext* gc, bool x_axis) {
  if (format_->axes_style == 0) return;
  FontStyleScope fonts(gc);
  fonts.use(FONT_CONSTANTS);
  const int W = gc->CharPixelsWide(), A = gc->CharPixelsAscent();
  const bool crossed = format_->axes_style == 2;
  const double crossing_value = format_->y_axis.log_scale ? 1 : 0;
  for (const TickLabel& t : x_axis ? x_ticks_ : y_ticks_) {
    int w = 0;
    measure_tick_label(gc, t.text.c_str(), &w, nullptr);
    const bool at_crossing = crossed && t.value == crossing_value;
    if (x_axis) {
      const int x = plot_area_.left() + t.offset + W / 2 - w / 2 + (at_crossing ? 3 : 0);
      draw_tick_label(gc, crossing_.y + x_number_height_, x, t.text.c_str(), false);
    } else {
      if (at_crossing) continue;
      draw_tick_label(gc, plot_area_.bottom() - t.offset + A / 2, crossing_.x - w - W, t.text.c_str(), false);
    }
  }
}

void xyGraph::draw_markers(dspGraphicsContext* gc) {
  using namespace xy_graph_cpp;
  std::unique_ptr<tsPen> pen(gc->create_pen(PEN_DOT, 0, tsryRGBcolor(255, 0, 0)));
  tsPen* previous = pen ? gc->dspSelectPen(pen.get()) : nullptr;
  const shpRect& a = plot_area_;
  struct Marker {
    bool x_axis;
    int column;
  };
  for (const Marker m : {Marker{true, INFO_X_MARKER1}, Marker{true, INFO_X_MARKER2}, Marker{false, INFO_Y_MARKER1},
                         Marker{false, INFO_Y_MARKER2}}) {
    const axisFormat& axis = m.x_axis ? format_->x_axis : format_->y_axis;
    if (!axis.show_markers) continue;
    double v = info_at(data_.info, m.column);
    if (v == kInfoUnset) continue;
    const bool log = m.x_axis ? x_log_ : y_log_;
    if (log) v = v > 0 ? std::log10(v) : -1e308;
    const double min = m.x_axis ? x_min_ : y_min_, span = m.x_axis ? x_span_ : y_span_;
    if (!(std::min(min, min + span) <= v && v <= std::max(min, min + span))) {
      set_busy_status_message("MarkerOutOfPlotBounds");
      continue;
    }
    if (m.x_axis) {
      const int x = a.left() + static_cast<int>(std::trunc((v - min) / span * (a.right() - a.left())));
      gc->dspLine(x, a.bottom(), x, a.top());
    } else {
      const int y = a.bottom() - static_cast<int>(std::trunc((v - min) / span * (a.bottom() - a.top())));
      gc->dspLine(a.left(), y, a.right(), y);
    }
  }
  if (pen) gc->dspSelectPen(previous);
}

void xyGraph::draw_labels(dspGraphicsContext* gc) {
  if (x_label_text_) x_label_text_->show(gc);
  if (y_label_text_) y_label_text_->show(gc);
}

void xyGraph::draw_frame(dspGraphicsContext* gc) {
  const shpRect& a = plot_area_;
  const int out = gc->CurrentPenWeight() > 1 ? 1 : 0;
  const shpPoint frame[5] = {{a.left() - out, a.top()}, {a.right(), a.top()}, {a.right(), a.bottom()},
                             {a.left(), a.bottom()}, {a.left() - out, a.top()}};
  gc->dspPolyline(frame, 5);
}

void xyGraph::show(dspGraphicsContext* gc) {
  if (needs_layout_) pack(gc);
  std::unique_ptr<tsPen> pen(gc->create_pen(PEN_SOLID, 1, tsryRGBcolor(0, 0, 0)));
  tsPen* previous = pen ? gc->dspSelectPen(pen.get()) : nullptr;
  if (laid_out_with_data_) {
    draw_axis(gc, true);
    draw_axis(gc, false);
    if (format_->axes_style == 2) {
      gc->dspLine(plot_area_.left(), crossing_.y, plot_area_.right(), crossing_.y);
      gc->dspLine(crossing_.x, plot_area_.top(), crossing_.x, plot_area_.bottom());
    }
    if (format_->x_axis.numbered) draw_numbers(gc, true);
    if (format_->y_axis.numbered) draw_numbers(gc, false);
    if (format_->axes_style == 1) draw_frame(gc);
    draw_traces(gc);
    draw_markers(gc);
  } else {
    draw_frame(gc);
  }
  if (!format_->hide_legend) draw_legend(gc);
  draw_argument_samples(gc);
  draw_title(gc);
  draw_labels(gc);
  if (laid_out_with_data_ && cursor_.found()) {
    gc->xor_draw_line(cursor_.pixel.x, plot_area_.top(), cursor_.pixel.x, plot_area_.bottom());
    gc->xor_draw_line(plot_area_.left(), cursor_.pixel.y, plot_area_.right(), cursor_.pixel.y);
  }
  if (laid_out_with_data_ && overlay_.rect.width() > 0 && overlay_.rect.height() > 0) gc->xor_draw_rect(overlay_.rect);
  if (pen) gc->dspSelectPen(previous);
}
