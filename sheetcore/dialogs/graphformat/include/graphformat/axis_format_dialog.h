// The axis format dialog: one axis's flags, grid count and limits, taken from the selected
// axis, checked on OK (grid count 2..99, lower limit below the upper) and handed back to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graphs/axis_format.h"

// The selected axis of a graph, as the dialog reads and writes it.
class AxisFormatHost {
 public:
  virtual ~AxisFormatHost() = default;
  virtual std::string axis_name() const = 0;
  virtual axisData axis_data() const = 0;
  // The count the axis reports as its default number of grids.
  virtual int32_t default_grid_count() const = 0;
  // Gives the axis its new settings and redraws the graph.
  virtual void set_axis_data(const axisData& data) = 0;
};

// The message key of an invalid grid count for an axis kind; null outside kinds 1 to 12.
const char* bad_grid_count_key(int32_t axis_kind);

// The dialog's controls: six check boxes, the grid count and the two limits as typed.
struct AxisFormatControls {
  bool log_scale = false;     // 2260
  bool grid_lines = false;    // 2261
  bool numbered = false;      // 2262
  bool autoscale = false;     // 2263
  bool show_markers = false;  // 2264
  bool auto_grid = false;     // 2265
  std::string grid_count;     // 2266
  std::string lower;          // 2231
  std::string upper;          // 2233
};

// Which controls the axis kind shows.
struct AxisFormatLayout {
  bool log_scale = true;
  bool show_markers = true;
  bool autoscale = true;
  bool limits = true;
};
AxisFormatLayout axis_format_layout(int32_t axis_kind);

// Reads the controls into the axis record: 0 taken, 1 when the grid count is refused (not a
// number, below 2 or above 99; the record then gets `default_count`). Absent log and marker
// boxes give 0. The limits are read only without autoscale and for kinds other than 0, 1, 2,
// 7 and 8; a limit that is not a number keeps its value.
int read_axis_format_controls(const AxisFormatControls& controls, const AxisFormatLayout& layout,
                              axisData& axis, int32_t default_count);

// Which control an error leaves the focus on.
enum class AxisFormatField { GridCount, Lower };

struct AxisFormatError {
  AxisFormatField field;
  std::string message;
};

class AxisFormatDialogModel {
 public:
  explicit AxisFormatDialogModel(AxisFormatHost& host);

  const std::string& axis_name() const { return name_; }
  const AxisFormatLayout& layout() const { return layout_; }
  // The default count shown with the automatic grid (the axis's count less one).
  int32_t default_count() const { return default_count_; }

  // The commands of the log, autoscale and automatic-grid boxes.
  void set_log_scale(bool on);
  void set_autoscale(bool on) { controls.autoscale = on; }
  void set_auto_grid(bool on);

  bool auto_grid_enabled() const { return !(layout_.log_scale && controls.log_scale); }
  bool grid_count_enabled() const { return !controls.auto_grid; }
  bool limits_enabled() const { return layout_.limits && !controls.autoscale; }

  // OK: the error that keeps the dialog open, or none when the axis took the settings.
  std::optional<AxisFormatError> ok();

  AxisFormatControls controls;

 private:
  AxisFormatHost& host_;
  std::string name_;
  axisData data_;
  AxisFormatLayout layout_;
  int32_t default_count_;
};
