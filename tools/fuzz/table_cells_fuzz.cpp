// The data tables' stored value and pasted text: the first byte picks the reader. Both must
// read or refuse, never crash or allocate without bound; a stored value that reads writes back
// to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dataio/cell_matrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    const auto cells = dataio::CellMatrix::decode(text);
    if (cells && cells->encode() != text) {
      // Numbers may be written in another form (1e0 reads as 1): the second round is stable.
      const std::string again = cells->encode();
      const auto reread = dataio::CellMatrix::decode(again);
      if (!reread || reread->encode() != again) {
        std::fprintf(stderr, "a stored table does not read back\n");
        std::abort();
      }
    }
  } else {
    const auto cells = dataio::CellMatrix::from_tab_text(text);
    if (cells && (cells->rows() < 1 || cells->columns() < 1)) std::abort();
  }
  return 0;
}
