// The data records of an old 3-D plot node: a trace of points, a gridded surface and bars,
// and the list that holds them with its find-or-add by record type.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphs/graph_data.h"

class xyzTraceData : public graphData {
  TS_DECLARE_SERIAL(xyzTraceData)

 public:
  xyzTraceData() : graphData(XYZ_TRACE_DATA) {}
  // Each value travels in four bits, with the read and write rules of its range.
  void read_data(tsArchive& ar) override;
  void write_data(tsArchive& ar) const override;

  int32_t symbol = 5;  // 0 none, 1 x, 2 plus, 3 box, 4 diamond, 5 dot
  int32_t point_colour = 4;
  int32_t point_size = 3;
  int32_t kept = 0;
  int32_t line_colour = 4;
  int32_t line_width = 1;
  int32_t connect = 0;  // 0 none, 1 by x, 2 by y, 3 by z, 4 by row
};
TS_SERIAL_READ_OPERATORS(xyzTraceData)

class gridderData : public graphData {
  TS_DECLARE_SERIAL(gridderData)

 public:
  gridderData() : graphData(GRIDDER_DATA) {}
  void read_data(tsArchive& ar) override;
  void write_data(tsArchive& ar) const override;

  int32_t rows = 21;
  int32_t columns = 21;
  int32_t unused = 0;       // memory only
  char area[44] = {};       // memory only
  int32_t mode = 0;         // 0, 1 or 2 in the archive form
  int32_t option = 1;       // kept in the text line only
  double parameter1 = 1.5;
  double parameter2 = 7.0;
  int32_t method = 5;
};
TS_SERIAL_READ_OPERATORS(gridderData)

class barData : public graphData {
  TS_DECLARE_SERIAL(barData)

 public:
  barData() : graphData(BAR_DATA) {}
  void read_data(tsArchive& ar) override;
  void write_data(tsArchive& ar) const override;

  int32_t layout = 1;     // 1 matrix, 2 stacked, 3 side by side
  int32_t colour_by = 2;  // 0 none, 1 x, 2 y, 3 z
  double spacing = 0.1;
};
TS_SERIAL_READ_OPERATORS(barData)

class threeDgraphData : public graphData {
  TS_DECLARE_SERIAL(threeDgraphData)

 public:
  // Most records a stored list may hold; a larger or negative count is refused.
  static constexpr int32_t kMaxRecords = 1024;

  threeDgraphData() = default;
  // The list of a new surface node: a gridded surface, a trace and bars, in that order.
  static std::unique_ptr<threeDgraphData> with_default_records();

  // The first record of type 1, 2 or 3, appended with its defaults when there is none.
  graphData* find_or_add(uint32_t record_type) override;
  std::vector<std::unique_ptr<graphData>>* data_records() override { return &records; }
  int32_t count() const { return static_cast<int32_t>(records.size()); }

  // i32 count and one reference per record (a slot may be empty). Reading takes only trace,
  // gridded-surface and bar records.
  void read_data(tsArchive& ar) override;
  void write_data(tsArchive& ar) const override;

  std::vector<std::unique_ptr<graphData>> records;
};
TS_SERIAL_READ_OPERATORS(threeDgraphData)

// A new default data record of type 1, 2 or 3; null for another type.
std::unique_ptr<graphData> new_plot_data_record(uint32_t record_type);

// The code of tsSerialException for a data list that cannot be made.
inline constexpr int32_t kPlotDataListFailure = 9;
