#include "desktop/path_split.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

namespace desk {

bool is_web_address(const std::string& text) {
  for (const char* scheme : {"http:", "ftp:", "gopher:"}) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (text.size() >= n && ::strncasecmp(text.c_str(), scheme, n) == 0) return true;
  }
  return false;
}

PathParts split_path(const std::string& path) {
  std::string copy = path.substr(0, path.find_first_of("\r\n"));
  std::replace(copy.begin(), copy.end(), '\\', '/');
  const size_t scheme = copy.find("://");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const bool address = is_web_address(copy);
  if (address) {
    copy = copy.substr(0, copy.find('=', start));
    copy = copy.substr(0, copy.find('?', start));
  }
  PathParts parts;
  std::string rest;
  const size_t slash = copy.size() > start ? copy.rfind('/') : std::string::npos;
  if (slash != std::string::npos && slash >= start) {
    parts.folder = path.substr(0, slash + 1);
    rest = copy.substr(slash + 1);
  } else if (address) {
    parts.folder = copy;
    return parts;
  } else {
    rest = copy;
  }
  const size_t dot = rest.rfind('.');
  parts.name = rest.substr(0, dot);
  if (dot != std::string::npos) parts.extension = rest.substr(dot + 1);
  return parts;
}

std::string find_in_folders(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    std::string joined = folder;
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined += '/';
    joined += name;
    if (is_web_address(joined)) return joined;
    struct stat st {};
    if (::stat(joined.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return joined;
  }
  return {};
}

}  // namespace desk
