// Where fuzz targets write the file of each input: a RAM disk when there is one, so that
// rewriting the file a thousand times a second costs no disk writes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz {

inline std::string scratch_folder() {
  if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path().string();
}

}  // namespace fuzz
