// Image error codes of the picture decoders and the encoder, and their texts.
#pragma once

namespace fileexchange {

enum ImageError : int {
  IMG_OK = 0,
  IMG_TRUNCATED_IMAGE = 1,
  IMG_TRUNCATED_FILE = 2,
  IMG_PERMISSION = 3,
  IMG_NOT_FOUND = 4,
  IMG_TOO_MANY_FILES = 5,
  IMG_STREAM = 6,
  IMG_NO_MEMORY = 7,
  IMG_CORRUPT = 8,
  IMG_OVERFLOW = 9,
  IMG_CORRUPT_DATA = 10,
  IMG_BOUNDS = 11,
  IMG_UNRECOGNIZED = 12,
  IMG_UNSUPPORTED = 13,
  IMG_USER_INTERRUPT = 15,
  IMG_INTERRUPTED = 27,
  IMG_WRAPPED = 65536,  // added to a code that must show the fallback text
};

// The text of a code; null for 0; "file i/o error" for codes without a text of their own.
const char* image_error_text(int code);

}  // namespace fileexchange
