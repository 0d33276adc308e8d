// The saved settings of the spreadsheet component, their property list and the older archive
// form (version 1.0), which keeps eight ports of each kind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CPropExchange;

namespace spreadsheet {

// (columns, rows) of the block last written for an input; (-1, -1): nothing written yet.
using DataSize = std::pair<int32_t, int32_t>;
inline constexpr DataSize kNoDataSize{-1, -1};

struct ExcelState {
  bool use_active_wks = true;
  std::string worksheet;
  bool linked = false;
  std::string file_name;
  std::vector<DataSize> data_sizes{kNoDataSize};
  std::vector<std::string> input_cells{"A1"};
  std::vector<std::string> output_cells{"A1:A1"};
};

// A string list in the archive form: a 32-bit count, then each string as a 32-bit length and
// its bytes (little-endian).
std::string encode_string_list(const std::vector<std::string>& list);
// False (and `out` unchanged) when the bytes are not a whole list.
bool decode_string_list(std::string_view bytes, std::vector<std::string>& out);

// The property list of version 9 and later. Loading replaces the data sizes only when the
// stored count is above 0.
void exchange_excel_properties(CPropExchange& px, ExcelState& state);

// The version 1.0 archive fields: format word, the four unused settings, eight data sizes and
// eight range texts of each kind (free slots padded).
std::vector<uint8_t> write_excel_archive1(const ExcelState& state);
// False (state unchanged) for bytes that are not a whole archive. `older_layout` is set when the
// format word is below 65538 (the object style is then chosen from the inputs).
bool read_excel_archive1(std::span<const uint8_t> bytes, ExcelState& state, bool& older_layout);

}  // namespace spreadsheet
