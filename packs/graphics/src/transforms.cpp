// The coordinate transforms: a column vector or separate coordinates in, a real column out.
#include <cmath>

#include "graphics/graphics.h"
#include "valuehelpers/value_casts.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// 2 or 3 coordinates and the message of a wrong vector (51 or 7).
template <int K>
constexpr int kShapeMessage = K == 2 ? 51 : 7;

template <int K, void (*Arithmetic)(const double*, double*)>
Anyval* vector_form(XfnCallContext* ctx, Anyval* v) {
  constexpr int M = kShapeMessage<K>;
  if (v == nullptr || v->type != Mat) return graphics_error(ctx, M, 1);
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  if (m->data.dims[1] != 1) return graphics_error(ctx, M, 1);
  if (m->data.ivp != nullptr)
    for (int r = 0; r < m->data.dims[0]; ++r)
      if (m->data.ivp[r] != 0) return graphics_error(ctx, M, 1);
  if (m->data.dims[0] != K) return graphics_error(ctx, M, 1);
  double in[K];
  for (int k = 0; k < K; ++k) {
    const double e = m->data.rvp ? m->data.rvp[k] : 0.0;
    if (std::isnan(e)) return graphics_error(ctx, 2, 1);  // nested values and NaN are no coordinates
    in[k] = e;
  }
  aMatrix* out = nullptr;
  try {
    out = aMatrix::mk(ctx->gc, K, 1, nullptr, nullptr);
  } catch (const std::bad_alloc&) {
    return graphics_error(ctx, 23, 0);
  }
  Arithmetic(in, out->data.rvp);
  return value_of(out);
}

template <int K, void (*Arithmetic)(const double*, double*)>
Anyval* entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count == 1) return vector_form<K, Arithmetic>(ctx, args[0]);
  if (count != K) return graphics_error(ctx, 50, 0);
  aMatrix* column = aMatrix::mk(ctx->gc, K, 1, nullptr, nullptr);
  for (int k = 0; k < K; ++k) {
    const Anyval* a = args[k];
    // A NaN is no coordinate either.
    if (a == nullptr || a->type != Num || reinterpret_cast<const sComplex*>(a)->data.ip != 0 ||
        std::isnan(reinterpret_cast<const sComplex*>(a)->data.rp))
      return graphics_error(ctx, 2, k + 1);
    column->data.rvp[k] = reinterpret_cast<const sComplex*>(a)->data.rp;
  }
  return vector_form<K, Arithmetic>(ctx, value_of(column));
}

template <int K, void (*Arithmetic)(const double*, double*)>
aRealVec* real_form(XfnCallContext* ctx, aRealVec* v) {
  aMatrix* out = aMatrix::mk(ctx->gc, K, 1, nullptr, nullptr);
  Arithmetic(v->data.rvp, out->data.rvp);
  return static_cast<aRealVec*>(out);
}

}  // namespace

void CircularPolarToCartesian(const double* in, double* out) {
  const double r = in[0], t = in[1];
  out[0] = r * std::cos(t);
  out[1] = r * std::sin(t);
}

void CartesianToCircularPolar(const double* in, double* out) {
  const double x = in[0], y = in[1];
  out[0] = std::sqrt(x * x + y * y);
  double t = std::atan2(y, x);
  if (!(t >= 0)) t += kTwoPi;
  out[1] = t;
}

void CylindricalToCartesian(const double* in, double* out) {
  const double r = in[0], t = in[1], z = in[2];
  out[0] = r * std::cos(t);
  out[1] = r * std::sin(t);
  out[2] = z;
}

void CartesianToCylindrical(const double* in, double* out) {
  const double x = in[0], y = in[1], z = in[2];
  out[0] = std::sqrt(x * x + y * y);
  out[1] = std::atan2(y, x);
  out[2] = z;
}

void SphericalPolarToCartesian(const double* in, double* out) {
  const double r = in[0], t = in[1], p = in[2];
  out[0] = r * std::sin(p) * std::cos(t);
  out[1] = r * std::sin(p) * std::sin(t);
  out[2] = r * std::cos(p);
}

void CartesianToSphericalPolar(const double* in, double* out) {
  const double x = in[0], y = in[1], z = in[2];
  const double r = std::sqrt(x * x + y * y + z * z);
  out[0] = r;
  out[1] = std::atan2(y, x);
  // The origin has no polar angle: it answers 0 rather than the arccosine of 0/0.
  out[2] = r == 0 ? 0.0 : std::acos(z / r);
}

#define GRAPHICS_DEFINE_TRANSFORM(name, k)                                                       \
  Anyval* name(XfnCallContext* ctx, int32_t count, Anyval** args) {                             \
    return entry<k, static_cast<void (*)(const double*, double*)>(&name)>(ctx, count, args);    \
  }                                                                                             \
  Anyval* name(XfnCallContext* ctx, Anyval* vector) {                                           \
    return vector_form<k, static_cast<void (*)(const double*, double*)>(&name)>(ctx, vector);   \
  }                                                                                             \
  aRealVec* name(XfnCallContext* ctx, aRealVec* vector) {                                       \
    return real_form<k, static_cast<void (*)(const double*, double*)>(&name)>(ctx, vector);     \
  }
GRAPHICS_TRANSFORMS(GRAPHICS_DEFINE_TRANSFORM)
#undef GRAPHICS_DEFINE_TRANSFORM
