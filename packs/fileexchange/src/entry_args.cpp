#include "entry_args.h"

#include <sys/stat.h>

#include "valuehelpers/engine_values.h"

namespace fileexchange {

Anyval* number_value(XfnCallContext* ctx, double x) {
  sComplex* z = make_number(ctx->gc, x, 0);
  return reinterpret_cast<Anyval*>(z);
}

bool read_whole_file(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat info {};
  if (::fstat(::fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(f);
    return false;
  }
  out.clear();
  out.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace fileexchange
