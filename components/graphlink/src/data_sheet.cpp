#include "data_sheet.h"

#include <algorithm>
#include <cstdio>

namespace graphlink {
namespace {

void append_number(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  out += text;
}

int32_t limited(int32_t limit, int32_t count) { return limit > 0 && limit < count ? limit : count; }

}  // namespace

std::string array_text(const DataBlock& block, int32_t column_limit, int32_t row_limit) {
  std::string out;
  if (!block.has_real()) return out;
  const int32_t rows = limited(row_limit, block.rows);
  const int32_t columns =
      std::min<int32_t>(limited(column_limit, block.columns),
                        static_cast<int32_t>(block.column_data.size()));
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      if (c > 0) out += '\t';
      const auto& column = block.column_data[static_cast<size_t>(c)];
      append_number(out, static_cast<size_t>(r) < column.size() ? column[static_cast<size_t>(r)] : 0.0);
    }
    out += '\n';
  }
  return out;
}

std::string cell_item(int32_t first_row, int32_t first_column, int32_t last_row,
                      int32_t last_column) {
  return "R" + std::to_string(first_row) + "C" + std::to_string(first_column) + ":R" +
         std::to_string(last_row) + "C" + std::to_string(last_column);
}

std::string DataSheet::put(int32_t first_column, const DataBlock& block, int32_t column_limit) {
  const int32_t columns = std::min<int32_t>(limited(column_limit, block.columns),
                                            static_cast<int32_t>(block.column_data.size()));
  for (int32_t c = 0; c < columns; ++c) {
    const auto& source = block.column_data[static_cast<size_t>(c)];
    const size_t rows = std::min(source.size(), static_cast<size_t>(std::max(block.rows, 0)));
    columns_[first_column + c].assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(rows));
  }
  return cell_item(1, first_column, block.rows, first_column + columns - 1);
}

std::string DataSheet::datablock_text(const std::string& name) const {
  std::string out = "$" + name + " << EOD\n";
  if (!columns_.empty()) {
    const int32_t last = columns_.rbegin()->first;
    size_t rows = 0;
    for (const auto& [c, values] : columns_) rows = std::max(rows, values.size());
    for (size_t r = 0; r < rows; ++r) {
      for (int32_t c = 1; c <= last; ++c) {
        if (c > 1) out += '\t';
        const auto it = columns_.find(c);
        if (it == columns_.end())
          out += '0';
        else if (r < it->second.size())
          append_number(out, it->second[r]);
        else
          out += "NaN";
      }
      out += '\n';
    }
  }
  return out + "EOD";
}

}  // namespace graphlink
