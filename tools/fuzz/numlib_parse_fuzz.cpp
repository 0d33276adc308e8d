// The printed matrix form read by matuniv_parse: any text is refused or gives a valid matrix
// whose elements lie in the ranges of its type; a parse that fails keeps no storage.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numlib/matrix.h"
#include "numlib/matrix_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!f) return 0;
  _univ_mat m{};
  const _mutil_errcode e = matuniv_parse(f, nullptr, &m);
  std::fclose(f);
  if (e != 0) {
    if (m.data) std::abort();
    return 0;
  }
  if (matuniv_validate(&m) != 0) std::abort();
  if (m.type == MUTIL_DOUBLE)
    for (int32_t k = 0; k < m.nelem; ++k)
      if (!(std::fabs(static_cast<double*>(m.data)[k]) <= 1e37)) std::abort();
  if (m.type == MUTIL_SINT16)
    for (int32_t k = 0; k < m.nelem; ++k)
      if (static_cast<int16_t*>(m.data)[k] == -32768) std::abort();
  matuniv_free(&m);
  return 0;
}
