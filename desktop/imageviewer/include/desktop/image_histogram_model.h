// The image viewer's histogram window as a model: the histogram of the picture's levels, the two
// markers of the grey window that the user drags, and what the window draws. The dialog around
// it sends the window to the viewer continuously while dragging or on Apply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desk {

// Counts per level, as the viewer hands them over (kind 1: plain counts).
struct HistogramRecord {
  int32_t bins = 0;
  int32_t kind = 1;
  int32_t elements = 0;
  const uint32_t* counts = nullptr;
};

struct HistRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// What the histogram window draws in a client area of r x b pixels.
struct HistogramPicture {
  bool drawn = false;  // false: a blank white area
  std::vector<HistRect> bars;
  std::string low_label, high_label;
  int low_marker_x = 0, high_marker_x = 0;
  int marker_top = 0, marker_height = 0;
  std::vector<std::pair<int, int>> ramp;  // the transfer ramp's polyline
};

class ImageHistogramModel {
 public:
  ImageHistogramModel(const HistogramRecord* record, double range_min, double range_max, double low, double high);

  // Lays the histogram out in a client area of width r and height b; sets the level mapping and
  // clamps the window into the range.
  HistogramPicture layout(int r, int b);
  int x_of(double level) const;

  // Dragging a marker with the left button: true when the window changed (the parent is told).
  void press(int x);
  bool move(int x);
  bool release(int x);

  double low() const { return low_; }
  double high() const { return high_; }
  int drag_mode() const { return drag_mode_; }

 private:
  const HistogramRecord* record_;
  double range_min_ = 0.0, range_max_ = 255.0;
  double low_, high_;
  uint8_t first_level_, last_level_;
  int drag_mode_ = 0, last_x_ = 0, margin_ = 0;
  double scale_ = 1.0;
};

// The histogram dialog: apply continuously (on by default) or on Apply.
class ImageHistogramDialogModel {
 public:
  ImageHistogramDialogModel(const HistogramRecord* record, double low, double high)
      : histogram_(record, 0.0, 255.0, low, high) {}
  ImageHistogramModel& histogram() { return histogram_; }
  bool apply_continuously() const { return continuously_; }
  void set_apply_continuously(bool on) { continuously_ = on; }
  bool apply_enabled() const { return !continuously_; }
  // The window to send after a marker moved: only when applying continuously.
  std::optional<std::pair<double, double>> on_marker_moved() const;
  std::pair<double, double> apply() const { return {histogram_.low(), histogram_.high()}; }

 private:
  ImageHistogramModel histogram_;
  bool continuously_ = true;
};

}  // namespace desk
