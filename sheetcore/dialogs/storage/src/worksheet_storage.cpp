#include "sheetdialogs/worksheet_storage.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/windows_path.h"

namespace worksheet_storage {

// The counter of the last fallback's names.
unsigned& fallback_counter() {
  static unsigned counter = 517;
  return counter;
}

// A new empty file "PREFIXxxxxxx" in the folder; empty when it cannot be made.
std::string unique_file_in(const std::string& folder, const std::string& prefix) {
  std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + prefix + "XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

}  // namespace worksheet_storage

std::string make_temp_file_name(const std::string& prefix) {
  const char* env = std::getenv("TMPDIR");
  const std::string temp = env != nullptr && env[0] == '/' ? env : "/tmp";
  for (const std::string& folder : {temp, std::string(".")}) {
    std::string name = worksheet_storage::unique_file_in(folder, prefix);
    if (!name.empty()) return name;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%x", worksheet_storage::fallback_counter()++ & 0xFFFFu);
  return "./" + prefix + number + ".tmp";
}

Locator make_temp_locator() {
  Locator temp;
  const std::string name = make_temp_file_name("tmp");
  if (name.empty() || !temp.Read(ts::posix_to_windows_path(name))) return Locator();
  return temp;
}
