// The scalar kernels: orders, reflections and the real-axis rules.
#include "kernels.h"

#include <cmath>

#include "bessel/drivers.h"
#include "math_constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace bessel {

namespace {

constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kRealLimit = 9.2233e18;     // beyond it a real shortcut loses all digits
constexpr double kSphericalZero = 1e-304;   // js at |z| below it is its value at 0

enum class Kode { plain = 1, scaled = 2 };

double real_order(const scalar_val& a) {
  if (a.ip != 0.0) throw keys::MUST_BE_REAL_ARG[1];
  // A NaN order fails every order test, and the reflections would recurse on it for ever.
  if (std::isnan(a.rp)) throw keys::DOMAIN_ERROR;
  return a.rp;
}

bool whole(double x) { return nonint(x) == 0; }
int whole_value(double a) { return static_cast<int>(std::trunc(a + 0.2)); }

// J and I of order v are real at a real z >= 0, and at every real z for a whole order; on
// the negative axis a fractional order has a complex value, which is kept.
bool real_valued(const scalar_val& z, double v) {
  return z.ip == 0.0 && (z.rp >= 0.0 || whole(v));
}

double real_argument(double x) {
  if (!(std::fabs(x) <= kRealLimit)) throw keys::SIGNIFICANCE_LOST;
  return x;
}

// One member of each routine; the flag becomes a message key.
using Routine = decltype(&ZBESJ);
scalar_val member(Routine routine, const scalar_val& z, double a, Kode kode) {
  double r = 0, i = 0;
  int nz = 0, ierr = 0;
  routine(z.rp, z.ip, a, static_cast<int>(kode), 1, &r, &i, nz, ierr);
  ierr_to_error(ierr);
  return {r, i};
}
scalar_val besj(const scalar_val& z, double a, Kode kode) { return member(ZBESJ, z, a, kode); }
scalar_val besi(const scalar_val& z, double a, Kode kode) { return member(ZBESI, z, a, kode); }
scalar_val besk(const scalar_val& z, double a, Kode kode) { return member(ZBESK, z, a, kode); }
scalar_val besy(const scalar_val& z, double a, Kode kode) {
  double r = 0, i = 0, wr = 0, wi = 0;
  int nz = 0, ierr = 0;
  ZBESY(z.rp, z.ip, a, static_cast<int>(kode), 1, &r, &i, nz, &wr, &wi, ierr);
  ierr_to_error(ierr);
  return {r, i};
}
scalar_val besh(const scalar_val& z, double a, Kode kode, int m) {
  double r = 0, i = 0;
  int nz = 0, ierr = 0;
  ZBESH(z.rp, z.ip, a, static_cast<int>(kode), m, 1, &r, &i, nz, ierr);
  ierr_to_error(ierr);
  return {r, i};
}

// Members as the kernels give them: J and Y as the routines answer, I with the imaginary
// part cleared where it is real, K on the positive real axis.
void j_member(scalar_val& out, const scalar_val& z, double v, Kode kode) { out = besj(z, v, kode); }
void y_member(scalar_val& out, const scalar_val& z, double v, Kode kode) { out = besy(z, v, kode); }
void i_member(scalar_val& out, const scalar_val& z, double v, Kode kode) {
  out = besi(z, v, kode);
  if (real_valued(z, v)) out.ip = 0.0;
}
void k_member(scalar_val& out, const scalar_val& z, double v, Kode kode) {
  out = besk(z, v, kode);
  if (z.ip == 0.0 && z.rp > 0.0) out.ip = 0.0;
}

scalar_val neg(const scalar_val& v) { return {-v.rp, -v.ip}; }
scalar_val add(const scalar_val& p, const scalar_val& q) { return {p.rp + q.rp, p.ip + q.ip}; }
scalar_val scale(double s, const scalar_val& v) { return {s * v.rp, s * v.ip}; }

// A negative half-integer order -v: m = 2v as an integer.
int twice_order(double a) { return static_cast<int>(std::trunc(-2.0 * a + 0.2)); }

void airy(scalar_val& out, const scalar_val& z, bool bi, int id, Kode kode) {
  double r = 0, i = 0;
  int nz = 0, ierr = 0;
  if (bi) {
    ZBIRY(z.rp, z.ip, id, static_cast<int>(kode), r, i, ierr);
  } else {
    ZAIRY(z.rp, z.ip, id, static_cast<int>(kode), r, i, nz, ierr);
  }
  // Real on the real axis, but for the scaled Ai and Ai' on the negative axis, whose factor
  // exp(zeta) is complex there.
  const bool complex_scale = !bi && kode == Kode::scaled && z.rp < 0.0;
  if (z.ip == 0.0 && !complex_scale) i = 0.0;
  out = {r, i};
  ierr_to_error(ierr);
}

void hankel(scalar_val& out, const scalar_val& a, const scalar_val& z, Kode kode, int m) {
  const double v = real_order(a);
  if (v >= 0.0) {
    out = besh(z, v, kode, m);
    return;
  }
  // H1(-v) = e^{i v pi} H1(v), H2(-v) = e^{-i v pi} H2(v).
  scalar_val h{};
  hankel(h, {-v, 0.0}, z, kode, m);
  const double turn = (m == 1 ? -v : v) * kPi;
  out = cplx_mul(h, cplx_exp({0.0, turn}));
}

}  // namespace

