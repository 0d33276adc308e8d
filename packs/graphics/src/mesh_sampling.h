// What the mesh and curve cores share: the mapping step, evaluation of user functions and
// the mesh value.
#pragma once

#include <cstdint>

#include "graphics/graphics.h"

namespace graphics {

inline constexpr intptr_t kSpherical = 1;
inline constexpr intptr_t kCylindrical = 2;

// The coordinate mapping of one call with its arity state (-1 none, 1 or 3 a function's
// form, 0 a built-in still to be probed).
class Mapping {
 public:
  Mapping(XfnCallContext* ctx, aLambda* cell, int position);
  bool present() const { return state_ != -1; }
  // Maps the point in place; throws CreateMeshException.
  void apply(double p[3], Anyval*& scratch);

 private:
  bool try_form(int form, const double p[3], double out[3], Anyval*& scratch, bool probing);
  XfnCallContext* ctx_;
  aLambda* cell_;
  int position_;
  int state_;
};

// The three coordinate arrays of a core, collector planes of `count` doubles.
struct Samples {
  double* x = nullptr;
  double* y = nullptr;
  double* z = nullptr;
  int64_t filled = 0;
  void append(const double p[3]) {
    x[filled] = p[0];
    y[filled] = p[1];
    z[filled] = p[2];
    ++filled;
  }
};
// Throws (0, 23) when count is beyond the value model's array size or memory runs out.
Samples allocate_samples(XfnCallContext* ctx, int64_t count);

// The mesh value: a 1 x 1 matrix holding a 3 x 1 matrix of X, Y, Z (rows x cols each).
Anyval* mesh_value(XfnCallContext* ctx, const Samples& s, int rows, int cols);

// Evaluates f with the arguments; throws on an interruption or an error value (position p).
Anyval* evaluate(XfnCallContext* ctx, aLambda* f, Cons* args, int position, Anyval*& scratch);

// A real number's value of a scalar function at position p: 57 (or `not_number`) for another
// kind, 2 for a complex number.
double real_of(const Anyval* v, int position, int not_number);

// A one-column real matrix of three rows, as (x, y, z); throws 60, 2 or 7 at p.
void vector_of(const Anyval* v, int position, double out[3]);

Cons* real_arguments(XfnCallContext* ctx, int n, const double* values);

}  // namespace graphics
