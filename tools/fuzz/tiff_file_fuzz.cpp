// TIFF files read by the numeric library's TIFF reader: the input is written to a temporary
// file, read and removed. A read that succeeds gives one or three planes of one shape.
#include <tiffio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numlib/image_files.h"
#include "numlib/matrix_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return true;
  }();
  (void)quiet;
  char path[] = "/tmp/ts_tiff_fuzz_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 0;
  const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
  close(fd);
  if (written) {
    _mat_set s{};
    if (imgset_read_tiff(path, nullptr, &s) == 0) {
      if (s.nmat != 1 && s.nmat != 3) std::abort();
      for (int32_t k = 1; k < s.nmat; ++k)
        if (s.mats[k].nrow != s.mats[0].nrow || s.mats[k].ncol != s.mats[0].ncol) std::abort();
      matset_free_matrices(&s);
      matset_free(&s);
    } else if (s.mats) {
      std::abort();
    }
  }
  unlink(path);
  return 0;
}
