// CreateMesh and CreateSpace as worksheet functions: the argument forms, their defaults and
// checks, and the translation of a core's failure into an error value at the user's argument.
#include <array>
#include <cmath>
#include <cstdint>

#include "mesh_sampling.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_casts.h"
#include "valueops/constructors.h"

namespace {

bool is_function(const sAnyval* v) { return v != nullptr && (v->type == Lam || v->type == Fun); }
bool is_number(const sAnyval* v) { return v != nullptr && v->type == Num; }

// A recognition failure: message at the user's argument.
struct FormError {
  int message;
  int argument;
};

// The user's arguments, 1-based, and the checks of the form tables.
class Arguments {
 public:
  Arguments(int32_t count, Anyval** args) : count_(count), args_(args) {}
  Anyval* operator[](int k) const { return args_[k - 1]; }
  bool fn(int k) const { return is_function((*this)[k]); }
  bool num(int k) const { return is_number((*this)[k]); }
  // A real number, else 2 (a complex number) or 59 (another kind).
  void real(int k) const {
    if (!num(k)) throw FormError{59, k};
    if (reinterpret_cast<const sComplex*>((*this)[k])->data.ip != 0) throw FormError{2, k};
  }
  void function(int k, int message) const {
    if (!fn(k)) throw FormError{message, k};
  }
  int32_t count() const { return count_; }

