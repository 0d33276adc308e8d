// Dropped files between the CF_HDROP block and the "file:" address list of the host clipboard.
#include <cctype>
#include <string>
#include <vector>

#include "clipboard/worksheet_clipboard.h"
#include "sheetcore/text_lines.h"

namespace host_file_list {
namespace {

constexpr size_t kLongestDroppedName = 1000;

bool plain_in_address(unsigned char c) {
  return std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a local "file:" address; false for any other.
bool local_path(std::string line, std::string& path) {
  if (line.size() < 5) return false;
  for (size_t i = 0; i < 5; ++i) line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
  if (line.compare(0, 5, "file:") != 0) return false;
  std::string rest = line.substr(5);
  if (rest.compare(0, 2, "//") == 0) {
    const size_t slash = rest.find('/', 2);
    if (slash == std::string::npos) return false;
    const std::string host = rest.substr(2, slash - 2);
    if (!host.empty() && host != "localhost") return false;
    rest = rest.substr(slash);
  }
  if (rest.empty() || rest[0] != '/') return false;
  path.clear();
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path.push_back(rest[i]);
      continue;
    }
    if (i + 2 >= rest.size()) return false;
    const int hi = hex_value(rest[i + 1]), lo = hex_value(rest[i + 2]);
    if (hi < 0 || lo < 0) return false;
    const char c = static_cast<char>(hi * 16 + lo);
    if (c == '\0') return false;
    path.push_back(c);
    i += 2;
  }
  return path.size() <= kLongestDroppedName;
}

}  // namespace
}  // namespace host_file_list

std::string uri_list_from_drop_list(const std::vector<uint8_t>& block) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string list, name;
  auto flush = [&] {
    if (name.empty() || name.size() > host_file_list::kLongestDroppedName || name[0] != '/') return;
    list += "file://";
    for (unsigned char c : name) {
      if (host_file_list::plain_in_address(c)) {
        list.push_back(static_cast<char>(c));
      } else {
        list.push_back('%');
        list.push_back(kHex[c >> 4]);
        list.push_back(kHex[c & 15]);
      }
    }
    list += "\r\n";
  };
  for (uint8_t b : block) {
    if (b != 0) {
      name.push_back(static_cast<char>(b));
      continue;
    }
    if (name.empty()) break;
    flush();
    name.clear();
  }
  return list;
}

std::vector<uint8_t> drop_list_from_uri_list(const std::string& list) {
  std::vector<uint8_t> block;
  for (std::string_view text : TextLines(list)) {
    std::string line(text);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    std::string path;
    if (line.empty() || line[0] == '#' || !host_file_list::local_path(line, path)) continue;
    block.insert(block.end(), path.begin(), path.end());
    block.push_back(0);
  }
  if (!block.empty()) block.push_back(0);
  return block;
}
