// The mesh and curve cores and the plot control's overloads over them.
#include <cstdint>

#include "mesh_sampling.h"

using graphics::Mapping;
using graphics::Samples;

namespace {

[[noreturn]] void fail(int position, int message) { throw CreateMeshException(position, message, nullptr); }

// The counts' product in 64 bits, refused beyond the value model's array size before
// anything is allocated.
int64_t grid_size(int64_t nu, int64_t nv) {
  const int64_t count = nu * nv;
  if (count > INT32_MAX / 8) fail(0, 23);
  return count;
}

enum class Mode { scalar, vector };

// The probe of a one-function core: a 3 x 1 matrix selects vectors, a number scalars.
Mode probe(XfnCallContext* ctx, aLambda* f, Cons* args, int not_number, Anyval*& scratch) {
  Anyval* v = graphics::evaluate(ctx, f, args, 1, scratch);
  if (v->type == Mat) {
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    if (m->data.dims[1] != 1 || m->data.dims[0] != 3) fail(1, 7);
    return Mode::vector;
  }
  if (v->type != Num) fail(1, not_number);
  return Mode::scalar;
}

// One sample of a one-function core: (first, second) are the parameters as the point's
// coordinates without a mapping.
void one_function_point(XfnCallContext* ctx, aLambda* f, Cons* args, Mode mode, double a, double b,
                        Mapping& mapping, Samples& s, Anyval*& scratch) {
  Anyval* v = graphics::evaluate(ctx, f, args, 1, scratch);
  double p[3];
  if (mode == Mode::vector) {
    graphics::vector_of(v, 1, p);
  } else {
    const double w = graphics::real_of(v, 1, 35);
    if (mapping.present()) {
      p[0] = w, p[1] = a, p[2] = b;
    } else {
      p[0] = a, p[1] = b, p[2] = w;
    }
  }
  mapping.apply(p, scratch);
  s.append(p);
}

}  // namespace

Anyval* CreateMesh(XfnCallContext* ctx, aLambda*& fx, aLambda*& fy, aLambda*& fz, const double& umin,
                   const double& umax, const double& vmin, const double& vmax, const int& nu,
                   const int& nv, aLambda*& mapping_cell, Anyval*& scratch) {
  if (nu < 2) fail(8, 54);
  if (nv < 2) fail(9, 54);
  const int64_t count = grid_size(nu, nv);
  Mapping mapping(ctx, mapping_cell, 10);
  const double du = (umax - umin) / (nu - 1);
  const double dv = (vmax - vmin) / (nv - 1);
  Samples s = graphics::allocate_samples(ctx, count);
  aLambda* const functions[3] = {fx, fy, fz};
  for (int i = 0; i < nv; ++i) {
    const double v = vmin + i * dv;
    for (int j = 0; j < nu; ++j) {
      const double uv[2] = {umin + j * du, v};
      double p[3];
      for (int k = 0; k < 3; ++k) {
        Cons* args = graphics::real_arguments(ctx, 2, uv);
        p[k] = graphics::real_of(graphics::evaluate(ctx, functions[k], args, k + 1, scratch), k + 1, 57);
      }
      mapping.apply(p, scratch);
      s.append(p);
    }
  }
  return graphics::mesh_value(ctx, s, nu, nv);
}

Anyval* CreateMesh(XfnCallContext* ctx, aLambda*& f, const double& umin, const double& umax,
                   const double& vmin, const double& vmax, const int& nu, const int& nv,
                   aLambda*& mapping_cell, Anyval*& scratch) {
  if (nu < 2) fail(6, 54);
  if (nv < 2) fail(7, 54);
  const int64_t count = grid_size(nu, nv);
  Mapping mapping(ctx, mapping_cell, 8);
  const double du = (umax - umin) / (nu - 1);
  const double dv = (vmax - vmin) / (nv - 1);
  const double first[2] = {umin, vmin};
  const Mode mode = probe(ctx, f, graphics::real_arguments(ctx, 2, first), 56, scratch);
  Samples s = graphics::allocate_samples(ctx, count);
  for (int i = 0; i < nv; ++i) {
    const double v = vmin + i * dv;
    for (int j = 0; j < nu; ++j) {
      const double uv[2] = {umin + j * du, v};
      one_function_point(ctx, f, graphics::real_arguments(ctx, 2, uv), mode, uv[0], uv[1], mapping, s, scratch);
    }
  }
  return graphics::mesh_value(ctx, s, nu, nv);
}

