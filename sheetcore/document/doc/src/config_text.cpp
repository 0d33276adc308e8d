#include "sheetcore/config_text.h"

#include <charconv>
#include <cstring>

std::string encode_blanks(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == ' ') c = '^';
  return out;
}

std::string decode_blanks(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '^') c = ' ';
  return out;
}

std::string shortest_double(double v) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

void copy_bounded(char* to, size_t size, const char* from) {
  if (size == 0) return;
  const size_t n = from == nullptr ? 0 : strnlen(from, size - 1);
  if (n > 0) std::memcpy(to, from, n);
  to[n] = '\0';
}

void cut_config_line(char* line) {
  for (char* p = line; *p != '\0'; ++p)
    if (*p == ';' || static_cast<unsigned char>(*p) < 32) {
      *p = '\0';
      return;
    }
}

bool stays_in_folder(const std::string& file) {
  if (file.empty() || file[0] == '/' || file[0] == '\\' || file[0] == '~') return false;
  if (file.size() > 1 && file[1] == ':') return false;  // a drive letter
  if (file.find("://") != std::string::npos || file.find(':') != std::string::npos) return false;
  int depth = 0;
  size_t start = 0;
  while (start <= file.size()) {
    size_t end = file.find_first_of("/\\", start);
    if (end == std::string::npos) end = file.size();
    const std::string part = file.substr(start, end - start);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}