// The scaled forms of the family F over its member routine: at the argument's order, at 0
// and at 1.
#define BESSEL_SCALED_FORMS(F, member)                                                      \
  void E##F##n(scalar_val& out, const scalar_val& a, const scalar_val& z) {                 \
    member(out, z, real_order(a), Kode::scaled);                                            \
  }                                                                                         \
  void E##F##0(scalar_val& out, const scalar_val& z) { member(out, z, 0.0, Kode::scaled); } \
  void E##F##1(scalar_val& out, const scalar_val& z) { member(out, z, 1.0, Kode::scaled); }

namespace kernels {

void J0(scalar_val& out, const scalar_val& z) {
  if (z.ip == 0.0) {
    out = {::j0(real_argument(z.rp)), 0.0};
    return;
  }
  out = besj(z, 0.0, Kode::plain);
}

void J1(scalar_val& out, const scalar_val& z) {
  if (z.ip == 0.0) {
    out = {::j1(real_argument(z.rp)), 0.0};
    return;
  }
  out = besj(z, 1.0, Kode::plain);
}

namespace {

// J (y false) or Y (y true) of a negative order v:
//   J(-v) = cos(v pi) J(v) - sin(v pi) Y(v),  Y(-v) = sin(v pi) J(v) + cos(v pi) Y(v),
// and for a multiple of 1/2 the quarter turns: plus or minus J or Y of the order -v.
void negative_order(scalar_val& out, double v, const scalar_val& z, bool y) {
  if (!whole(2.0 * v)) {
    scalar_val j{}, yv{};
    Jn(j, {-v, 0.0}, z);
    Yn(yv, {-v, 0.0}, z);
    const double c = std::cos(-v * kPi), s = std::sin(-v * kPi);
    out = y ? add(scale(s, j), scale(c, yv)) : add(scale(c, j), scale(-s, yv));
    return;
  }
  struct Turn {
    bool y, negate;
  };
  static constexpr Turn kJTurns[4] = {{false, false}, {true, true}, {false, true}, {true, false}};
  static constexpr Turn kYTurns[4] = {{true, false}, {false, false}, {true, true}, {false, true}};
  const int m = twice_order(v);
  const Turn turn = (y ? kYTurns : kJTurns)[m % 4];
  if (y && m % 4 == 3 && z.rp == 0.0 && z.ip == 0.0) throw keys::SINGULARITY;
  scalar_val r{};
  (turn.y ? Yn : Jn)(r, {m / 2.0, 0.0}, z);
  out = turn.negate ? neg(r) : r;
}

}  // namespace

void Jn(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  const double v = real_order(a);
  if (z.ip == 0.0 && v >= 0.0 && whole(v)) {
    const int n = whole_value(v);
    if (n == 0) return J0(out, z);
    if (n == 1) return J1(out, z);
    const double x = real_argument(std::fabs(z.rp));
    double r = ::jn(n, x);
    if (z.rp < 0.0 && n % 2 != 0) r = -r;
    out = {r, 0.0};
    return;
  }
  if (v >= 0.0) {
    out = besj(z, v, Kode::plain);
    if (real_valued(z, v)) out.ip = 0.0;
    return;
  }
  negative_order(out, v, z, false);
}

BESSEL_SCALED_FORMS(J, j_member)

void Y0(scalar_val& out, const scalar_val& z) {
  if (z.ip == 0.0 && z.rp > 0.0) {
    out = {::y0(real_argument(z.rp)), 0.0};
    return;
  }
  out = besy(z, 0.0, Kode::plain);
}

void Y1(scalar_val& out, const scalar_val& z) {
  if (z.ip == 0.0 && z.rp > 0.0) {
    out = {::y1(real_argument(z.rp)), 0.0};
    return;
  }
  out = besy(z, 1.0, Kode::plain);
}

void Yn(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  const double v = real_order(a);
  if (z.ip == 0.0 && z.rp >= 0.0 && v >= 0.0 && whole(v)) {
    const int n = whole_value(v);
    if (n == 0) return Y0(out, z);
    if (n == 1) return Y1(out, z);
    out = {::yn(n, real_argument(z.rp)), 0.0};
    return;
  }
  if (v >= 0.0) {
    out = besy(z, v, Kode::plain);
    if (z.ip == 0.0 && z.rp > 0.0) out.ip = 0.0;
    return;
  }
  negative_order(out, v, z, true);
}

BESSEL_SCALED_FORMS(Y, y_member)

void In(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  const double v = real_order(a);
  if (v >= 0.0) return i_member(out, z, v, Kode::plain);
  if (whole(v)) return In(out, {std::trunc(0.2 - v), 0.0}, z);
  // I(-v) = I(v) + (2/pi) sin(v pi) K(v).
  scalar_val i{}, k{};
  In(i, {-v, 0.0}, z);
  Kn(k, {-v, 0.0}, z);
  out = add(i, scale(kTwoOverPi * std::sin(-v * kPi), k));
}
void I0(scalar_val& out, const scalar_val& z) { i_member(out, z, 0.0, Kode::plain); }
void I1(scalar_val& out, const scalar_val& z) { i_member(out, z, 1.0, Kode::plain); }
BESSEL_SCALED_FORMS(I, i_member)

void Kn(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  const double v = real_order(a);
  k_member(out, z, v < 0.0 ? -v : v, Kode::plain);
}
void K0(scalar_val& out, const scalar_val& z) { k_member(out, z, 0.0, Kode::plain); }
void K1(scalar_val& out, const scalar_val& z) { k_member(out, z, 1.0, Kode::plain); }
BESSEL_SCALED_FORMS(K, k_member)

void H1(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  hankel(out, a, z, Kode::plain, 1);
}
void H2(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  hankel(out, a, z, Kode::plain, 2);
}
void EH1(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  hankel(out, a, z, Kode::scaled, 1);
}
void EH2(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  hankel(out, a, z, Kode::scaled, 2);
}

void Ai(scalar_val& out, const scalar_val& z) { airy(out, z, false, 0, Kode::plain); }
void EAi(scalar_val& out, const scalar_val& z) { airy(out, z, false, 0, Kode::scaled); }
void dAi(scalar_val& out, const scalar_val& z) { airy(out, z, false, 1, Kode::plain); }
void EdAi(scalar_val& out, const scalar_val& z) { airy(out, z, false, 1, Kode::scaled); }
void Bi(scalar_val& out, const scalar_val& z) { airy(out, z, true, 0, Kode::plain); }
void EBi(scalar_val& out, const scalar_val& z) { airy(out, z, true, 0, Kode::scaled); }
void dBi(scalar_val& out, const scalar_val& z) { airy(out, z, true, 1, Kode::plain); }
void EdBi(scalar_val& out, const scalar_val& z) { airy(out, z, true, 1, Kode::scaled); }

void js(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  const double v = real_order(a);
  if (std::fabs(z.rp) < kSphericalZero && std::fabs(z.ip) < kSphericalZero) {
    out = {v == 0.0 ? 1.0 : 0.0, 0.0};
    return;
  }
  const scalar_val w = cplx_sqrt(cplx_div({kPi / 2.0, 0.0}, z));
  scalar_val j{};
  Jn(j, {v + 0.5, 0.0}, z);
  out = cplx_mul(w, j);
}

void ys(scalar_val& out, const scalar_val& a, const scalar_val& z) {
  const double v = real_order(a);
  if (z.rp == 0.0 && z.ip == 0.0) throw keys::DOMAIN_ERROR;
  const scalar_val w = cplx_sqrt(cplx_div({kPi / 2.0, 0.0}, z));
  scalar_val y{};
  Yn(y, {v + 0.5, 0.0}, z);
  out = cplx_mul(w, y);
}

}  // namespace kernels

#undef BESSEL_SCALED_FORMS

}  // namespace bessel