Anyval* CreateSpace(XfnCallContext* ctx, aLambda*& fx, aLambda*& fy, aLambda*& fz,
                    const double& tmin, const double& tmax, const int& n, aLambda*& mapping_cell,
                    Anyval*& scratch) {
  if (n < 2) fail(6, 54);
  Mapping mapping(ctx, mapping_cell, 7);
  const double dt = (tmax - tmin) / (n - 1);
  Samples s = graphics::allocate_samples(ctx, n);
  aLambda* const functions[3] = {fx, fy, fz};
  for (int k = 0; k < n; ++k) {
    const double t = tmin + k * dt;
    double p[3];
    for (int c = 0; c < 3; ++c)
      p[c] = graphics::real_of(graphics::evaluate(ctx, functions[c], graphics::real_arguments(ctx, 1, &t), c + 1, scratch),
                               c + 1, 35);
    mapping.apply(p, scratch);
    s.append(p);
  }
  return graphics::mesh_value(ctx, s, n, 1);
}

Anyval* CreateSpace(XfnCallContext* ctx, aLambda*& f, const double& tmin, const double& tmax,
                    const int& n, aLambda*& mapping_cell, Anyval*& scratch) {
  if (n < 2) fail(4, 54);
  Mapping mapping(ctx, mapping_cell, 5);
  const double dt = (tmax - tmin) / (n - 1);
  const Mode mode = probe(ctx, f, graphics::real_arguments(ctx, 1, &tmin), 59, scratch);
  Samples s = graphics::allocate_samples(ctx, n);
  for (int k = 0; k < n; ++k) {
    const double t = tmin + k * dt;
    one_function_point(ctx, f, graphics::real_arguments(ctx, 1, &t), mode, t, t, mapping, s, scratch);
  }
  return graphics::mesh_value(ctx, s, n, 1);
}

namespace {
aLambda* mapping_code(int mapping) { return reinterpret_cast<aLambda*>(static_cast<intptr_t>(mapping)); }
}  // namespace

Anyval* CreateMesh(XfnCallContext* ctx, aLambda* f, const double& umin, const double& umax,
                   const double& vmin, const double& vmax, const int& nu, const int& nv,
                   const int& mapping) {
  aLambda* cell = mapping_code(mapping);
  Anyval* scratch = nullptr;
  return CreateMesh(ctx, f, umin, umax, vmin, vmax, nu, nv, cell, scratch);
}

Anyval* CreateMesh(XfnCallContext* ctx, aLambda* fx, aLambda* fy, aLambda* fz, const double& umin,
                   const double& umax, const double& vmin, const double& vmax, const int& nu,
                   const int& nv, const int& mapping) {
  aLambda* cell = mapping_code(mapping);
  Anyval* scratch = nullptr;
  return CreateMesh(ctx, fx, fy, fz, umin, umax, vmin, vmax, nu, nv, cell, scratch);
}

Anyval* CreateSpace(XfnCallContext* ctx, aLambda* f, const double& tmin, const double& tmax,
                    const int& n, const int& mapping) {
  aLambda* cell = mapping_code(mapping);
  Anyval* scratch = nullptr;
  return CreateSpace(ctx, f, tmin, tmax, n, cell, scratch);
}

Anyval* CreateSpace(XfnCallContext* ctx, aLambda* fx, aLambda* fy, aLambda* fz, const double& tmin,
                    const double& tmax, const int& n, const int& mapping) {
  aLambda* cell = mapping_code(mapping);
  Anyval* scratch = nullptr;
  return CreateSpace(ctx, fx, fy, fz, tmin, tmax, n, cell, scratch);
}

// The plot control binds these by name.
#define GRAPHICS_EXPORT extern "C" __attribute__((visibility("default")))
GRAPHICS_EXPORT Anyval* graphics_CreateMesh(XfnCallContext* ctx, aLambda* f, const double& umin,
                                            const double& umax, const double& vmin, const double& vmax,
                                            const int& nu, const int& nv, const int& mapping) {
  return CreateMesh(ctx, f, umin, umax, vmin, vmax, nu, nv, mapping);
}
GRAPHICS_EXPORT Anyval* graphics_CreateMesh3(XfnCallContext* ctx, aLambda* fx, aLambda* fy, aLambda* fz,
                                             const double& umin, const double& umax, const double& vmin,
                                             const double& vmax, const int& nu, const int& nv,
                                             const int& mapping) {
  return CreateMesh(ctx, fx, fy, fz, umin, umax, vmin, vmax, nu, nv, mapping);
}
GRAPHICS_EXPORT Anyval* graphics_CreateSpace(XfnCallContext* ctx, aLambda* f, const double& tmin,
                                             const double& tmax, const int& n, const int& mapping) {
  return CreateSpace(ctx, f, tmin, tmax, n, mapping);
}
GRAPHICS_EXPORT Anyval* graphics_CreateSpace3(XfnCallContext* ctx, aLambda* fx, aLambda* fy, aLambda* fz,
                                              const double& tmin, const double& tmax, const int& n,
                                              const int& mapping) {
  return CreateSpace(ctx, fx, fy, fz, tmin, tmax, n, mapping);
}
