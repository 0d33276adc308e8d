#include "locators/locator_helpers.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/windows_path.h"

Locator make_temp_locator_with_extension(const std::string& extension) {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir && dir[0] == '/' ? dir : "/tmp";
  if (folder.back() != '/') folder += '/';
  for (char c : extension)
    if (c == '/' || c == '\\' || c == '\0') return Locator();
  const std::string suffix = extension.empty() ? std::string() : "." + extension;
  std::string path = folder + "tmpXXXXXX" + suffix;
  const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return Locator();
  ::close(fd);
  Locator temp;
  if (!temp.Read(ts::posix_to_windows_path(path))) {
    ::unlink(path.c_str());
    return Locator();
  }
  return temp;
}

void split_file_extension(const char* text, std::string& name, std::string& extension) {
  name.clear();
  extension.clear();
  if (!text || !*text) return;
  const char* dot = std::strrchr(text, '.');
  if (!dot) {
    name = text;
    return;
  }
  name.assign(text, static_cast<size_t>(dot - text));
  extension = dot + 1;
}

std::string join_file_extension(const std::string& name, const std::string& extension) {
  return extension.empty() ? name : name + "." + extension;
}
