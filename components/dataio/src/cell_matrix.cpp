#include "dataio/cell_matrix.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "valuehelpers/text_parsing.h"

namespace dataio {

namespace {

std::string trim_blanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string shortest_number(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
  char buffer[40];
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, p) : "0";
}

// Reads a number written by shortest_number.
bool read_stored_number(const char*& p, const char* end, double& v) {
  for (const char* word : {"NaN", "-Inf", "Inf"}) {
    const size_t n = std::char_traits<char>::length(word);
    if (static_cast<size_t>(end - p) >= n && std::equal(word, word + n, p)) {
      v = word[0] == 'N' ? std::nan("") : (word[0] == '-' ? -INFINITY : INFINITY);
      p += n;
      return true;
    }
  }
  auto [q, ec] = std::from_chars(p, end, v);
  if (ec != std::errc()) return false;
  p = q;
  return true;
}

bool read_stored_int(const char*& p, const char* end, int64_t& v) {
  auto [q, ec] = std::from_chars(p, end, v);
  if (ec != std::errc()) return false;
  p = q;
  return true;
}

bool expect_char(const char*& p, const char* end, char c) {
  if (p == end || *p != c) return false;
  ++p;
  return true;
}

class CellTabTable final : public TabTable {
 public:
  void resize(int rows, int cols) override {
    rows_ = rows;
    texts_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), std::string());
  }
  bool set_cell(int index, const std::string& text) override {
    if (index < 0 || static_cast<size_t>(index) >= texts_.size()) return false;
    texts_[static_cast<size_t>(index)] = text;
    return true;
  }
  std::vector<std::string> texts_;
  int rows_ = 0;
};

}  // namespace

Cell cell_from_text(const std::string& text, bool& complex) {
  Cell cell;
  complex = false;
  double value[2] = {0, 0};
  const int form = classify_number_text(text, NUMBER_TEXT_REAL | NUMBER_TEXT_COMPLEX | NUMBER_TEXT_FRACTION, value);
  if (form == NUMBER_TEXT_NONE) {
    cell.is_text = true;
    unquote_string(text, cell.text);
    return cell;
  }
  cell.re = value[0];
  if (form == NUMBER_TEXT_COMPLEX) {
    cell.im = value[1];
    complex = true;
  }
  return cell;
}

std::string cell_display_text(const Cell& cell, bool complex) {
  if (cell.is_text) return cell.text;
  if (!complex) return shortest_number(cell.re);
  std::string im = shortest_number(std::fabs(cell.im));
  return shortest_number(cell.re) + (std::signbit(cell.im) ? "-" : "+") + im + "i";
}

CellMatrix::CellMatrix(int32_t rows, int32_t columns, bool complex)
    : rows_(std::max(rows, 1)), columns_(std::max(columns, 1)), complex_(complex),
      cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_)) {}

std::string CellMatrix::to_tab_text() const {
  std::string out;
  for (int32_t r = 0; r < rows_; ++r) {
    for (int32_t c = 0; c < columns_; ++c) {
      if (c > 0) out += '\t';
      out += cell_display_text(at(r, c), complex_);
    }
    out += "\r\n";
  }
  return out;
}

std::optional<CellMatrix> CellMatrix::from_tab_text(const std::string& text) {
  if (trim_blanks(text).empty()) return std::nullopt;
  int rows = 0, cols = 0;
  parse_tab_table(text.c_str(), nullptr, rows, cols);
  if (rows < 1 || cols < 1 || int64_t{rows} * cols > kMaxCells) return std::nullopt;
  CellTabTable table;
  parse_tab_table(text.c_str(), &table, rows, cols);
  if (table.rows_ < 1 || table.texts_.empty()) return std::nullopt;
  rows = table.rows_;
  cols = static_cast<int>(table.texts_.size() / static_cast<size_t>(rows));
  CellMatrix out(rows, cols);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const std::string cell_text = trim_blanks(table.texts_[static_cast<size_t>(c) * rows + r]);
      bool complex = false;
      out.at(r, c) = cell_from_text(cell_text.empty() ? std::string(default_cell_text()) : cell_text, complex);
      if (complex) out.complex_ = true;
    }
  return out;
}

// "R C K\n", then per cell (column after column) "n<re>[ <im>]\n" or "t<length>:<bytes>\n".
std::string CellMatrix::encode() const {
  std::string out = std::to_string(rows_) + ' ' + std::to_string(columns_) + ' ' + (complex_ ? '1' : '0') + '\n';
  for (const Cell& cell : cells_) {
    if (cell.is_text) {
      out += 't' + std::to_string(cell.text.size()) + ':' + cell.text;
    } else {
      out += 'n' + shortest_number(cell.re);
      if (complex_) out += ' ' + shortest_number(cell.im);
    }
    out += '\n';
  }
  return out;
}

std::optional<CellMatrix> CellMatrix::decode(const std::string& stored) {
  const char* p = stored.data();
  const char* end = p + stored.size();
  int64_t rows = 0, columns = 0, complex = 0;
  if (!read_stored_int(p, end, rows) || !expect_char(p, end, ' ') || !read_stored_int(p, end, columns) ||
      !expect_char(p, end, ' ') || !read_stored_int(p, end, complex) || !expect_char(p, end, '\n'))
    return std::nullopt;
  if (rows < 1 || columns < 1 || rows * columns > kMaxCells || (complex != 0 && complex != 1)) return std::nullopt;
  // Every cell takes at least three bytes: no more cells than the text can hold.
  if (rows * columns > static_cast<int64_t>(end - p) / 3) return std::nullopt;
  CellMatrix out(static_cast<int32_t>(rows), static_cast<int32_t>(columns), complex == 1);
  for (Cell& cell : out.cells_) {
    if (p == end) return std::nullopt;
    const char kind = *p++;
    if (kind == 't') {
      int64_t length = 0;
      if (!read_stored_int(p, end, length) || !expect_char(p, end, ':') || length < 0 || length > end - p)
        return std::nullopt;
      cell.is_text = true;
      cell.text.assign(p, static_cast<size_t>(length));
      p += length;
    } else if (kind == 'n') {
      if (!read_stored_number(p, end, cell.re)) return std::nullopt;
      if (out.complex_ && (!expect_char(p, end, ' ') || !read_stored_number(p, end, cell.im))) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (!expect_char(p, end, '\n')) return std::nullopt;
  }
  if (p != end) return std::nullopt;
  return out;
}

}  // namespace dataio
