#include "rescenter/locations.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace rc {

namespace {
bool starts_with_icase(const std::string& text, const char* prefix) {
  const size_t n = std::char_traits<char>::length(prefix);
  return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}
}  // namespace

std::string lower_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool iequal(const std::string& a, const std::string& b) { return lower_ascii(a) == lower_ascii(b); }

std::string GetLocationFile(const std::string& location) {
  const size_t lf = location.find('\n');
  return lf == std::string::npos ? location : location.substr(0, lf);
}

std::string GetLocationTitle(const std::string& location) {
  const size_t lf = location.find('\n');
  return lf == std::string::npos ? location : location.substr(lf + 1);
}

void SetLocationFile(std::string& location, const std::string& file) {
  const size_t lf = location.find('\n');
  location = lf == std::string::npos ? file : file + location.substr(lf);
}

void SetLocationTitle(std::string& location, const std::string& title) {
  const size_t lf = location.find('\n');
  if (lf == std::string::npos)
    location += "\n" + title;
  else
    location = location.substr(0, lf + 1) + title;
}

int CompareLocationFiles(const std::string& a, const std::string& b) {
  auto head = [](const std::string& s) {
    const size_t lf = s.find('\n');
    return lower_ascii(lf == std::string::npos ? s : s.substr(0, lf + 1));
  };
  return head(a).compare(head(b));
}

bool IsWebLocation(const std::string& location) {
  return starts_with_icase(location, "http:") || starts_with_icase(location, "https:") || starts_with_icase(location, "ftp:") ||
         starts_with_icase(location, "gopher:");
}

SplitParts SplitLocation(const std::string& location) {
  SplitParts parts;
  std::string copy = GetLocationFile(location);
  std::replace(copy.begin(), copy.end(), '\\', '/');
  const bool web = IsWebLocation(copy);
  const size_t scheme = copy.find("://");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  if (web) {
    if (const size_t eq = copy.find('=', start); eq != std::string::npos) copy.resize(eq);
    if (const size_t q = copy.find('?', start); q != std::string::npos) copy.resize(q);
  }
  const size_t slash = copy.rfind('/');
  std::string file;
  if (slash != std::string::npos && slash >= start) {
    parts.folder = location.substr(0, slash + 1);
    file = copy.substr(slash + 1);
  } else if (web) {
    parts.folder = copy;
    return parts;
  } else {
    file = copy.substr(start);
  }
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos) {
    parts.name = file;
  } else {
    parts.name = file.substr(0, dot);
    parts.extension = file.substr(dot + 1);
  }
  return parts;
}

int CheckPathKind(const std::string& path) {
  if (IsWebLocation(path)) return kPathFile;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return kPathMissing;
  if (S_ISDIR(st.st_mode)) return kPathFolder;
  const size_t slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!base.empty() && base[0] == '.') return kPathHidden;
  if (!S_ISREG(st.st_mode)) return kPathHidden;  // devices, FIFOs and sockets are no pages
  return kPathFile;
}

int CPathArray::Add(const std::string& folder) {
  folders_.push_back(folder);
  return static_cast<int>(folders_.size()) - 1;
}

std::string CPathArray::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) return {};
  return folders_[static_cast<size_t>(index)];
}

std::string CPathArray::FindFile(const std::string& name) const {
  if (name.empty()) return {};
  for (const std::string& folder : folders_) {
    const std::string candidate = folder + name;
    if (IsWebLocation(folder)) return candidate;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0) return candidate;
  }
  return {};
}

}  // namespace rc
