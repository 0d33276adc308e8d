// The polar graph: traces r(angle) inside a circle, with angular spokes, radial circles and
// their numbers, radial markers and a legend.
#pragma once

#include <string>

#include "sheetgraph/graph2d.h"

// A pixel seen from the plot centre: its distance in pixels (at most the plot circle's
// radius), whether it lay outside the plot circle, the point (moved onto the rim when it lay
// outside), the rim point in its direction and its angle in degrees (counterclockwise from the
// right, 0 to below 360).
struct PolarCursor {
  shpPoint point;
  shpPoint rim;
  int distance = 0;
  bool outside = false;
  double angle = 0;
};

class polarGraph : public grfGraph2D {
 public:
  explicit polarGraph(d2_graph_format& format) : grfGraph2D(format) {}

  bool is_polar() const override { return true; }
  shpRect pack(dspIC* ic) override;
  void show(dspGraphicsContext* gc) override;
  // (angle in radians, radius) to its pixel.
  bool data_to_pixel(double angle, double radius, shpPoint& out) const override;
  // A pixel to x and y of the plane (radial units from the centre).
  bool pixel_to_data(shpPoint p, double& x, double& y) const override;
  std::string readout() const override;
  // Zoom sets only the upper radial limit: the radius at the rectangle's corner farthest
  // from the centre.
  bool zoom_to_rect(const shpRect& pixels, PlotLimitEditor* editor = nullptr) override;

  // Zooms to an upper radial limit (written into the upper radial placeholder); false
  // without a layout with data or for a radius that is not above 0.
  bool zoom_to_radius(double radius, PlotLimitEditor* editor = nullptr);
  // Full view: the upper radial limit becomes automatic again.
  void zoom_full_view(PlotLimitEditor* editor = nullptr) override;

  // The polar view of a pixel, for the zoom circle and the cross-hair.
  PolarCursor cursor_to_polar(shpPoint p) const;
  // A distance from the centre in pixels as a radial value (in decades on a logarithmic axis,
  // the value itself).
  double pixels_to_radius(int pixels) const;

  double radial_min() const { return r_min_; }
  double radial_max() const { return r_max_; }
  // The values of the radial circles drawn (in radial units, decades on a log axis).
  const std::vector<double>& radial_ticks() const { return r_ticks_; }

 private:
  bool compute_radial_range();
  void draw_axes(dspGraphicsContext* gc);
  void draw_minor_log_circles(dspGraphicsContext* gc, shpPoint centre, int radius);
  shpPoint centre() const;

  double r_min_ = 1e307, r_max_ = -1e307, r_span_ = 0;
  std::vector<double> r_ticks_;
  shpRect box_;
};
