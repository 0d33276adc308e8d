// The name table a pack leaves in the registry when it is registered, so that the function
// manager knows which pack holds which built-in without loading it.
//
// HKCR "Tessary\Functions\Names", value named by the module's full path, REG_MULTI_SZ:
//   the module's stamp (file size and modification time, module_stamp), the count of its
//   classic table, then the name of every record of both tables.
// A table whose stamp differs from the module file's is stale: the module is loaded instead.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/hresult.h"

// The function manager's look-up answer when the pack that holds the name could not be loaded
// (the module is missing or refused by the loader): the name has no trustworthy record.
inline constexpr HRESULT XFN_E_PACK_NOT_LOADED = HRESULT_FROM_WIN32(126);

namespace ts {

inline constexpr const char* kPackNameTableKey = "Tessary\\Functions\\Names";

// "size:seconds.nanoseconds" of the file; empty when it cannot be read.
inline std::string module_stamp(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

}  // namespace ts
