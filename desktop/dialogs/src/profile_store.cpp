#include "desktop/profile_store.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "settings/app_profile.h"

namespace desk {

int ProfileStore::read_int(const std::string& section, const std::string& name, int fallback) const {
  const std::string text = read(section, name, {});
  if (text.empty()) return fallback;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(begin, &end, 10);
  if (end == begin) return fallback;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return fallback;
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

bool ProfileStore::write_int(const std::string& section, const std::string& name, int value) {
  return write(section, name, std::to_string(value));
}

std::string AppProfileStore::read(const std::string& section, const std::string& name,
                                  const std::string& fallback) const {
  return GetProfileString(section, name, fallback);
}

bool AppProfileStore::write(const std::string& section, const std::string& name, const std::string& value) {
  return WriteProfileString(section, name, value);
}

std::string MemoryProfileStore::read(const std::string& section, const std::string& name,
                                     const std::string& fallback) const {
  const auto found = values_.find({section, name});
  return found == values_.end() ? fallback : found->second;
}

bool MemoryProfileStore::write(const std::string& section, const std::string& name, const std::string& value) {
  if (fail_writes_) return false;
  values_[{section, name}] = value;
  ++writes_;
  return true;
}

bool MemoryProfileStore::has(const std::string& section, const std::string& name) const {
  return values_.count({section, name}) != 0;
}

}  // namespace desk
