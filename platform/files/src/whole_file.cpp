#include "platform/whole_file.h"

#include <sys/stat.h>

#include <cstdio>

namespace ts {

bool read_whole_file(const std::string& path, std::string& out) {
  out.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat info {};
  bool ok = ::fstat(::fileno(f), &info) == 0 && S_ISREG(info.st_mode);
  if (ok) out.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  size_t n = 0;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  ok = ok && !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace ts
