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

std::string CRegistry::GetString(const char* section, const char* name, const char* fallback) const {
  char buffer[kMaxText + 1] = {};
  GetString(section, name, fallback, buffer, sizeof buffer);
  return buffer;
}

bool CRegistry::WriteString(const char* section, const char* name, const char* text) const {
  if (name == nullptr) return DeleteSection(section);
  std::string value = text ? text : "";
  if (value.size() > kMaxText) value.resize(kMaxText);
  return ts::reg_set_string(root_, key_for(section), name, value);
}

int CRegistry::GetInt(const char* section, const char* name, int fallback) const {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root_, key_for(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return fallback;
  DWORD value = 0, size = sizeof value, type = 0;
  const LONG rc = RegQueryValueExA(key, name ? name : "", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? static_cast<int>(value) : fallback;
}

bool CRegistry::WriteInt(const char* section, const char* name, int value) const {
  if (name == nullptr) return DeleteSection(section);
  HKEY key = nullptr;
  if (RegCreateKeyExA(root_, key_for(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const auto v = static_cast<DWORD>(value);
  const LONG rc = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

bool CRegistry::DeleteSection(const char* section) const {
  const LONG rc = RegDeleteKeyA(root_, key_for(section).c_str());
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}
