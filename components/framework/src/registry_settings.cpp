#include "lwfc/registry_settings.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kMaxText = 255;
}

CRegistry::CRegistry(HKEY root, const char* key_path)
    : root_(root), path_(key_path ? key_path : "") {
  if (path_.size() > kMaxText) path_.resize(kMaxText);
}

std::string CRegistry::key_for(const char* section) const {
  if (!section || !*section) return path_;
  return path_ + "\\" + section;
}

int CRegistry::GetString(const char* section, const char* name, const char* fallback,
                         char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  std::string text = ts::reg_get_string(root_, key_for(section), name ? name : "");
  if (text.empty()) text = fallback ? fallback : "";
  const size_t n = std::min({text.size(), kMaxText, static_cast<size_t>(size - 1)});
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

bool CRegistry::WriteString(const char* section, const char* name, const char* text) const {
  return ts::reg_set_string(root_, key_for(section), name ? name : "", text ? text : "");
}
