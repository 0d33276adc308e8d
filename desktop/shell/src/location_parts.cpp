#include "desktop/location_parts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace desk {
namespace {

bool starts_with_nocase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

void cut_at(std::string& s, char c) {
  if (const size_t at = s.find(c); at != std::string::npos) s.erase(at);
}

}  // namespace

bool is_web_location(const std::string& text) {
  constexpr std::array<std::string_view, 3> kSchemes = {"http:", "ftp:", "gopher:"};
  return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) { return starts_with_nocase(text, s); });
}

LocationParts split_location(const std::string& text) {
  LocationParts parts;
  const size_t hash = text.rfind('#');
  const size_t dot = text.rfind('.');
  if (hash != std::string::npos && (dot == std::string::npos || hash > dot)) {
    parts.location = text.substr(0, hash);
    parts.tag = text.substr(hash + 1);
  } else {
    parts.location = text;
  }

  std::string rest = parts.location;
  cut_at(rest, '\r');
  cut_at(rest, '\n');
  std::replace(rest.begin(), rest.end(), '\\', '/');
  const bool web = is_web_location(rest);
  bool url = false;
  if (const size_t scheme = rest.find("://"); scheme != std::string::npos) {
    rest.erase(0, scheme + 3);
    url = true;
  }
  if (web) {
    cut_at(rest, '=');
    cut_at(rest, '?');
  }
  const size_t slash = rest.rfind('/');
  if (slash == std::string::npos && url) {
    parts.folder = rest;
    return parts;
  }
  std::string file = rest;
  if (slash != std::string::npos) {
    parts.folder = rest.substr(0, slash + 1);
    file = rest.substr(slash + 1);
  }
  if (const size_t ext = file.rfind('.'); ext != std::string::npos) {
    parts.name = file.substr(0, ext);
    parts.extension = file.substr(ext + 1);
  } else {
    parts.name = file;
  }
  return parts;
}

}  // namespace desk
