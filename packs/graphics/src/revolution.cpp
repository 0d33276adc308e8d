// Surfaces of revolution over the mesh value of the mesh cores.
#include "graphics/revolution.h"

#include <cmath>
#include <functional>

#include "graphics_lists.h"
#include "mesh_sampling.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct ArgumentError {
  int message;  // 0: the key
  const char* key;
  int argument;
};

bool is_lambda(const sAnyval* v) { return v != nullptr && v->type == Lam; }

double real(const Anyval* v, int argument) {
  if (v == nullptr || v->type != Num) throw ArgumentError{2, nullptr, argument};
  const scalar_val z = reinterpret_cast<const sComplex*>(v)->data;
  if (z.ip != 0 || std::isnan(z.rp)) throw ArgumentError{2, nullptr, argument};
  return z.rp;
}

// A whole count of at least 1 (a count below 1 would divide by zero or size no row).
int count(const Anyval* v, int argument) {
  if (v == nullptr || v->type != Num) throw ArgumentError{41, nullptr, argument};
  const scalar_val z = reinterpret_cast<const sComplex*>(v)->data;
  if (z.ip != 0 || !(z.rp == std::floor(z.rp))) throw ArgumentError{41, nullptr, argument};
  if (z.rp < 1) throw ArgumentError{0, keys::MUST_BE_POSITIVE_INTEGER, argument};
  if (z.rp > INT32_MAX / 8) throw ArgumentError{23, nullptr, 0};
  return static_cast<int>(z.rp);
}

void lambda(const Anyval* v, int argument) {
  if (!is_lambda(v)) throw ArgumentError{40, nullptr, argument};
}

// A profile function's value: its error, message 57 for another kind, message 48 (argument 0)
// for an interruption.
double profile_value(XfnCallContext* ctx, Anyval* f, double t, int argument, Anyval*& scratch) {
  Anyval* v = graphics::evaluate(ctx, reinterpret_cast<aLambda*>(f), graphics::real_arguments(ctx, 1, &t), argument, scratch);
  if (v->type != Num) throw CreateMeshException(argument, 57, nullptr);
  return reinterpret_cast<const sComplex*>(v)->data.rp;
}

enum class Axis { z, x };

// The mesh of `rows` profile points (point(j) gives (a, b)) swept over columns + 1 angles.
Anyval* sweep(XfnCallContext* ctx, int rows, int columns, double theta0, double dtheta, Axis axis,
              const std::function<void(int, double&, double&)>& point) {
  const int64_t cells = int64_t{rows} * (int64_t{columns} + 1);
  if (cells > INT32_MAX / 8) throw CreateMeshException(0, 23, nullptr);
  graphics::Samples s = graphics::allocate_samples(ctx, cells);
  for (int k = 0; k <= columns; ++k) {
    const double theta = theta0 + k * dtheta;
    const double c = std::cos(theta), sn = std::sin(theta);
    for (int j = 0; j < rows; ++j) {
      double a = 0, b = 0;
      point(j, a, b);
      const double p[3] = {axis == Axis::z ? a * c : a, axis == Axis::z ? a * sn : b * c, axis == Axis::z ? b : b * sn};
      s.append(p);
    }
  }
  return graphics::mesh_value(ctx, s, rows, columns + 1);
}

template <class F>
Anyval* guarded(XfnCallContext* ctx, F&& body) {
  return graphics::build(ctx, [&]() -> Anyval* {
    try {
      return body();
    } catch (const ArgumentError& e) {
      if (e.message == 0) return value_of(aError::mk(ctx->gc, e.key, 0, e.argument, nullptr, nullptr));
      return graphics_error(ctx, e.message, e.argument);
    } catch (const CreateMeshException& e) {
      if (e.error != nullptr)
        return value_of(aError::mk(ctx->gc, static_cast<const aString*>(reinterpret_cast<const sError*>(e.error)->description),
                                   0, e.position, nullptr));
      return graphics_error(ctx, e.message, e.position);
    }
  });
}

