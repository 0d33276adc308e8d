#include "fileio/delimited_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "valuehelpers/text_parsing.h"

namespace fileio {

namespace {

// Lines examined to choose the separator beyond the first row read.
constexpr int32_t kSeparatorLookLines = 16;

struct TextField {
  std::string_view text;
  std::string unquoted;  // the text of a quoted field, doubled quotes made single
  bool quoted = false;
};

bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (is_blank_char(s.front()) || s.front() == '\v' || s.front() == '\f')) s.remove_prefix(1);
  while (!s.empty() && (is_blank_char(s.back()) || s.back() == '\v' || s.back() == '\f')) s.remove_suffix(1);
  return s;
}

bool is_blank_line(std::string_view line) { return trim_blanks(line).empty(); }

// Separators inside double quotes do not count.
char choose_separator(const std::vector<std::string_view>& lines, bool decimal_comma) {
  bool tab = false, comma = false, semicolon = false;
  for (std::string_view line : lines) {
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      tab |= c == '\t';
      comma |= c == ',';
      semicolon |= c == ';';
    }
  }
  if (tab) return '\t';
  if (comma && !decimal_comma) return ',';
  if (semicolon) return ';';
  return ' ';
}

// Splits a line; a blank separator stands for any run of blanks.
void split_fields(std::string_view line, char separator, std::vector<TextField>& fields) {
  fields.clear();
  const bool blanks = separator == ' ';
  size_t at = 0;
  if (blanks) {
    while (at < line.size() && is_blank_char(line[at])) ++at;
    if (at == line.size()) return;
  }
  for (;;) {
    TextField field;
    size_t start = at;
    while (start < line.size() && line[start] == ' ' && !blanks) ++start;
    if (start < line.size() && line[start] == '"') {
      // A quoted field runs to its closing quote; "" inside is one quote.
      size_t i = start + 1;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field.unquoted += '"';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        field.unquoted += line[i++];
      }
      if (closed) {
        field.quoted = true;
        at = i;
        // Anything up to the separator after the closing quote is dropped.
        while (at < line.size() && (blanks ? !is_blank_char(line[at]) : line[at] != separator)) ++at;
      } else {
        field.unquoted.clear();
      }
    }
    if (!field.quoted) {
      size_t end = start;
      while (end < line.size() && (blanks ? !is_blank_char(line[end]) : line[end] != separator)) ++end;
      field.text = line.substr(at, end - at);
      at = end;
    }
    fields.push_back(std::move(field));
    if (at >= line.size()) return;
    if (blanks) {
      while (at < line.size() && is_blank_char(line[at])) ++at;
      if (at == line.size()) return;
    } else {
      ++at;  // the separator; a final one gives a last, empty field
      if (at == line.size()) {
        fields.emplace_back();
        return;
      }
    }
  }
}

struct CellValue {
  double re = 0;
  double im = 0;
  bool is_text = false;
  std::string text;
};

void convert_field(const TextField& field, bool decimal_comma, CellValue& cell) {
  cell.re = 0;
  cell.im = 0;
  cell.is_text = false;
  std::string_view view = field.quoted ? std::string_view(field.unquoted) : trim_blanks(field.text);
  if (view.empty()) {
    if (field.quoted) {
      cell.is_text = true;
      cell.text.clear();
    }
    return;
  }
  if (number_of_cell_text(view, decimal_comma, cell.re, cell.im)) return;
  cell.re = 0;
  cell.im = 0;
  cell.is_text = true;
  if (field.quoted) {
    cell.text = field.unquoted;
  } else {
    unquote_string(std::string(view), cell.text);
  }
}

}  // namespace

// Plain reals take the short way; other numbers the full one.
bool number_of_cell_text(std::string_view text, bool decimal_comma, double& re, double& im) {
  im = 0;
  if (!decimal_comma) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), re);
    if (ec == std::errc() && p == text.data() + text.size()) return true;
  }
  std::string number(text);
  if (decimal_comma) {
    std::replace(number.begin(), number.end(), ',', '.');
    auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), re);
    if (ec == std::errc() && p == number.data() + number.size()) return true;
  }
  double value[2] = {0, 0};
  const int form = classify_number_text(number, NUMBER_TEXT_REAL | NUMBER_TEXT_COMPLEX | NUMBER_TEXT_MIXED, value);
  if (form == NUMBER_TEXT_NONE) return false;
  re = value[0];
  im = form == NUMBER_TEXT_COMPLEX ? value[1] : 0;
  return true;
}

