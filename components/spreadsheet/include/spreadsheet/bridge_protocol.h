// The line protocol spoken with the spreadsheet bridge: one request a line, one reply a line,
// tab-separated fields with "\\", "\t", "\n" and "\r" escaped. A reply is "ok" and its fields,
// or "err", a kind and a text. Cells travel as "n<number>", "s<text>" or "e" (empty).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet {

std::string escape_field(std::string_view text);
// The line of the fields, escaped, without the line feed.
std::string join_fields(const std::vector<std::string>& fields);
// The fields of a line (without its line feed), unescaped.
std::vector<std::string> split_fields(std::string_view line);

struct BridgeReply {
  bool ok = false;
  std::string kind;                 // of an error: "nouno", "noprogram", "range", "fail", ...
  std::string text;                 // of an error
  std::vector<std::string> fields;  // of a success
};

// False for a line that is no reply (neither "ok" nor "err" with a kind and a text).
bool parse_bridge_reply(std::string_view line, BridgeReply& out);

struct SheetCell {
  enum Kind { empty, number, text } kind = empty;
  double value = 0;
  std::string string;
  bool operator==(const SheetCell&) const = default;
};

// A block of cells, row after row.
struct SheetBlock {
  int rows = 0;
  int columns = 0;
  std::vector<SheetCell> cells;
  const SheetCell& at(int row, int column) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
  }
};

// The largest block the link moves in one piece.
inline constexpr size_t kMaxBlockCells = 1u << 24;

std::string encode_cell(const SheetCell& cell);
bool decode_cell(std::string_view field, SheetCell& out);
// A block from reply fields starting at `first`: rows, columns, then rows x columns cells.
// False when the counts are not numbers, are out of bounds or do not match the cells.
bool decode_block(const std::vector<std::string>& fields, size_t first, SheetBlock& out);

// A whole decimal number of at most 9 digits, optionally negative; false otherwise.
bool parse_small_int(std::string_view text, int& out);

}  // namespace spreadsheet
