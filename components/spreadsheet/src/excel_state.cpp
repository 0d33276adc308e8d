#include "spreadsheet/excel_state.h"

#include <cstdio>
#include <cstring>

#include "compbase/prop_exchange.h"
#include "spreadsheet/bridge_protocol.h"
#include "spreadsheet/excel_ids.h"

namespace spreadsheet {
namespace {

constexpr size_t kArchiveSlots = 8;
constexpr uint32_t kMaxListEntries = 1u << 16;

void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

class ExcelArchiveReader {
 public:
  explicit ExcelArchiveReader(std::string_view bytes) : bytes_(bytes) {}
  bool u32(uint32_t& v) {
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool i32(int32_t& v) {
    uint32_t u = 0;
    if (!u32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool string(std::string& s) {
    uint32_t n = 0;
    if (!u32(n) || bytes_.size() - at_ < n) return false;
    s.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool list(std::vector<std::string>& out) {
    uint32_t n = 0;
    if (!u32(n) || n > kMaxListEntries) return false;
    std::vector<std::string> list(n);
    for (auto& s : list)
      if (!string(s)) return false;
    out = std::move(list);
    return true;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

void put_string(std::string& out, const std::string& s) {
  put_u32(out, static_cast<uint32_t>(s.size()));
  out += s;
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
  for (const auto& s : list) put_string(out, s);
  return out;
}

bool decode_string_list(std::string_view bytes, std::vector<std::string>& out) {
  ExcelArchiveReader reader(bytes);
  std::vector<std::string> list;
  if (!reader.list(list) || !reader.done()) return false;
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
  put_string(out, state.worksheet);
  put_u32(out, state.linked ? 1 : 0);
  put_string(out, state.file_name);
  put_u32(out, kArchiveSlots);
  for (size_t i = 0; i < kArchiveSlots; ++i) {
    const DataSize size = i < state.data_sizes.size() ? state.data_sizes[i] : kNoDataSize;
    put_u32(out, static_cast<uint32_t>(size.first));
    put_u32(out, static_cast<uint32_t>(size.second));
  }
  put_u32(out, kArchiveSlots);
  for (size_t i = 0; i < kArchiveSlots; ++i)
    put_string(out, i < state.input_cells.size() ? state.input_cells[i] : slot_text("A%d", i));
  put_u32(out, kArchiveSlots);
  for (size_t i = 0; i < kArchiveSlots; ++i)
    put_string(out, i < state.output_cells.size() ? state.output_cells[i] : slot_text("A%d:A%d", i));
  return {out.begin(), out.end()};
}

bool read_excel_archive1(std::span<const uint8_t> bytes, ExcelState& state, bool& older_layout) {
  ExcelArchiveReader reader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  ExcelState read = state;
  uint32_t format = 0, flag = 0;
  if (!reader.u32(format) || !reader.u32(flag)) return false;
  read.use_active_wks = flag != 0;
  if (!reader.string(read.worksheet) || !reader.u32(flag)) return false;
  read.linked = flag != 0;
  if (!reader.string(read.file_name)) return false;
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
  if (!reader.list(read.input_cells) || !reader.list(read.output_cells) || !reader.done()) return false;
  older_layout = format < static_cast<uint32_t>(kExcelFormatWord);
  state = std::move(read);
  return true;
}

}  // namespace spreadsheet
