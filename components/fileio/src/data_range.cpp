#include "fileio/data_range.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace fileio {

namespace {

constexpr int64_t kRangeLimit = std::numeric_limits<int32_t>::max();

bool is_range_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_range_digit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of letters (as a column number) or digits (as a row number) at `at`; leaves `at`
// and `value` alone when the run is not there.
void read_letters(const std::string& text, size_t& at, int32_t& value) {
  if (at >= text.size() || !is_range_letter(text[at])) return;
  int64_t v = 0;
  for (; at < text.size() && is_range_letter(text[at]); ++at)
    v = std::min(kRangeLimit, v * 26 + (std::toupper(static_cast<unsigned char>(text[at])) - 'A' + 1));
  value = static_cast<int32_t>(v);
}

void read_digits(const std::string& text, size_t& at, int32_t& value) {
  if (at >= text.size() || !is_range_digit(text[at])) return;
  int64_t v = 0;
  for (; at < text.size() && is_range_digit(text[at]); ++at) v = std::min(kRangeLimit, v * 10 + (text[at] - '0'));
  value = static_cast<int32_t>(v);
}

}  // namespace

bool ParseDataRange(const std::string& text, DataRange& range) {
  range.start_row = 1;
  range.start_column = 1;
  range.end_row = -1;
  range.end_column = -1;
  if (text.empty()) return true;
  size_t at = 0;
  if (const size_t bang = text.find('!'); bang != std::string::npos) {
    range.sheet = text.substr(0, bang);
    at = bang + 1;
  }
  read_letters(text, at, range.start_column);
  read_digits(text, at, range.start_row);
  if (at >= text.size()) return true;
  ++at;  // the separator
  if (at >= text.size()) return false;
  read_letters(text, at, range.end_column);
  read_digits(text, at, range.end_row);
  return true;
}

std::string ColumnLetters(int32_t column) {
  std::string letters;
  for (int64_t n = column; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string FormatDataRange(int32_t start_row, int32_t end_row, int32_t start_column, int32_t end_column) {
  std::string text = ColumnLetters(start_column) + std::to_string(start_row);
  if (end_row >= 0 || end_column >= 0) {
    text += ':';
    if (end_column >= 0) text += ColumnLetters(end_column);
    if (end_row >= 0) text += std::to_string(end_row);
  }
  return text;
}

}  // namespace fileio
