// Anymap files read by the grey and colour readers and bit rasters read by the bit reader: the
// first byte chooses the reader (and, for bits, the shape, form and offset); the rest is the
// stream. A read that succeeds gives an image of the header's size, which is freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numlib/image_files.h"
#include "numlib/matrix.h"
#include "numlib/matrix_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t choice = data[0];
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
  if (!f) return 0;
  switch (choice % 3) {
    case 0: {
      _univ_mat m{};
      if (imguniv_read_pgm(f, nullptr, &m) == 0) {
        if (!m.data || int64_t{m.nrow} * m.ncol != m.nelem) std::abort();
        matuniv_free(&m);
      } else if (m.data) {
        std::abort();
      }
      break;
    }
    case 1: {
      _mat_set s{};
      if (imgset_read_ppm(f, nullptr, &s) == 0) {
        if (s.nmat != 3) std::abort();
        matset_free_matrices(&s);
        matset_free(&s);
      } else if (s.mats) {
        std::abort();
      }
      break;
    }
    default: {
      static const int32_t TYPES[] = {MUTIL_UINT8, MUTIL_UINT16, MUTIL_UINT32, MUTIL_DOUBLE};
      _univ_mat m{};
      const int32_t rows = 1 + (choice >> 6), cols = 1 + ((choice >> 2) & 15);
      if (matuniv_malloc(&m, rows, cols, TYPES[(choice >> 4) & 3]) != 0) std::abort();
      _univ_scalar on{};
      on.type = m.type;
      on.value.u32 = 7;
      imguniv_read_from_bits(f, on, (choice & 2) != 0, choice & 1, ' ', '#', nullptr, &m);
      matuniv_free(&m);
      break;
    }
  }
  std::fclose(f);
  return 0;
}
