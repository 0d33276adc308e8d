// The X-Y graph: a rectangular plot area with an x and a y axis (linear or logarithmic, boxed
// or crossed), grid lines, tick numbers, marker lines, axis labels, the traces and a legend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sheetgraph/graph2d.h"

class tsPen;

// One tick number of an axis: its pixel along the axis (from the axis's start) and its text.
struct TickLabel {
  int offset = 0;
  double value = 0;
  std::string text;
};

class xyGraph : public grfGraph2D {
 public:
  explicit xyGraph(d2_graph_format& format) : grfGraph2D(format) {}

  bool is_polar() const override { return false; }
  shpRect pack(dspIC* ic) override;
  void show(dspGraphicsContext* gc) override;
  bool data_to_pixel(double x, double y, shpPoint& out) const override;
  bool pixel_to_data(shpPoint p, double& x, double& y) const override;
  std::string readout() const override;

  // The tick numbers of the last layout (x axis along the width from the left, y axis along
  // the height from the bottom); none for an axis that is not numbered.
  const std::vector<TickLabel>& x_ticks() const { return x_ticks_; }
  const std::vector<TickLabel>& y_ticks() const { return y_ticks_; }
  double x_tick_step() const { return x_step_; }
  double y_tick_step() const { return y_step_; }
  // Where the axes cross: the vertical axis's x and the horizontal axis's y.
  shpPoint crossing() const { return crossing_; }
  // The axis label texts of the last layout (null for an axis without a shown label).
  const axisLabel* x_label_text() const { return x_label_text_.get(); }
  const axisLabel* y_label_text() const { return y_label_text_.get(); }

 private:
  bool layout_data(dspIC* ic);
  void place_parts(dspIC* ic);
  bool compute_axis_scales();
  void place_axes();
  std::vector<TickLabel> make_ticks(dspIC* ic, bool x_axis, int length) const;
  void draw_axis(dspGraphicsContext* gc, bool x_axis);
  void draw_grid_line(dspGraphicsContext* gc, bool x_axis, int offset, tsPen* pen);
  void draw_numbers(dspGraphicsContext* gc, bool x_axis);
  void draw_markers(dspGraphicsContext* gc);
  void draw_labels(dspGraphicsContext* gc);
  void draw_frame(dspGraphicsContext* gc);

  double x_start_ = 1e307, x_step_ = 0, y_start_ = 1e307, y_step_ = 0;
  std::vector<TickLabel> x_ticks_, y_ticks_;
  shpPoint crossing_;
  int x_number_height_ = 0;
  int x_label_top_ = 0;
  shpRect box_;
  std::unique_ptr<axisLabel> x_label_text_, y_label_text_;
};
