// Helpers of the function manager's test packs: static names and small entry points.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/pack_exports.h"
#include "values/signatures.h"
#include "values/views.h"

// A static string value `name` with the given text, as packs keep their function names.
#define TEST_PACK_NAME(name, text)  \
  static char name##_text[] = text; \
  static sString name = {Str, {name##_text, sizeof(name##_text)}};

namespace test_pack {

// Any record as a value.
template <class R>
Anyval* value(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

inline Anyval* number(XfnCallContext* ctx, double re, double im) {
  sComplex* z = nullptr;
  if (FAILED(ctx->gc->mkComplex(&z)) || !z) throw "gc: memory allocation failed";
  z->type = Num;
  z->data = {re, im};
  return value(z);
}

inline Anyval* text(XfnCallContext* ctx, const char* s) { return value(aString::mk(ctx->gc, s)); }

// A record with no implicit arguments, mask or unit rule.
inline sXfnFuncInfo record(sFunctionInfo* signature, sString* name, XfnEntryPoint entry,
                           uint8_t flags = 0, sCons* hidden = nullptr) {
  return {signature, hidden, flags, name, nullptr, entry, nullptr};
}

}  // namespace test_pack
