// Error values, number tests and the allocation-failure exception.
#include "values/errors.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>

#include "values/allocator.h"
#include "values/approx_equal.h"
#include "values/message_keys.h"

void throw_gc_alloc_failure() { throw gc_alloc_failure(); }

aError* mkError(ItsAllocator* gc, const char* key, int argno, int location) {
  return aError::mk(gc, key, location, argno, nullptr, nullptr);
}

aError* mkError(XfnCallContext* ctx, const char* key, int argno, int location) {
  if (argno == 0 && key != nullptr && *key >= '0' && *key <= '9') {
    int64_t n = 0;
    for (; *key >= '0' && *key <= '9'; ++key) {
      n = n * 10 + (*key - '0');
      if (n > INT32_MAX) n = INT32_MAX;  // saturate rather than overflow
    }
    if (*key == '.') ++key;
    argno = static_cast<int>(n);
  }
  return mkError(ctx->gc, key, argno, location);
}

aError* mkError(XfnCallContext* ctx, const char* key, int argno) {
  return mkError(ctx->gc, key, argno, 0);
}

aError* mkError(XfnCallContext* ctx, const aString* key, int argno, int location) {
  return aError::mk(ctx->gc, key, location, argno, nullptr);
}

aError* mkError1(XfnCallContext* ctx, Anyval* v) {
  const char* key = keys::UNKNOWN_ERROR;
  if (!is_pseudo_pointer(v)) {
    if (v->type == Id) {
      const char* name = as<aIdentifier>(v)->name();
      if (name != nullptr) key = name;
    } else if (v->type == Str) {
      const char* text = as<aString>(v)->text();
      if (text != nullptr) key = text;
    }
  }
  return mkError(ctx->gc, key, 0, 0);
}

aError* patch_error(XfnCallContext* ctx, const char* key, Anyval* v, int argno) {
  if (!is_pseudo_pointer(v) && (v->type == Fun || v->type == Lam || v->type == Rng)) {
    key = keys::ILLEGAL_CONTEXT;
  }
  return mkError(ctx, key, argno, 0);
}

int ErrorNode(int n, ...) {
  va_list args;
  va_start(args, n);
  uint32_t code = 0;
  for (int k = 0; k < n; ++k) {
    const uint32_t index = static_cast<uint32_t>(va_arg(args, int));
    code |= index << ((2 * k) & 31);  // wraps after sixteen levels
  }
  va_end(args);
  return static_cast<int>(code);
}

int nonint(double x) {
  if (x > 2147483647.0) return 2;
  if (x < -2147483648.0) return 3;
  if (std::isnan(x)) return 1;
  double whole = 0;
  std::modf(std::fabs(x), &whole);
  if (whole == 0 && x != 0) return 1;
  return std::fabs(x - std::floor(x + 0.1)) > 1e-10 ? 1 : 0;
}

int nonint(XfnCallContext*, aComplex* z) {
  if (z->data.ip != 0) return 1;
  return nonint(z->data.rp);
}

bool newApproxEq(const double& a, const double& b) { return approx_equal_reals(a, b); }
