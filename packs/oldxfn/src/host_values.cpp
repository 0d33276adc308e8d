#include "host_values.h"

#include "values/embedded.h"
#include "values/errors.h"
#include "valuehelpers/engine_values.h"

namespace oldxfn {

Anyval* error_of(XfnCallContext* ctx, const char* key, int32_t argno, int32_t location) {
  return reinterpret_cast<Anyval*>(mkError(ctx->gc, key, argno, location));
}

Anyval* make_number(ItsAllocator* gc, double re, double im) {
  return reinterpret_cast<Anyval*>(::make_number(gc, re, im));
}

bool is_number(const Anyval* v) { return v && v->type == Num; }
bool is_matrix(const Anyval* v) { return v && (v->type == Mat || v->type == UMat); }
bool is_function(const Anyval* v) { return v && (v->type == Lam || v->type == Fun); }
bool is_string(const Anyval* v) { return v && v->type == Str; }

int32_t function_arity(const Anyval* v) {
  if (!v) return 0;
  if (v->type == Lam) return reinterpret_cast<const sLambda*>(v)->_arity;
  if (v->type == Fun) return reinterpret_cast<const sFunction*>(v)->_arity;
  return 0;
}

int32_t legacy_type_code(const Anyval* v) {
  if (!v) return 0;
  if (is_number(v)) {
    const auto& z = reinterpret_cast<const sComplex*>(v)->data;
    if (z.ip == 0) return 1;
    return z.rp == 0 ? 2 : 3;
  }
  if (is_matrix(v)) {
    const auto& m = reinterpret_cast<const sMatrix*>(v)->data;
    if (!m.rvp) return 6;
    return m.ivp ? 7 : 5;
  }
  if (v->type == Rng) return 256;
  if (is_function(v)) return 512;
  if (is_string(v)) return 4096;
  return 0;
}

}  // namespace oldxfn
