// The built-in message table: the texts of the error codes, as one block of consecutive
// zero-terminated texts.
#include "registration.h"

namespace tsrydll {
namespace {

constexpr char kBlock[] =
    "floating point error\0general protection error\0Tessary Null Pointer error \0"
    "must be scalar\0must be array\0must be vector\0must be function\0must be imaginary\0"
    "subscript too large\0invalid dll function\0invalid error code\0illegal context\0"
    "invalid argument prototype\0must be integer\0no memory allocated for return array\0"
    "not enough memory\0incompatible array dimensions\0must be real\0unrecognized error\0"
    "integer too large\0integer too small\0must be string\0unrecognized error";

struct Texts {
  const char* entries[23];
  Texts() {
    const char* p = kBlock;
    for (auto& e : entries) {
      e = p;
      while (*p) ++p;
      ++p;
    }
  }
};

}  // namespace

const char* const* builtin_texts() {
  static const Texts texts;
  return texts.entries;
}

}  // namespace tsrydll
