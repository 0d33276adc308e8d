// Level-4 MAT files: the reader never crashes, and whatever it accepts writes back to a file
// that reads again to the same matrix.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "matlink/mat_v4.h"

namespace {

bool same(const matlink::MatV4Matrix& a, const matlink::MatV4Matrix& b) {
  auto bits = [](const std::vector<double>& x, const std::vector<double>& y) {
    return x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
  };
  return a.rows == b.rows && a.columns == b.columns && bits(a.re, b.re) && bits(a.im, b.im);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* in = std::tmpfile();
  if (in == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, in);
  std::rewind(in);
  matlink::MatV4Matrix first;
  const bool ok = matlink::read_mat_v4(in, first);
  std::fclose(in);
  if (!ok) return 0;
  std::FILE* out = std::tmpfile();
  if (out == nullptr) std::abort();
  if (!matlink::write_mat_v4(out, first, "v")) {
    std::fprintf(stderr, "a matrix read could not be written\n");
    std::abort();
  }
  std::rewind(out);
  matlink::MatV4Matrix second;
  if (!matlink::read_mat_v4(out, second) || !same(first, second)) {
    std::fprintf(stderr, "written matrix read back differently\n");
    std::abort();
  }
  std::fclose(out);
  return 0;
}
