#include "spreadsheet/excel_state.h"

#include <cstdio>
#include <cstring>

#include "compbase/byte_record.h"
#include "compbase/prop_exchange.h"
#include "spreadsheet/bridge_protocol.h"
#include "spreadsheet/excel_ids.h"

namespace spreadsheet {
namespace {

constexpr size_t kArchiveSlots = 8;
constexpr uint32_t kMaxListEntries = 1u << 16;

using compbase::put_u32;

using compbase::put_text;

bool read_list(compbase::ByteRecordReader& reader, std::vector<std::string>& out) {
  uint32_t n = 0;
  if (!reader.u32(n) || n > kMaxListEntries) return false;
  std::vector<std::string> list(n);
  for (auto& s : list)
    if (!reader.text(s)) return false;
  out = std::move(list);
  return true;
}

std::string slot_text(const char* pattern, size_t slot) {
  char buffer[32];
  const int n = static_cast<int>(slot + 1);
  std::snprintf(buffer, sizeof buffer, pattern, n, n);
  return buffer;
}

}  // namespace

std::string encode_string_list(const std::vector<std::string>& list) {
  std::string out;
  put_u32(out, static_cast<uint32_t>(list.size()));
  for (const auto& s : list) put_text(out, s);
  return out;
}

bool decode_string_list(std::string_view bytes, std::vector<std::string>& out) {
  compbase::ByteRecordReader reader(bytes);
  std::vector<std::string> list;
  if (!read_list(reader, list) || !reader.done()) return false;
  out = std::move(list);
  return true;
}

void exchange_excel_properties(CPropExchange& px, ExcelState& state) {
  int32_t format = kExcelFormatWord;
  px.PX_Long("Version", format);  // the value read is not used
  px.PX_Bool("UseActiveWks", state.use_active_wks);
  px.PX_String("Worksheet", state.worksheet);
  px.PX_Bool("Linked", state.linked);
  px.PX_String("FileName", state.file_name);
  int32_t count = static_cast<int32_t>(state.data_sizes.size());
  px.PX_Long("DataSizes", count);
  if (!px.IsLoading()) {
    for (auto [columns, rows] : state.data_sizes) {
      px.PX_Long("DataSizeX", columns);
      px.PX_Long("DataSizeY", rows);
    }
  } else if (count > 0) {
    // The pairs stand in order under repeated names.
    std::vector<int32_t> xs, ys;
    for (const auto& [name, value] : px.properties()) {
      int32_t v = 0;
      if (name != "DataSizeX" && name != "DataSizeY") continue;
      if (!parse_small_int(value, v)) continue;
      (name == "DataSizeX" ? xs : ys).push_back(v);
    }
    if (xs.size() == ys.size() && xs.size() == static_cast<size_t>(count)) {
      state.data_sizes.clear();
      for (size_t i = 0; i < xs.size(); ++i) state.data_sizes.emplace_back(xs[i], ys[i]);
    }
  }
  std::string inputs = encode_string_list(state.input_cells);
  std::string outputs = encode_string_list(state.output_cells);
  px.PX_String("InputCells", inputs);
  px.PX_String("OutputCells", outputs);
  if (px.IsLoading()) {
    decode_string_list(inputs, state.input_cells);
    decode_string_list(outputs, state.output_cells);
  }
}

std::vector<uint8_t> write_excel_archive1(const ExcelState& state) {
  std::string out;
  put_u32(out, static_cast<uint32_t>(kExcelFormatWord));
  put_u32(out, state.use_active_wks ? 1 : 0);
  put_text(out, state.worksheet);
  put_u32(out, state.linked ? 1 : 0);
  put_text(out, state.file_name);
  put_u32(out, kArchiveSlots);
  for (size_t i = 0; i < kArchiveSlots; ++i) {
    const DataSize size = i < state.data_sizes.size() ? state.data_sizes[i] : kNoDataSize;
    put_u32(out, static_cast<uint32_t>(size.first));
    put_u32(out, static_cast<uint32_t>(size.second));
  }
  put_u32(out, kArchiveSlots);
  for (size_t i = 0; i < kArchiveSlots; ++i)
    put_text(out, i < state.input_cells.size() ? state.input_cells[i] : slot_text("A%d", i));
  put_u32(out, kArchiveSlots);
  for (size_t i = 0; i < kArchiveSlots; ++i)
    put_text(out, i < state.output_cells.size() ? state.output_cells[i] : slot_text("A%d:A%d", i));
  return {out.begin(), out.end()};
}

bool read_excel_archive1(std::span<const uint8_t> bytes, ExcelState& state, bool& older_layout) {
  compbase::ByteRecordReader reader(bytes);
  ExcelState read = state;
  uint32_t format = 0, flag = 0;
  if (!reader.u32(format) || !reader.u32(flag)) return false;
  read.use_active_wks = flag != 0;
  if (!reader.text(read.worksheet) || !reader.u32(flag)) return false;
  read.linked = flag != 0;
  if (!reader.text(read.file_name)) return false;
  if (format < static_cast<uint32_t>(kExcelFormatWord)) {
    uint32_t discarded = 0;
    if (!reader.u32(discarded)) return false;
  }
  if (format > 1) {
    uint32_t count = 0;
    if (!reader.u32(count) || count > kMaxListEntries) return false;
    read.data_sizes.clear();
    for (uint32_t i = 0; i < count; ++i) {
      DataSize size;
      if (!reader.i32(size.first) || !reader.i32(size.second)) return false;
      if (size != kNoDataSize) read.data_sizes.push_back(size);
    }
  }
  if (!read_list(reader, read.input_cells) || !read_list(reader, read.output_cells) || !reader.done()) return false;
  older_layout = format < static_cast<uint32_t>(kExcelFormatWord);
  state = std::move(read);
  return true;
}

}  // namespace spreadsheet
