// The pack's own name and unit-rule objects, built at compile time.
#include <cstdint>

#include "xfn/xfn_table.h"

#define XFN_DEFINE_PACK_STRING(object, text, counts_nul) \
  namespace {                                            \
  char object##_text[] = text;                           \
  }                                                      \
  constinit aString object{                              \
      {Str, {object##_text, static_cast<int32_t>(sizeof(text) - 1 + (counts_nul))}}};
XFN_PACK_STRINGS(XFN_DEFINE_PACK_STRING)
#undef XFN_DEFINE_PACK_STRING
