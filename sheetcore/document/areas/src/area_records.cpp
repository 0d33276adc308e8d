#include "sheetcore/area_records.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// Longest text field a marker record keeps.
constexpr size_t kMaxField = 255;

std::string blanks_to_underscores(std::string text) {
  if (text.empty()) return "_";
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

std::string underscores_to_blanks(std::string_view field) {
  std::string text(field.substr(0, kMaxField));
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

std::vector<std::string_view> split_blank(std::string_view text) {
  std::vector<std::string_view> out;
  size_t k = 0;
  while (k < text.size() && out.size() < 4) {
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n')) ++k;
    size_t end = k;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n') ++end;
    if (end > k) out.push_back(text.substr(k, end - k));
    k = end;
  }
  return out;
}

bool read_int(std::string_view field, int& value) {
  int v = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc() || end == field.data()) return false;
  value = v;
  return true;
}

std::string_view trim_line_end(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string write_area_marker_record(const AreaMarkerRecord& record) {
  const bool locked = record.locked != 0;
  return std::string("_ ") + std::to_string(record.what) + (locked ? " 1 " : " 0 ") +
         (locked ? blanks_to_underscores(record.time_stamp) : std::string("_"));
}

int read_area_marker_record(std::string_view text, AreaMarkerRecord& record) {
  const std::vector<std::string_view> fields = split_blank(text);
  int scanned = 0;
  if (fields.size() > 0) {
    std::string password = underscores_to_blanks(fields[0]);
    record.password = password == " " ? std::string() : password;
    ++scanned;
  }
  if (fields.size() > 1 && read_int(fields[1], record.what)) ++scanned; else return scanned;
  if (fields.size() > 2 && read_int(fields[2], record.locked)) ++scanned; else return scanned;
  if (fields.size() > 3) {
    std::string stamp = underscores_to_blanks(fields[3]);
    record.time_stamp = stamp == " " ? std::string() : stamp;
    ++scanned;
  }
  if (record.locked == 0) record.time_stamp.clear();
  return scanned;
}

const char* page_break_record() { return "C x1,1,0,0"; }

bool is_page_break_record(std::string_view text) {
  text = trim_line_end(text);
  return text == "C x1,1,0,0" || text == "x1,1,0,0";
}

std::string write_include_record(std::string_view locator_text) {
  constexpr std::string_view kFile = "file://";
  if (locator_text.substr(0, kFile.size()) == kFile) locator_text.remove_prefix(kFile.size());
  return std::string(locator_text);
}
