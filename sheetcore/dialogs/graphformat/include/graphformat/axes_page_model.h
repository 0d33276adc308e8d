// The axes page of the 2-D plot format sheet: the exchanged values (loaded from and stored to
// the scratch format), the commands of its check boxes and which controls they enable.
#pragma once

#include <cstdint>
#include <string>

#include "graphs/axes_page.h"

struct AxesPageEnabled {
  bool x_count = true;
  bool x_auto_grid = true;
  bool y_count = true;
  bool y_auto_grid = true;
  bool equal_scales = true;  // X-Y pages only
  bool grid_colour = true;
};

class AxesPageModel {
 public:
  explicit AxesPageModel(bool polar);

  bool polar() const { return values.polar(); }
  int32_t x_default_count() const { return polar() ? 4 : 2; }
  int32_t y_default_count() const { return polar() ? 12 : 2; }

  void load() { values.load_axis_settings(); }
  // Stores into the scratch format; false with `message` when a grid count is outside 2..99.
  bool store(std::string* message) const;
  // The message of a count outside 2..99 (the axis's invalid-grid key), or empty.
  std::string validate() const;

  // The check boxes' commands, with what they do to the other values.
  void set_x_auto_grid(bool on);
  void set_y_auto_grid(bool on);
  void set_x_log(bool on);
  void set_y_log(bool on);  // X-Y pages only

  AxesPageEnabled enabled() const;

  C2DAxes values;
};
