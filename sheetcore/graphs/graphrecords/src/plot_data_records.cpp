#include "graphs/plot_data_records.h"

#include <new>

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED(threeDgraphData, graphData, 0);
TS_IMPLEMENT_CATALOGUED(xyzTraceData, graphData, 0);
TS_IMPLEMENT_CATALOGUED(gridderData, graphData, 0);
TS_IMPLEMENT_CATALOGUED(barData, graphData, 0);

namespace {

uint32_t nibble(uint32_t packed, int index) { return packed >> (4 * index) & 0xF; }

// A value written as itself inside [low, high], else as 0.
uint32_t within(int32_t v, int32_t low, int32_t high) {
  return v >= low && v <= high ? static_cast<uint32_t>(v) : 0u;
}

}  // namespace

std::unique_ptr<graphData> new_plot_data_record(uint32_t record_type) {
  switch (record_type) {
    case XYZ_TRACE_DATA: return std::make_unique<xyzTraceData>();
    case GRIDDER_DATA: return std::make_unique<gridderData>();
    case BAR_DATA: return std::make_unique<barData>();
    default: return nullptr;
  }
}

// ---- the trace of points

void xyzTraceData::write_data(tsArchive& ar) const {
  write_base_part(ar);
  const uint32_t packed = (static_cast<uint32_t>(symbol) & 0xF) | within(point_colour, 1, 14) << 4 |
                          (static_cast<uint32_t>(point_size) & 0xF) << 8 | within(kept, 1, 10) << 12 |
                          within(line_colour, 1, 14) << 16 |
                          (static_cast<uint32_t>(line_width) & 0xF) << 20 | within(connect, 1, 4) << 24;
  ar << packed;
}

void xyzTraceData::read_data(tsArchive& ar) {
  read_base_part(ar);
  type = XYZ_TRACE_DATA;
  uint32_t packed = 0;
  ar >> packed;
  const auto colour = [](uint32_t v) { return static_cast<int32_t>(v == 15 ? 0 : v); };
  symbol = static_cast<int32_t>(nibble(packed, 0));
  point_colour = colour(nibble(packed, 1));
  point_size = static_cast<int32_t>(nibble(packed, 2));
  kept = static_cast<int32_t>(nibble(packed, 3) <= 10 ? nibble(packed, 3) : 1);
  line_colour = colour(nibble(packed, 4));
  line_width = static_cast<int32_t>(nibble(packed, 5));
  if (nibble(packed, 6) <= 4) connect = static_cast<int32_t>(nibble(packed, 6));
}

// ---- the gridded surface

void gridderData::write_data(tsArchive& ar) const {
  write_base_part(ar);
  ar << rows << columns << static_cast<char>(within(mode, 1, 2)) << parameter1 << parameter2;
}

void gridderData::read_data(tsArchive& ar) {
  read_base_part(ar);
  type = GRIDDER_DATA;
  char stored_mode = 0;
  ar >> rows >> columns >> stored_mode >> parameter1 >> parameter2;
  if (stored_mode >= 0 && stored_mode <= 2) mode = stored_mode;
}

// ---- bars

namespace {
// A value outside its range is written as 15, which the reader passes over.
uint32_t bar_nibble(int32_t v, int32_t high) { return v >= 0 && v <= high ? static_cast<uint32_t>(v) : 0xFu; }
}  // namespace

void barData::write_data(tsArchive& ar) const {
  write_base_part(ar);
  ar << static_cast<uint8_t>(bar_nibble(layout, 3) | bar_nibble(colour_by, 4) << 4) << spacing;
}

void barData::read_data(tsArchive& ar) {
  read_base_part(ar);
  type = BAR_DATA;
  uint8_t styles = 0;
  ar >> styles >> spacing;
  if ((styles & 0xF) <= 3) layout = styles & 0xF;
  if ((styles >> 4) <= 4) colour_by = styles >> 4;
}

// ---- the list

std::unique_ptr<threeDgraphData> threeDgraphData::with_default_records() {
  auto list = std::make_unique<threeDgraphData>();
  for (uint32_t t : {GRIDDER_DATA, XYZ_TRACE_DATA, BAR_DATA}) list->records.push_back(new_plot_data_record(t));
  return list;
}

graphData* threeDgraphData::find_or_add(uint32_t record_type) {
  for (const auto& r : records)
    if (r != nullptr && r->type == record_type) return r.get();
  std::unique_ptr<graphData> added = new_plot_data_record(record_type);
  if (added == nullptr) return nullptr;
  records.push_back(std::move(added));
  return records.back().get();
}

void threeDgraphData::write_data(tsArchive& ar) const {
  ar << count();
  for (const auto& r : records) ar << static_cast<const tsObject*>(r.get());
}

void threeDgraphData::read_data(tsArchive& ar) {
  int32_t n = 0;
  ar >> n;
  if (n < 0 || n > kMaxRecords) throw tsSerialException(kPlotDataListFailure);
  std::vector<std::unique_ptr<graphData>> read;
  for (int32_t k = 0; k < n; ++k) {
    std::unique_ptr<graphData> r = read_owned_graph_record(ar, &graphData::tsclassgraphData);
    const bool data_record = r == nullptr || r->IsKindOf(&xyzTraceData::tsclassxyzTraceData) ||
                             r->IsKindOf(&gridderData::tsclassgridderData) ||
                             r->IsKindOf(&barData::tsclassbarData);
    if (!data_record) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
    read.push_back(std::move(r));
  }
  records = std::move(read);
}
