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

Canonical<MESH_SLOTS> mesh_form(const Arguments& a) {
  Canonical<MESH_SLOTS> c;
  c.set(F1, a, 1);
  auto three = [&] {
    a.function(3, 52);
    c.set(F2, a, 2);
    c.set(F3, a, 3);
  };
  auto ranges = [&](int first) {
    for (int k = 0; k < 4; ++k) {
      a.real(first + k);
      c.set(UMIN + k, a, first + k);
    }
  };
  switch (a.count()) {
    case 1:
      break;
    case 2:
      if (a.fn(2)) {
        c.set(MAP, a, 2);
      } else {
        c.set(NU, a, 2);
        c.set(NV, a, 2);
      }
      break;
    case 3:
      if (a.num(2)) {
        a.real(2);
        if (a.num(3)) {
          a.real(3);
          c.set(NU, a, 2);
          c.set(NV, a, 3);
        } else if (a.fn(3)) {
          c.set(NU, a, 2);
          c.set(NV, a, 2);
          c.set(MAP, a, 3);
        } else {
          throw FormError{59, 3};
        }
      } else if (a.fn(2)) {
        three();
      } else {
        throw FormError{59, 2};
      }
      break;
    case 4:
      if (a.num(2)) {
        a.real(2);
        a.real(3);
        a.function(4, 61);
        c.set(NU, a, 2);
        c.set(NV, a, 3);
        c.set(MAP, a, 4);
      } else if (a.fn(2)) {
        three();
        if (a.fn(4)) {
          c.set(MAP, a, 4);
        } else {
          c.set(NU, a, 4);
          c.set(NV, a, 4);
        }
      } else {
        throw FormError{59, 2};
      }
      break;
    case 5:
      if (a.num(2)) {
        ranges(2);
      } else if (a.fn(2)) {
        three();
        a.real(4);
        if (a.num(5)) {
          a.real(5);
          c.set(NU, a, 4);
          c.set(NV, a, 5);
        } else if (a.fn(5)) {
          c.set(NU, a, 4);
          c.set(NV, a, 4);
          c.set(MAP, a, 5);
        } else {
          throw FormError{59, 5};
        }
      } else {
        throw FormError{59, 2};
      }
      break;
    case 6:
      if (a.num(2)) {
        ranges(2);
        if (a.num(6)) {
          a.real(6);
          c.set(NU, a, 6);
          c.set(NV, a, 6);
        } else if (a.fn(6)) {
          c.set(MAP, a, 6);
        } else {
          throw FormError{59, 6};
        }
      } else if (a.fn(2)) {
        three();
        a.real(4);
        a.real(5);
        a.function(6, 61);
        c.set(NU, a, 4);
        c.set(NV, a, 5);
        c.set(MAP, a, 6);
      } else {
        throw FormError{59, 2};
      }
      break;
    case 7:
      if (a.num(2)) {
        ranges(2);
        a.real(6);
        c.set(NU, a, 6);
        if (a.num(7)) {
          a.real(7);
          c.set(NV, a, 7);
        } else if (a.fn(7)) {
          c.set(NV, a, 6);
          c.set(MAP, a, 7);
        } else {
          throw FormError{59, 7};
        }
      } else if (a.fn(2)) {
        three();
        ranges(4);
      } else {
        throw FormError{59, 2};
      }
      break;
    case 8:
      if (a.num(2)) {
        ranges(2);
        a.real(6);
        a.real(7);
        a.function(8, 61);
        c.set(NU, a, 6);
        c.set(NV, a, 7);
        c.set(MAP, a, 8);
      } else if (a.fn(2)) {
        three();
        ranges(4);
        if (a.num(8)) {
          a.real(8);
          c.set(NU, a, 8);
          c.set(NV, a, 8);
        } else if (a.fn(8)) {
          c.set(MAP, a, 8);
        } else {
          throw FormError{59, 8};
        }
      } else {
        throw FormError{59, 2};
      }
      break;
    case 9:
      a.function(2, 52);
      three();
      ranges(4);
      a.real(8);
      c.set(NU, a, 8);
      if (a.fn(9)) {
        c.set(NV, a, 8);
        c.set(MAP, a, 9);
      } else {
        c.set(NV, a, 9);
      }
      break;
    case 10:
      a.function(2, 52);
      three();
      ranges(4);
      a.real(8);
      a.real(9);
      a.function(10, 61);
      c.set(NU, a, 8);
      c.set(NV, a, 9);
      c.set(MAP, a, 10);
      break;
    default:
      throw FormError{34, 0};
  }
  return c;
}

Canonical<SPACE_SLOTS> space_form(const Arguments& a) {
  Canonical<SPACE_SLOTS> c;
  c.set(G1, a, 1);
  auto three = [&] {
    a.function(3, 53);
    c.set(G2, a, 2);
    c.set(G3, a, 3);
  };
  auto range = [&](int first) {
    a.real(first);
    a.real(first + 1);
    c.set(TMIN, a, first);
    c.set(TMAX, a, first + 1);
  };
  switch (a.count()) {
    case 1:
      break;
    case 2:
      c.set(a.fn(2) ? TMAP : TN, a, 2);
      break;
    case 3:
      if (a.num(2)) {
        a.real(2);
        if (a.num(3)) {
          range(2);
        } else if (a.fn(3)) {
          c.set(TN, a, 2);
          c.set(TMAP, a, 3);
        } else {
          throw FormError{59, 3};
        }
      } else if (a.fn(2)) {
        three();
      } else {
        throw FormError{59, 2};
      }
      break;
    case 4:
      if (a.num(2)) {
        range(2);
        if (a.num(4)) {
          a.real(4);
          c.set(TN, a, 4);
        } else if (a.fn(4)) {
          c.set(TMAP, a, 4);
        } else {
          throw FormError{59, 4};
        }
      } else if (a.fn(2)) {
        three();
        c.set(a.fn(4) ? TMAP : TN, a, 4);
      } else {
        throw FormError{59, 2};
      }
      break;
    case 5:
      if (a.num(2)) {
        range(2);
        a.real(4);
        a.function(5, 61);
        c.set(TN, a, 4);
        c.set(TMAP, a, 5);
      } else if (a.fn(2)) {
        three();
        a.real(4);
        if (a.num(5)) {
          range(4);
        } else if (a.fn(5)) {
          c.set(TN, a, 4);
          c.set(TMAP, a, 5);
        } else {
          throw FormError{59, 5};
        }
      } else {
        throw FormError{59, 2};
      }
      break;
    case 6:
      a.function(2, 53);
      three();
      range(4);
      if (a.num(6)) {
        a.real(6);
        c.set(TN, a, 6);
      } else if (a.fn(6)) {
        c.set(TMAP, a, 6);
      } else {
        throw FormError{59, 6};
      }
      break;
    case 7:
      a.function(2, 53);
      three();
      range(4);
      a.real(6);
      a.function(7, 61);
      c.set(TN, a, 6);
      c.set(TMAP, a, 7);
      break;
    default:
      throw FormError{34, 0};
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