TextReadStatus read_delimited_text(std::string_view bytes, const TextReadOptions& options, CellMatrix& out,
                                   std::string& problem) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1;
    problem = "line " + std::to_string(line) + " holds a NUL byte: this is not a text file";
    return TextReadStatus::damaged;
  }
  const int32_t start_row = std::max<int32_t>(options.start_row, 1);
  const int32_t start_column = std::max<int32_t>(options.start_column, 1);
  // The non-blank lines with their line numbers.
  std::vector<std::string_view> lines;
  std::vector<int64_t> line_numbers;
  int64_t line_number = 0;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number;
    if (!is_blank_line(line)) {
      lines.push_back(line);
      line_numbers.push_back(line_number);
    }
    at = end + 1;
  }
  const size_t first = static_cast<size_t>(start_row - 1);
  size_t last = lines.size();
  if (options.end_row > 0) last = std::min(last, static_cast<size_t>(options.end_row));
  if (first >= last) {
    problem = "no rows";
    return TextReadStatus::no_data;
  }
  const size_t look_end = std::min(lines.size(), first + kSeparatorLookLines);
  const char separator = choose_separator({lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(look_end)},
                                          options.decimal_comma);

  // Cells row by row first; rows may differ in length.
  std::vector<double> re, im;
  std::vector<std::pair<size_t, std::string>> row_texts;  // by position in `re`
  std::vector<size_t> row_starts;
  std::vector<TextField> fields;
  size_t columns = 0;
  bool complex = false;
  CellValue cell;
  for (size_t r = first; r < last; ++r) {
    split_fields(lines[r], separator, fields);
    size_t from = static_cast<size_t>(start_column - 1);
    size_t to = fields.size();
    if (options.end_column > 0) to = std::min(to, static_cast<size_t>(options.end_column));
    row_starts.push_back(re.size());
    for (size_t c = from; c < to; ++c) {
      convert_field(fields[c], options.decimal_comma, cell);
      if (cell.is_text) row_texts.emplace_back(re.size(), std::move(cell.text));
      if (cell.im != 0 && !complex) {
        // The imaginary plane starts with the first complex cell.
        complex = true;
        im.assign(re.size(), 0.0);
      }
      re.push_back(cell.re);
      if (complex) im.push_back(cell.im);
    }
    // Room for rows like the first; every cell takes two bytes of the file at least.
    if (r == first)
      re.reserve(std::min({re.size() * (last - first), bytes.size() / 2 + 1, static_cast<size_t>(kMaxFileCells)}));
    columns = std::max(columns, to > from ? to - from : 0);
    if (static_cast<int64_t>(row_starts.size()) * static_cast<int64_t>(columns) > kMaxFileCells) {
      problem = "line " + std::to_string(line_numbers[r]) + ": more cells than a matrix can hold";
      return TextReadStatus::too_large;
    }
  }
  if (columns == 0) {
    problem = "no columns";
    return TextReadStatus::no_data;
  }
  const size_t rows = row_starts.size();
  CellMatrix m;
  m.rows = static_cast<int32_t>(rows);
  m.columns = static_cast<int32_t>(columns);
  m.re.assign(rows * columns, 0.0);
  if (complex) m.im.assign(rows * columns, 0.0);
  std::vector<size_t> column_major(re.size());
  for (size_t r = 0; r < rows; ++r) {
    const size_t begin = row_starts[r];
    const size_t end = r + 1 < rows ? row_starts[r + 1] : re.size();
    for (size_t c = 0; c < end - begin; ++c) {
      const size_t index = c * rows + r;
      column_major[begin + c] = index;
      m.re[index] = re[begin + c];
      if (complex) m.im[index] = im[begin + c];
    }
  }
  std::vector<std::pair<size_t, std::string>> texts;
  texts.reserve(row_texts.size());
  for (auto& [position, text] : row_texts) {
    const size_t index = column_major[position];
    m.re[index] = 0;
    if (complex) m.im[index] = 0;
    texts.emplace_back(index, std::move(text));
  }
  std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  m.texts = std::move(texts);
  out = std::move(m);
  return TextReadStatus::ok;
}

namespace {

std::string number_text(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", v);
  return buffer;
}

std::string cell_text(double re, double im) {
  if (im == 0) return number_text(re);
  if (re == 0) return number_text(im) + "i";
  return number_text(re) + (im > 0 ? "+" : "") + number_text(im) + "i";
}

bool needs_quotes(const std::string& text, char separator) {
  return text.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
         (separator == ' ' && text.find('\t') != std::string::npos) || text.empty();
}

}  // namespace

std::string write_delimited_text(const CellMatrix& m, char separator, bool decimal_comma) {
  std::vector<const std::string*> text_at;
  if (!m.texts.empty()) {
    text_at.assign(m.re.size(), nullptr);
    for (const auto& [index, text] : m.texts)
      if (index < text_at.size()) text_at[index] = &text;
  }
  std::string out;
  out.reserve(static_cast<size_t>(m.rows) * static_cast<size_t>(m.columns) * 12);
  for (int32_t r = 0; r < m.rows; ++r) {
    for (int32_t c = 0; c < m.columns; ++c) {
      if (c > 0) out += separator;
      const size_t index = static_cast<size_t>(c) * static_cast<size_t>(m.rows) + static_cast<size_t>(r);
      if (!text_at.empty() && text_at[index] != nullptr) {
        const std::string& text = *text_at[index];
        if (!needs_quotes(text, separator)) {
          out += text;
          continue;
        }
        out += '"';
        for (char ch : text) {
          if (ch == '"') out += '"';
          out += ch;
        }
        out += '"';
        continue;
      }
      std::string number = cell_text(m.re[index], m.is_complex() ? m.im[index] : 0);
      if (decimal_comma) std::replace(number.begin(), number.end(), '.', ',');
      out += number;
    }
    out += '\n';
  }
  return out;
}

}  // namespace fileio
