#include "spreadsheet/bridge_protocol.h"

#include <charconv>
#include <cstdio>

namespace spreadsheet {

std::string escape_field(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string join_fields(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += escape_field(fields[i]);
  }
  return line;
}

std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char n = line[++i];
      fields.back() += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool parse_bridge_reply(std::string_view line, BridgeReply& out) {
  out = BridgeReply{};
  std::vector<std::string> fields = split_fields(line);
  if (fields[0] == "ok") {
    out.ok = true;
    fields.erase(fields.begin());
    out.fields = std::move(fields);
    return true;
  }
  if (fields[0] == "err" && fields.size() == 3) {
    out.kind = std::move(fields[1]);
    out.text = std::move(fields[2]);
    return true;
  }
  return false;
}

std::string encode_cell(const SheetCell& cell) {
  switch (cell.kind) {
    case SheetCell::number: {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "n%.17g", cell.value);
      return buffer;
    }
    case SheetCell::text: return "s" + cell.string;
    case SheetCell::empty: break;
  }
  return "e";
}

bool decode_cell(std::string_view field, SheetCell& out) {
  out = SheetCell{};
  if (field == "e") return true;
  if (field.empty()) return false;
  if (field[0] == 's') {
    out.kind = SheetCell::text;
    out.string = std::string(field.substr(1));
    return true;
  }
  if (field[0] != 'n' || field.size() < 2) return false;
  const char* begin = field.data() + 1;
  const char* end = field.data() + field.size();
  const auto [at, error] = std::from_chars(begin, end, out.value);
  if (error != std::errc() || at != end) return false;
  out.kind = SheetCell::number;
  return true;
}

bool parse_small_int(std::string_view text, int& out) {
  if (text.empty() || text.size() > 10) return false;
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && at == text.data() + text.size();
}

bool decode_block(const std::vector<std::string>& fields, size_t first, SheetBlock& out) {
  out = SheetBlock{};
  if (first + 2 > fields.size()) return false;
  int rows = 0, columns = 0;
  if (!parse_small_int(fields[first], rows) || !parse_small_int(fields[first + 1], columns)) return false;
  if (rows < 0 || columns < 0) return false;
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  if (count > kMaxBlockCells || fields.size() - first - 2 != count) return false;
  if (count == 0 && rows != columns) return false;
  out.cells.resize(count);
  for (size_t i = 0; i < count; ++i)
    if (!decode_cell(fields[first + 2 + i], out.cells[i])) {
      out = SheetBlock{};
      return false;
    }
  out.rows = rows;
  out.columns = columns;
  return true;
}

}  // namespace spreadsheet