 private:
  int32_t count_;
  Anyval** args_;
};

// A canonical argument set: the values and the user argument of each (0: a default).
template <size_t N>
struct Canonical {
  std::array<Anyval*, N> value{};
  std::array<int, N> from{};
  void set(size_t slot, const Arguments& a, int k) {
    value[slot] = a[k];
    from[slot] = k;
  }
};

// Canonical slots.
enum Mesh : size_t { F1, F2, F3, UMIN, UMAX, VMIN, VMAX, NU, NV, MAP, MESH_SLOTS };
enum Space : size_t { G1, G2, G3, TMIN, TMAX, TN, TMAP, SPACE_SLOTS };

// The functions' form: with three or more arguments, a function second starts three
// functions (from `three_from` arguments on it must be one), a number one; else the message.
// Gives the first argument after the functions.
template <class Three>
int function_form(const Arguments& a, int three_from, int message, Three three) {
  if (a.count() >= three_from) a.function(2, message);
  if (a.count() < 3) return 2;
  if (a.fn(2)) {
    three();
    return 4;
  }
  if (!a.num(2)) throw FormError{59, 2};
  return 2;
}

// F1 [F2 F3] [UMIN UMAX VMIN VMAX] [NU [NV]] [MAP]
Canonical<MESH_SLOTS> mesh_form(const Arguments& a) {
  Canonical<MESH_SLOTS> c;
  c.set(F1, a, 1);
  if (a.count() > 10) throw FormError{34, 0};
  int k = function_form(a, 9, 52, [&] {
    a.function(3, 52);
    c.set(F2, a, 2);
    c.set(F3, a, 3);
  });
  const bool ranges = a.count() - k + 1 >= 4;
  if (ranges) {
    for (int j = 0; j < 4; ++j) {
      a.real(k + j);
      c.set(UMIN + j, a, k + j);
    }
    k += 4;
  }
  auto counts = [&](int nu, int nv) {
    c.set(NU, a, nu);
    c.set(NV, a, nv);
  };
  switch (a.count() - k + 1) {
    case 0:
      break;
    case 1:
      // One count for both directions, or the mapping; after the ranges the count is checked.
      if (a.fn(k)) {
        c.set(MAP, a, k);
      } else if (!ranges || a.num(k)) {
        if (ranges) a.real(k);
        counts(k, k);
      } else {
        throw FormError{59, k};
      }
      break;
    case 2:
      a.real(k);
      if (a.fn(k + 1)) {
        counts(k, k);
        c.set(MAP, a, k + 1);
      } else if (a.count() == 9) {
        // Every slot but the mapping given: the last is the second count, checked as one.
        counts(k, k + 1);
      } else if (a.num(k + 1)) {
        a.real(k + 1);
        counts(k, k + 1);
      } else {
        throw FormError{59, k + 1};
      }
      break;
    default:
      a.real(k);
      a.real(k + 1);
      a.function(k + 2, 61);
      counts(k, k + 1);
      c.set(MAP, a, k + 2);
  }
  return c;
}

// G1 [G2 G3] [TMIN TMAX] [TN] [MAP]
Canonical<SPACE_SLOTS> space_form(const Arguments& a) {
  Canonical<SPACE_SLOTS> c;
  c.set(G1, a, 1);
  if (a.count() > 7) throw FormError{34, 0};
  int k = function_form(a, 6, 53, [&] {
    a.function(3, 53);
    c.set(G2, a, 2);
    c.set(G3, a, 3);
  });
  int left = a.count() - k + 1;
  bool range = left >= 3;
  if (left == 2) {
    // Two numbers are the range; a number and a function the count and the mapping.
    a.real(k);
    range = a.num(k + 1);
  }
  if (range) {
    a.real(k);
    a.real(k + 1);
    c.set(TMIN, a, k);
    c.set(TMAX, a, k + 1);
    k += 2;
    left -= 2;
  }
  switch (left) {
    case 0:
      break;
    case 1:
      // The count or the mapping; after the range the count is checked.
      if (a.fn(k)) {
        c.set(TMAP, a, k);
      } else if (!range || a.num(k)) {
        if (range) a.real(k);
        c.set(TN, a, k);
      } else {
        throw FormError{59, k};
      }
      break;
    default:
      a.real(k);
      if (!range && !a.fn(k + 1)) throw FormError{59, k + 1};
      a.function(k + 1, 61);
      c.set(TN, a, k);
      c.set(TMAP, a, k + 1);
  }
  return c;
}

// The core's position of each canonical slot: three functions, else one.
constexpr int kMeshPositions[2][MESH_SLOTS] = {{1, 0, 0, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
constexpr int kSpacePositions[2][SPACE_SLOTS] = {{1, 0, 0, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}};

// The error value of a core's failure, at the user's argument.
template <size_t N>
Anyval* located(XfnCallContext* ctx, const CreateMeshException& e, const Canonical<N>& c,
                const int (&positions)[N]) {
  int argument = e.position;
  for (size_t s = 0; s < N; ++s)
    if (positions[s] == e.position && e.position >= 1 && c.from[s] != 0) argument = c.from[s];
  if (e.error != nullptr) {
    const auto* error = reinterpret_cast<const sError*>(e.error);
    return value_of(aError::mk(ctx->gc, static_cast<const aString*>(error->description), 0, argument, nullptr));
  }
  return graphics_error(ctx, e.message, argument);
}

// Checks of the canonical set: a real number (59, 2), a whole one (41) for counts.
double checked_real(const Anyval* v, int position) {
  if (!is_number(v)) throw CreateMeshException(position, 59, nullptr);
  const scalar_val z = reinterpret_cast<const sComplex*>(v)->data;
  // A NaN bound or count is no real number.
  if (z.ip != 0 || std::isnan(z.rp)) throw CreateMeshException(position, 2, nullptr);
  return z.rp;
}
int checked_count(const Anyval* v, int position) {
  const double x = checked_real(v, position);
  if (!isBigInteger(x)) throw CreateMeshException(position, 41, nullptr);
  // Counts beyond an int are refused by the cores as too large a grid.
  if (x > INT32_MAX) return INT32_MAX;
  if (x < INT32_MIN) return INT32_MIN;
  return static_cast<int>(x);
}
void checked_function(const Anyval* v, int position, int message) {
  if (!is_function(v)) throw CreateMeshException(position, message, nullptr);
}

Anyval* number_value(XfnCallContext* ctx, double x) { return value_of(make_number(ctx->gc, x, 0)); }

}  // namespace

Anyval* CreateMesh(XfnCallContext* ctx, Anyval* f1, Anyval* f2, Anyval* f3, Anyval* umin,
                   Anyval* umax, Anyval* vmin, Anyval* vmax, Anyval* nu, Anyval* nv,
                   Anyval* mapping) {
  const bool three = f2 != nullptr;
  const int p = three ? 4 : 2;
  checked_function(f1, 1, 52);
  if (three) {
    checked_function(f2, 2, 52);
    checked_function(f3, 3, 52);
  }
  const double u0 = checked_real(umin, p), u1 = checked_real(umax, p + 1);
  const double v0 = checked_real(vmin, p + 2), v1 = checked_real(vmax, p + 3);
  const int n_u = checked_count(nu, p + 4), n_v = checked_count(nv, p + 5);
  if (mapping != nullptr) checked_function(mapping, p + 6, 61);
  auto* cell = reinterpret_cast<aLambda*>(mapping);
  Anyval* scratch = nullptr;
  auto* g1 = reinterpret_cast<aLambda*>(f1);
  if (!three) return CreateMesh(ctx, g1, u0, u1, v0, v1, n_u, n_v, cell, scratch);
  auto* g2 = reinterpret_cast<aLambda*>(f2);
  auto* g3 = reinterpret_cast<aLambda*>(f3);
  return CreateMesh(ctx, g1, g2, g3, u0, u1, v0, v1, n_u, n_v, cell, scratch);
}

Anyval* CreateSpace(XfnCallContext* ctx, Anyval* f1, Anyval* f2, Anyval* f3, Anyval* tmin,
                    Anyval* tmax, Anyval* n, Anyval* mapping) {
  const bool three = f2 != nullptr;
  const int p = three ? 4 : 2;
  checked_function(f1, 1, 53);
  if (three) {
    checked_function(f2, 2, 53);
    checked_function(f3, 3, 53);
  }
  const double t0 = checked_real(tmin, p), t1 = checked_real(tmax, p + 1);
  const int count = checked_count(n, p + 2);
  if (mapping != nullptr) checked_function(mapping, p + 3, 61);
  auto* cell = reinterpret_cast<aLambda*>(mapping);
  Anyval* scratch = nullptr;
  auto* g1 = reinterpret_cast<aLambda*>(f1);
  if (!three) return CreateSpace(ctx, g1, t0, t1, count, cell, scratch);
  auto* g2 = reinterpret_cast<aLambda*>(f2);
  auto* g3 = reinterpret_cast<aLambda*>(f3);
  return CreateSpace(ctx, g1, g2, g3, t0, t1, count, cell, scratch);
}

Anyval* CreateMesh(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count <= 0) return graphics_error(ctx, 33, 0);
  if (count >= 11) return graphics_error(ctx, 34, 0);
  const Arguments a(count, args);
  if (!a.fn(1)) return graphics_error(ctx, 52, 1);
  Canonical<MESH_SLOTS> c;
  try {
    c = mesh_form(a);
  } catch (const FormError& e) {
    return graphics_error(ctx, e.message, e.argument);
  }
  const bool three = c.value[F2] != nullptr;
  try {
    auto given = [&](size_t slot, double fallback) {
      return c.value[slot] != nullptr ? c.value[slot] : number_value(ctx, fallback);
    };
    return CreateMesh(ctx, c.value[F1], c.value[F2], c.value[F3], given(UMIN, -5), given(UMAX, 5),
                      given(VMIN, -5), given(VMAX, 5), given(NU, 20), given(NV, 20), c.value[MAP]);
  } catch (const CreateMeshException& e) {
    return located(ctx, e, c, kMeshPositions[three ? 1 : 0]);
  }
}

Anyval* CreateSpace(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count <= 0) return graphics_error(ctx, 33, 0);
  if (count >= 8) return graphics_error(ctx, 34, 0);
  const Arguments a(count, args);
  if (!a.fn(1)) return graphics_error(ctx, 53, 1);
  Canonical<SPACE_SLOTS> c;
  try {
    c = space_form(a);
  } catch (const FormError& e) {
    return graphics_error(ctx, e.message, e.argument);
  }
  const bool three = c.value[G2] != nullptr;
  try {
    auto given = [&](size_t slot, double fallback) {
      return c.value[slot] != nullptr ? c.value[slot] : number_value(ctx, fallback);
    };
    return CreateSpace(ctx, c.value[G1], c.value[G2], c.value[G3], given(TMIN, -5), given(TMAX, 5),
                       given(TN, 20), c.value[TMAP]);
  } catch (const CreateMeshException& e) {
    return located(ctx, e, c, kSpacePositions[three ? 1 : 0]);
  }
}