Anyval* graph_surface(XfnCallContext* ctx, Anyval* f, Anyval* u0v, Anyval* u1v, Anyval* nuv, Anyval* nthetav, Axis axis) {
  return guarded(ctx, [&] {
    lambda(f, 1);
    const double u0 = real(u0v, 2), u1 = real(u1v, 3);
    const int nu = count(nuv, 4), ntheta = count(nthetav, 5);
    const double du = (u1 - u0) / nu;
    Anyval* scratch = nullptr;
    return sweep(ctx, nu + 1, ntheta, 0.0, kTwoPi / ntheta, axis, [&](int j, double& a, double& b) {
      const double u = u0 + j * du;
      a = u;
      b = profile_value(ctx, f, u, 1, scratch);
    });
  });
}

Anyval* point_surface(XfnCallContext* ctx, Anyval* points, Anyval* t0v, Anyval* t1v, Anyval* ntv, Axis axis) {
  return guarded(ctx, [&] {
    if (points == nullptr || points->type != Mat) throw ArgumentError{40, nullptr, 1};
    const auto* m = reinterpret_cast<const sMatrix*>(points);
    const int rows = m->data.dims[0], cols = m->data.dims[1];
    const bool complex_column = cols == 1 && m->data.rvp != nullptr && m->data.ivp != nullptr;
    bool real_pairs = cols == 2 && m->data.rvp != nullptr;
    if (real_pairs && m->data.ivp != nullptr)
      for (int k = 0; k < rows; ++k)
        for (int c = 0; c < 2; ++c)
          if (m->data.ivp[static_cast<int64_t>(c) * m->_anr + k] != 0) real_pairs = false;
    if (!complex_column && !real_pairs) throw ArgumentError{40, nullptr, 1};
    if (rows < 1) throw ArgumentError{40, nullptr, 1};
    for (int64_t k = 0; k < int64_t{rows} * cols; ++k) {
      const double e = m->data.rvp[(k / rows) * m->_anr + k % rows];
      if (std::isnan(e)) throw ArgumentError{40, nullptr, 1};  // nested values and NaN are no points
    }
    const double t0 = real(t0v, 2), t1 = real(t1v, 3);
    const int n = count(ntv, 4);
    return sweep(ctx, rows, n, t0, (t1 - t0) / n, axis, [&](int j, double& a, double& b) {
      a = m->data.rvp[j];
      b = complex_column ? m->data.ivp[j] : m->data.rvp[m->_anr + j];
    });
  });
}

}  // namespace

Anyval* RevSurfXY(XfnCallContext* ctx, Anyval* fa, Anyval* fb, Anyval* t0v, Anyval* t1v, Anyval* ntv,
                  Anyval* theta0v, Anyval* theta1v, Anyval* nthetav) {
  return guarded(ctx, [&] {
    lambda(fa, 1);
    lambda(fb, 2);
    const double t0 = real(t0v, 3), t1 = real(t1v, 4);
    const int nt = count(ntv, 5);
    const double theta0 = real(theta0v, 6), theta1 = real(theta1v, 7);
    const int ntheta = count(nthetav, 8);
    const double dt = (t1 - t0) / nt;
    Anyval* scratch = nullptr;
    return sweep(ctx, nt + 1, ntheta, theta0, (theta1 - theta0) / ntheta, Axis::z, [&](int j, double& a, double& b) {
      const double t = t0 + j * dt;
      a = profile_value(ctx, fa, t, 1, scratch);
      b = profile_value(ctx, fb, t, 2, scratch);
    });
  });
}

Anyval* RevSurfY(XfnCallContext* ctx, Anyval* f, Anyval* u0, Anyval* u1, Anyval* nu, Anyval* ntheta) {
  return graph_surface(ctx, f, u0, u1, nu, ntheta, Axis::z);
}
Anyval* RevSurfX(XfnCallContext* ctx, Anyval* f, Anyval* u0, Anyval* u1, Anyval* nu, Anyval* ntheta) {
  return graph_surface(ctx, f, u0, u1, nu, ntheta, Axis::x);
}
Anyval* RevSurfP(XfnCallContext* ctx, Anyval* points, Anyval* t0, Anyval* t1, Anyval* n) {
  return point_surface(ctx, points, t0, t1, n, Axis::z);
}
Anyval* RevSurfPX(XfnCallContext* ctx, Anyval* points, Anyval* t0, Anyval* t1, Anyval* n) {
  return point_surface(ctx, points, t0, t1, n, Axis::x);
}
