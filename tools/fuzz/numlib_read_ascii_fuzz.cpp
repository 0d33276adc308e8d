// Delimited matrix text read by matuniv_read_ascii into a matrix of every element type: the
// first byte chooses the type and the shape, the second the separator and the comment
// character; the rest is the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numlib/matrix.h"
#include "numlib/matrix_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const int32_t TYPES[] = {0, 2, 3, 4, 5, 6, 7, 8};
  const int32_t type = TYPES[data[0] & 7];
  const int32_t rows = 1 + ((data[0] >> 3) & 3), cols = 1 + (data[0] >> 5);
  static const char SEPARATORS[] = {0, ',', ';', ' '};
  static const char COMMENTS[] = {0, '#', '%', '!'};
  const char sep = SEPARATORS[data[1] & 3], comment = COMMENTS[(data[1] >> 2) & 3];
  _univ_mat m{};
  if (matuniv_malloc(&m, rows, cols, type) != 0) std::abort();
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data + 2), size - 2 > 0 ? size - 2 : 1, "rb");
  if (f) {
    const _mutil_errcode e = matuniv_read_ascii(f, sep, comment, nullptr, &m);
    if (type == MUTIL_DCOMPLEX && e != MUTIL_ERR_ILLEGAL_TYPE) std::abort();
    if (e == 0 && type == MUTIL_SINT32)
      for (int32_t k = 0; k < m.nelem; ++k)
        if (static_cast<int32_t*>(m.data)[k] == INT32_MIN) std::abort();
    std::fclose(f);
  }
  matuniv_free(&m);
  return 0;
}
