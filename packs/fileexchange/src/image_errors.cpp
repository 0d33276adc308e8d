#include "image_errors.h"

#include <iterator>

namespace fileexchange {

const char* image_error_text(int code) {
  static const char* const texts[] = {
      nullptr,
      "truncated image",
      "truncated file",
      "permission denied",
      "file not found",
      "too many open files",
      nullptr,
      "out of memory",
      "corrupted file",
      "overflow",
      "corrupted file",
      "array bounds exceeded",
      "unrecognized image format",
      "not a packed image matrix",
      "not a valid GIF file",
      nullptr,
      "error reading GIF header",
      "error reading GIF screen descriptor",
      "error reading GIF color table",
      "unexpected GIF trailer",
      "unknown or invalid GIF construct",
      "error reading GIF image descriptor",
      "error reading GIF control extension",
      "error reading GIF comment extension",
      "error reading GIF text extension",
      "error reading GIF application extension",
      "error reading GIF extension",
      "interrupted",
  };
  if (code == 0) return nullptr;
  if (code < 0 || code >= static_cast<int>(std::size(texts)) || texts[code] == nullptr) return "file i/o error";
  return texts[code];
}

}  // namespace fileexchange
