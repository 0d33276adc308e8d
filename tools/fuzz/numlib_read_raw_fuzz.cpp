// Raw matrix files read by matuniv_read_raw for every element type: the first byte chooses
// the type and the byte order, the second the shape, the third the header offset; the rest is
// the file. A read that succeeds writes back the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numlib/matrix.h"
#include "numlib/matrix_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static const int32_t TYPES[] = {0, 2, 3, 4, 5, 6, 7, 8};
  const int32_t type = TYPES[data[0] & 7];
  const uint8_t big = (data[0] >> 3) & 1;
  const int32_t rows = 1 + (data[1] & 15), cols = 1 + (data[1] >> 4);
  const int32_t offset = static_cast<int8_t>(data[2]);
  _univ_mat m{};
  if (matuniv_malloc(&m, rows, cols, type) != 0) std::abort();
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data + 3), size - 3, "rb");
  if (f) {
    const _mutil_errcode e = matuniv_read_raw(f, offset, big, nullptr, &m);
    if (offset < 0 && type != MUTIL_DCOMPLEX && e != MUTIL_ERR_ILLEGAL_VALUE) std::abort();
    if (e == 0) {
      char* out = nullptr;
      size_t out_size = 0;
      std::FILE* w = open_memstream(&out, &out_size);
      if (!w || matuniv_write_raw(w, &m, big, nullptr) != 0) std::abort();
      std::fclose(w);
      const size_t width = out_size / static_cast<size_t>(m.nelem);
      if (out_size != width * m.nelem ||
          std::memcmp(out, data + 3 + offset, out_size) != 0)
        std::abort();
      std::free(out);
    }
    std::fclose(f);
  }
  matuniv_free(&m);
  return 0;
}
