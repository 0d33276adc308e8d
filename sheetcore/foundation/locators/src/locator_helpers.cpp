#include "locators/locator_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "locators/locator_files.h"
#include "platform/private_folder.h"
#include "platform/windows_path.h"

namespace locator_helpers {

// The counter of the last fallback's names.
unsigned& fallback_counter() {
  static unsigned counter = 517;
  return counter;
}

// The system's temporary folder; a relative setting is not taken.
std::string temporary_folder() {
  const std::string folder = ts::system_temp_folder();
  return !folder.empty() && folder.front() == '/' ? folder : "/tmp";
}

// A new empty file "PREFIXxxxxxx" in the folder; empty when it cannot be made.
std::string unique_file_in(const std::string& folder, const std::string& prefix) {
  std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + prefix + "XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

bool plain_extension(const std::string& extension) {
  return std::none_of(extension.begin(), extension.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

}  // namespace locator_helpers

std::string make_temp_file_name(const std::string& prefix) {
  for (const std::string& folder : {locator_helpers::temporary_folder(), std::string(".")}) {
    std::string name = locator_helpers::unique_file_in(folder, prefix);
    if (!name.empty()) return name;
  }
  // Neither folder takes a file: a name from the counter, passing over names files have.
  std::string name;
  for (unsigned tries = 0; tries <= 0xFFFFu; ++tries) {
    char number[16];
    std::snprintf(number, sizeof number, "%x", locator_helpers::fallback_counter()++ & 0xFFFFu);
    name = "./" + prefix + number + ".tmp";
    struct stat held {};
    if (::lstat(name.c_str(), &held) != 0) break;
  }
  return name;
}

Locator make_temp_locator() {
  Locator temp;
  const std::string name = make_temp_file_name("tmp");
  if (name.empty() || !temp.Read(ts::posix_to_windows_path(name))) return Locator();
  return temp;
}

std::string temp_file_name_with_extension(const std::string& borrowed, const std::string& extension) {
  if (borrowed.empty() || !locator_helpers::plain_extension(extension)) return {};
  if (extension.empty()) return borrowed;
  const std::string path = borrowed + "." + extension;
  // Made only when no file has the name: another program's file is never taken over.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ::unlink(borrowed.c_str());
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

Locator make_temp_locator_with_extension(const std::string& extension) {
  if (!locator_helpers::plain_extension(extension)) return Locator();
  // A name taken meanwhile is tried again with another temporary file's.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const Locator borrowed = make_temp_locator();
    if (borrowed.empty()) return Locator();
    const std::string path = temp_file_name_with_extension(locator_posix_path(borrowed), extension);
    if (path.empty()) continue;
    Locator temp;
    if (temp.Read(ts::posix_to_windows_path(path))) return temp;
    ::unlink(path.c_str());
    return Locator();
  }
  return Locator();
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
