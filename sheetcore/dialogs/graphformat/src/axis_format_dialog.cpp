#include "graphformat/axis_format_dialog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/message_texts.h"

namespace axis_format_dialog {

// Kinds whose grid count 0 means the automatic grid and whose limits the dialog never reads.
bool is_2d_axis_kind(int32_t kind) { return kind == 1 || kind == 2 || kind == 7 || kind == 8; }

std::optional<long> unsigned_number(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  if (*begin < '0' || *begin > '9') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

void read_limit(const std::string& text, double& limit) {
  const std::string cut = text.substr(0, 31);
  char* end = nullptr;
  const long double value = std::strtold(cut.c_str(), &end);
  if (end != cut.c_str()) limit = static_cast<double>(value);
}

}  // namespace axis_format_dialog

const char* bad_grid_count_key(int32_t axis_kind) {
  switch (axis_kind) {
    case 1: case 3: case 5: case 9: return "BadXgridNo";
    case 2: case 4: case 6: case 10: return "BadYgridNo";
    case 7: return "BadRgridNo";
    case 8: return "BadAgridNo";
    case 11: return "BadZgridNo";
    case 12: return "BadCgridNo";
    default: return nullptr;
  }
}

AxisFormatLayout axis_format_layout(int32_t axis_kind) {
  AxisFormatLayout layout;
  if (axis_kind == 8) layout = {false, false, false, false};
  if (axis_kind == 7) layout.autoscale = layout.limits = false;
  if (axis_kind == 1 || axis_kind == 2) layout.limits = false;
  if (axis_kind == 0) layout.limits = false;
  return layout;
}

int read_axis_format_controls(const AxisFormatControls& controls, const AxisFormatLayout& layout,
                              axisData& axis, int32_t default_count) {
  axisFormat& format = axis.format;
  format.log_scale = layout.log_scale && controls.log_scale ? 1 : 0;
  format.grid_lines = controls.grid_lines ? 1 : 0;
  format.numbered = controls.numbered ? 1 : 0;
  format.autoscale = controls.autoscale ? 1 : 0;
  format.show_markers = layout.show_markers && controls.show_markers ? 1 : 0;
  format.limit_edited = 0;
  format.auto_grid = controls.auto_grid ? 1 : 0;
  if (controls.auto_grid) {
    format.grid_count = axis_format_dialog::is_2d_axis_kind(axis.axis_kind) ? 0 : default_count;
  } else {
    const std::optional<long> count = axis_format_dialog::unsigned_number(controls.grid_count);
    if (!count || *count < 2 || *count > 99) {
      format.grid_count = default_count;
      return 1;
    }
    format.grid_count = static_cast<int32_t>(*count);
  }
  if (format.autoscale != 0) return 0;
  if (axis.axis_kind == 0 || axis_format_dialog::is_2d_axis_kind(axis.axis_kind)) return 0;
  axis_format_dialog::read_limit(controls.lower, axis.range.lower);
  axis_format_dialog::read_limit(controls.upper, axis.range.upper);
  return 0;
}

AxisFormatDialogModel::AxisFormatDialogModel(AxisFormatHost& host)
    : host_(host),
      name_(host.axis_name()),
      data_(host.axis_data()),
      layout_(axis_format_layout(data_.axis_kind)),
      default_count_(host.default_grid_count() - 1) {
  const axisFormat& format = data_.format;
  controls.grid_lines = format.grid_lines != 0;
  controls.numbered = format.numbered != 0;
  controls.auto_grid = format.auto_grid != 0;
  int32_t count = format.grid_count;
  if (count == 0) {
    controls.auto_grid = true;
    count = default_count_;
  } else if (axis_format_dialog::is_2d_axis_kind(data_.axis_kind)) {
    controls.auto_grid = false;
  }
  controls.grid_count = std::to_string(count);
  if (layout_.log_scale) controls.log_scale = format.log_scale != 0;
  if (layout_.autoscale) controls.autoscale = format.autoscale != 0;
  if (layout_.show_markers) controls.show_markers = format.show_markers != 0;
  if (layout_.limits) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", data_.range.lower);
    controls.lower = text;
    std::snprintf(text, sizeof text, "%g", data_.range.upper);
    controls.upper = text;
  }
  if (controls.log_scale) set_log_scale(true);
}

void AxisFormatDialogModel::set_log_scale(bool on) {
  controls.log_scale = on;
  controls.auto_grid = true;
  controls.grid_count = std::to_string(default_count_);
}

void AxisFormatDialogModel::set_auto_grid(bool on) {
  controls.auto_grid = on;
  if (on) controls.grid_count = std::to_string(default_count_);
}

std::optional<AxisFormatError> AxisFormatDialogModel::ok() {
  axisData edited = data_;
  if (read_axis_format_controls(controls, layout_, edited, default_count_) != 0) {
    const char* key = bad_grid_count_key(edited.axis_kind);
    return AxisFormatError{AxisFormatField::GridCount, key != nullptr ? Msg(key) : ""};
  }
  if (layout_.limits && !controls.autoscale && !(edited.range.lower < edited.range.upper))
    return AxisFormatError{AxisFormatField::Lower, Msg("MaxVal")};
  data_ = edited;
  host_.set_axis_data(data_);
  return std::nullopt;
}
