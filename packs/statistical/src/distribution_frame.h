// The frame of the distribution built-ins: the value form tests the parameters (argument 2
// on), then dispatches on the first argument to the scalar form or a vector form, all inside
// the entry guard. The kernels do the arithmetic and throw message keys.
#pragma once

#include "statistical/distributions.h"
#include "statistical_values.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {

// Null for a number; "illegal context" for a function, lambda or range, "non-scalar value"
// for anything else, at position pos.
aError* parameter_error(XfnCallContext* ctx, Anyval* v, int pos);

inline bool is_real_column(Anyval* v) {
  return kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1 && is_real_matrix(v);
}
inline bool is_column(Anyval* v) { return kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1; }
inline bool real_number(const aComplex* z) { return z->data.ip == 0; }

// The error of a first argument that is neither a number nor an accepted vector.
inline Anyval* first_argument_error(XfnCallContext* ctx, Anyval* x, const char* key) {
  return value_of(mkError(ctx, is_function_like(x) ? keys::ILLEGAL_CONTEXT : key, 1, 0));
}

template <tsKernel2 K>
aComplex* scalar_form(XfnCallContext* ctx, aComplex* x, aComplex* a) {
  scalar_val r{};
  K(r, x->data, a->data);
  return new_number(ctx, r.rp, r.ip);
}
template <tsKernel3 K>
aComplex* scalar_form(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b) {
  scalar_val r{};
  K(r, x->data, a->data, b->data);
  return new_number(ctx, r.rp, r.ip);
}
template <tsKernel4 K>
aComplex* scalar_form(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b, aComplex* c) {
  scalar_val r{};
  K(r, x->data, a->data, b->data, c->data);
  return new_number(ctx, r.rp, r.ip);
}

template <tsKernel2 K>
Anyval* value_form(XfnCallContext* ctx, Anyval* x, Anyval* a) {
  return entry(ctx, [&]() -> Anyval* {
    if (aError* e = parameter_error(ctx, a, 2)) return value_of(e);
    if (kind_of(x) == Num) return value_of(scalar_form<K>(ctx, as<aComplex>(x), as<aComplex>(a)));
    if (is_column(x)) return value_of(tsVectorize(ctx, K, as<aVector>(x), as<aComplex>(a)));
    return first_argument_error(ctx, x, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
  });
}

template <tsKernel3 K>
Anyval* value_form(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b) {
  return entry(ctx, [&]() -> Anyval* {
    if (aError* e = parameter_error(ctx, a, 2)) return value_of(e);
    if (aError* e = parameter_error(ctx, b, 3)) return value_of(e);
    aComplex* pa = as<aComplex>(a);
    aComplex* pb = as<aComplex>(b);
    if (kind_of(x) == Num) return value_of(scalar_form<K>(ctx, as<aComplex>(x), pa, pb));
    if (is_real_column(x)) {
      aRealVec* v = as<aRealVec>(x);
      if (real_number(pa) && real_number(pb))
        return value_of(tsVectorize(ctx, K, v, static_cast<aPureReal*>(pa),
                                    static_cast<aPureReal*>(pb)));
      return value_of(tsNcVectorize(ctx, K, v, pa, pb));
    }
    return first_argument_error(ctx, x, keys::XFN_MUST_BE_SCALAR_OR_REAL_VECTOR);
  });
}

template <tsKernel4 K>
Anyval* value_form(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b, Anyval* c) {
  return entry(ctx, [&]() -> Anyval* {
    if (aError* e = parameter_error(ctx, a, 2)) return value_of(e);
    if (aError* e = parameter_error(ctx, b, 3)) return value_of(e);
    if (aError* e = parameter_error(ctx, c, 4)) return value_of(e);
    aComplex* pa = as<aComplex>(a);
    aComplex* pb = as<aComplex>(b);
    aComplex* pc = as<aComplex>(c);
    if (kind_of(x) == Num) return value_of(scalar_form<K>(ctx, as<aComplex>(x), pa, pb, pc));
    if (is_real_column(x)) {
      aRealVec* v = as<aRealVec>(x);
      if (real_number(pa) && real_number(pb) && real_number(pc))
        return value_of(tsVectorize(ctx, K, v, static_cast<aPureReal*>(pa),
                                    static_cast<aPureReal*>(pb), static_cast<aPureReal*>(pc)));
      return value_of(tsNcVectorize(ctx, K, v, pa, pb, pc));
    }
    return first_argument_error(ctx, x, keys::XFN_MUST_BE_SCALAR_OR_REAL_VECTOR);
  });
}

// Kernel helpers: the first argument whose imaginary part is not exactly 0 throws its key.
inline void require_real(const scalar_val& v, const char* key) {
  if (v.ip != 0) throw key;
}
// require_real of each argument in turn, the n-th throwing "n.must be real".
template <class... V>
void require_reals(const V&... v) {
  int argno = 0;
  ((++argno, require_real(v, keys::MUST_BE_REAL_ARG[argno])), ...);
}
inline void set_result(scalar_val& out, double value) {
  out.rp = value;
  out.ip = 0;
}

}  // namespace statistical

// The value, scalar and vector forms of a built-in of two, three or four arguments, each the
// frame applied to the kernel f##_kernel (defined at global scope, as the pack's entries are).
#define STATISTICAL_DEFINE_THREE(f)                                                        \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b) {                        \
    return statistical::value_form<f##_kernel>(ctx, x, a, b);                              \
  }                                                                                        \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b) {                \
    return statistical::scalar_form<f##_kernel>(ctx, x, a, b);                             \
  }                                                                                        \
  aRealVec* f(XfnCallContext* ctx, aRealVec* x, aPureReal* a, aPureReal* b) {              \
    return tsVectorize(ctx, f##_kernel, x, a, b);                                          \
  }                                                                                        \
  aCplxVec* f(XfnCallContext* ctx, aRealVec* x, aComplex* a, aComplex* b) {                \
    return tsNcVectorize(ctx, f##_kernel, x, a, b);                                        \
  }
#define STATISTICAL_DEFINE_TWO(f)                                                          \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a) {                                   \
    return statistical::value_form<f##_kernel>(ctx, x, a);                                 \
  }                                                                                        \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a) {                             \
    return statistical::scalar_form<f##_kernel>(ctx, x, a);                                \
  }                                                                                        \
  aVector* f(XfnCallContext* ctx, aVector* x, aComplex* a) {                               \
    return tsVectorize(ctx, f##_kernel, x, a);                                             \
  }
#define STATISTICAL_DEFINE_FOUR(f)                                                         \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b, Anyval* c) {             \
    return statistical::value_form<f##_kernel>(ctx, x, a, b, c);                           \
  }                                                                                        \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b, aComplex* c) {   \
    return statistical::scalar_form<f##_kernel>(ctx, x, a, b, c);                          \
  }                                                                                        \
  aRealVec* f(XfnCallContext* ctx, aRealVec* x, aPureReal* a, aPureReal* b,                \
              aPureReal* c) {                                                              \
    return tsVectorize(ctx, f##_kernel, x, a, b, c);                                       \
  }                                                                                        \
  aCplxVec* f(XfnCallContext* ctx, aRealVec* x, aComplex* a, aComplex* b, aComplex* c) {   \
    return tsNcVectorize(ctx, f##_kernel, x, a, b, c);                                     \
  }
