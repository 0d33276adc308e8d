// Converts arbitrary paths both ways under a few drive tables; a POSIX path made from a
// Windows path must come back unchanged through the Windows form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/windows_path.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

const ts::DriveTable& table(unsigned pick) {
  static const ts::DriveTable tables[] = {
      ts::DriveTable{},
      [] {
        ts::DriveTable t;
        t.set('C', "/home/u/c");
        t.set('D', "/mnt/d");
        t.set('E', "/mnt/d/e");
        return t;
      }(),
      [] {
        ts::DriveTable t;
        t.set('C', "/");
        t.set('N', "/net");
        t.set('S', "/net/srv/share");
        return t;
      }(),
  };
  return tables[pick % 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const ts::DriveTable& drives = table(data[0]);
  const std::string_view path(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::string posix = ts::windows_to_posix_path(path, drives);
  const std::string windows = ts::posix_to_windows_path(posix, drives);
  require(ts::windows_to_posix_path(windows, drives) == posix);
  require(posix.find("..") == std::string::npos || path.find("..") != std::string_view::npos);

  const std::string from_posix = ts::posix_to_windows_path(path, drives);
  (void)ts::windows_to_posix_path(from_posix, drives);
  (void)ts::windows_path_is_absolute(path);
  (void)ts::windows_path_is_unc(path);
  (void)ts::windows_path_drive(path);
  return 0;
}
