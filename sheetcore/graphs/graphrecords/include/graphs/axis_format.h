// One axis of a 2-D graph: its format (flags, grid, label, grid colour), its range and both
// together with the axis kind, as the older axis objects and the axis dialog keep them.
#pragma once

#include <cstdint>

#include "sheetcore/archive.h"

inline constexpr int kGraphTextSize = 41;  // 40 characters and the terminator

class axisFormat : public tsObject {
  TS_DECLARE_SERIAL(axisFormat)

 public:
  axisFormat() = default;
  axisFormat(const axisFormat& other) : tsObject() { assign(other); }
  axisFormat& operator=(const axisFormat& other) {
    assign(other);
    return *this;
  }

  // All integer fields, the label as text and the colour.
  bool operator==(const axisFormat& other) const;
  bool operator!=(const axisFormat& other) const { return !(*this == other); }
  // Copies nothing when the two are equal; otherwise every field, the label's 41 bytes too.
  void assign(const axisFormat& other);
  // The label up to its terminator (at most 40 characters are kept).
  void set_label(const char* text);

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  int32_t log_scale = 0;
  int32_t grid_lines = 0;
  int32_t numbered = 1;
  int32_t autoscale = 1;
  int32_t show_markers = 0;
  int32_t limit_edited = 0;
  int32_t auto_grid = 1;
  int32_t grid_count = 0;
  int32_t show_label = 1;
  char label[kGraphTextSize] = {};
  int32_t axis_option = 1;
  uint32_t grid_colour = 0x0000FF00;  // COLORREF: red in the low byte
};
TS_SERIAL_READ_OPERATORS(axisFormat)

class axisRange : public tsObject {
  TS_DECLARE_SERIAL(axisRange)

 public:
  bool operator==(const axisRange& o) const { return lower == o.lower && upper == o.upper; }
  void read(tsArchive&, uint16_t) override {}
  void write(tsArchive&, uint16_t) const override {}

  double lower = -1.0;
  double upper = 1.0;
};
TS_SERIAL_READ_OPERATORS(axisRange)

class axisData : public tsObject {
  TS_DECLARE_SERIAL(axisData)

 public:
  bool operator==(const axisData& o) const {
    return format == o.format && range == o.range && axis_kind == o.axis_kind;
  }
  void read(tsArchive&, uint16_t) override {}
  void write(tsArchive&, uint16_t) const override {}

  axisFormat format;
  axisRange range;
  int32_t axis_kind = 0;
};
TS_SERIAL_READ_OPERATORS(axisData)

// Reads a bounded text of at most 41 stored characters into a 41-byte field: a text of 41
// characters keeps its first 40, so the field always ends in a terminator.
void read_graph_text(tsArchive& ar, char (&field)[kGraphTextSize]);
// Copies a text into a 41-byte field, at most 40 characters, terminated.
void copy_graph_text(char (&field)[kGraphTextSize], const char* text);
