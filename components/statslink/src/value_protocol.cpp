#include "statslink/value_protocol.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace statslink {
namespace {

bool read_count(std::string_view digits, size_t limit, size_t& value) {
  if (digits.empty() || digits.size() > 12) return false;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return value <= limit;
}

}  // namespace

std::string request_frame(char kind, std::string_view body) {
  char head[16];
  std::snprintf(head, sizeof head, "%c%011zu\n", kind, body.size());
  std::string frame(head);
  frame.append(body);
  return frame;
}

FrameRead read_answer_frame(std::string_view buffer, Answer& answer, size_t& consumed,
                            size_t max_text) {
  consumed = 0;
  constexpr std::string_view kMark = "TSX ";
  const size_t compare = std::min(buffer.size(), kMark.size());
  if (buffer.substr(0, compare) != kMark.substr(0, compare)) return FrameRead::bad;
  const size_t eol = buffer.find('\n');
  if (eol == std::string_view::npos) return buffer.size() > 64 ? FrameRead::bad : FrameRead::incomplete;
  const std::string_view head = buffer.substr(kMark.size(), eol - kMark.size());
  const size_t space = head.find(' ');
  if (space == std::string_view::npos) return FrameRead::bad;
  const std::string_view status = head.substr(0, space);
  if (status != "ok" && status != "error") return FrameRead::bad;
  size_t length = 0;
  if (!read_count(head.substr(space + 1), max_text, length)) return FrameRead::bad;
  if (buffer.size() - (eol + 1) < length) return FrameRead::incomplete;
  answer.ok = status == "ok";
  answer.text.assign(buffer.substr(eol + 1, length));
  consumed = eol + 1 + length;
  return FrameRead::complete;
}

bool read_number(std::string_view text, double& value) {
  if (text == "NA" || text == "NaN") {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text == "Inf") {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return true;
  }
  std::chars_format format = std::chars_format::general;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    format = std::chars_format::hex;
  }
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, format);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = negative ? -v : v;
  return true;
}

bool read_matrix_text(std::string_view text, MatrixText& matrix, size_t max_elements) {
  size_t at = 0;
  auto next_field = [&](std::string_view& field) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r')) ++at;
    if (at >= text.size()) return false;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\n' && text[at] != '\r') ++at;
    field = text.substr(start, at - start);
    return true;
  };
  std::string_view field;
  size_t rows = 0, columns = 0;
  if (!next_field(field) || !read_count(field, max_elements, rows)) return false;
  if (!next_field(field) || !read_count(field, max_elements, columns)) return false;
  if (rows == 0 || columns == 0 || rows > max_elements / columns) return false;
  std::vector<double> values;
  values.reserve(rows * columns);
  for (size_t k = 0; k < rows * columns; ++k) {
    double v = 0;
    if (!next_field(field) || !read_number(field, v)) return false;
    values.push_back(v);
  }
  if (next_field(field)) return false;  // more than announced
  matrix.rows = static_cast<int32_t>(rows);
  matrix.columns = static_cast<int32_t>(columns);
  matrix.values = std::move(values);
  return true;
}

std::string number_literal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%a", value);
  return buffer;
}

std::string string_literal(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02x", u);
      out += esc;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string matrix_literal(int32_t rows, int32_t columns, const double* values) {
  std::string out = "matrix(c(";
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  for (size_t k = 0; k < count; ++k) {
    if (k != 0) out += ',';
    out += number_literal(values[k]);
  }
  out += "),nrow=" + std::to_string(rows) + ",ncol=" + std::to_string(columns) + ")";
  return out;
}

}  // namespace statslink
