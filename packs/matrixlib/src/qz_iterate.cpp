// QZ step 2: the QZ iteration with single and double implicit shifts, bringing the Hessenberg
// A to quasi-triangular form while B stays triangular. The control flow keeps the shape of the
// published routine; its statement numbers survive as label names.
#include <algorithm>
#include <cmath>

#include "qz_rotations.h"
#include "qz_steps.h"
#include "values/message_keys.h"

using namespace qz_detail;

namespace {

// Steps spent on one eigenvalue (or pair) before giving up.
constexpr int MAX_STEPS = 50;
// The step at which the exceptional shift replaces the computed one.
constexpr int AD_HOC_STEP = 10;

}  // namespace

const char* qz_iterate(int n, QzPlane a, QzPlane b, const QzPlane* z) {
  const bool matz = z != nullptr;
  double anorm = 0;
  double bnorm = 0;
  for (int i = 1; i <= n; ++i) {
    double ani = i != 1 ? std::fabs(a(i, i - 1)) : 0.0;
    double bni = 0;
    for (int j = i; j <= n; ++j) {
      ani += std::fabs(a(i, j));
      bni += std::fabs(b(i, j));
    }
    if (ani > anorm) anorm = ani;
    if (bni > bnorm) bnorm = bni;
  }
  if (anorm == 0) anorm = 1;
  if (bnorm == 0) bnorm = 1;
  const double epsa = MACHINE_EPSILON * anorm;
  const double epsb = MACHINE_EPSILON * bnorm;

  int lor1 = 1;
  int enorn = n;
  int en = n;
  int its = 0;
  int na = 0;
  int enm2 = 0;
  int ish = 2;
  int l = 1;
  int lm1 = 0;
  int l1 = 2;
  int ld = 1;
  double s = 0;
  double t = 0;
  double r = 0;
  double sh = 0;
  double a1 = 0;
  double a2 = 0;
  double a3 = 0;
  double a11 = 0;
  double a21 = 0;
  double b11 = 0;
  double b22 = 0;
  double a33 = 0;
  double a34 = 0;
  double a43 = 0;
  double a44 = 0;
  double b34 = 0;

L60:  // A new active block ends at row en.
  if (en <= 2) goto L1001;
  if (!matz) enorn = en;
  its = 0;
  na = en - 1;
  enm2 = na - 1;
L70:  // Look for a negligible subdiagonal element: the block splits at l.
  ish = 2;
  for (int ll = 1; ll <= en; ++ll) {
    lm1 = en - ll;
    l = lm1 + 1;
    if (l == 1) goto L95;
    if (std::fabs(a(l, lm1)) <= epsa) goto L90;
  }
L90:
  a(l, lm1) = 0;
  if (l < na) goto L95;
  en = lm1;  // a 1 x 1 or 2 x 2 block is isolated
  goto L60;
L95:
  ld = l;
L100:  // A negligible b(l, l) is set to zero and chased down, deflating an infinite eigenvalue.
  l1 = l + 1;
  b11 = b(l, l);
  if (std::fabs(b11) > epsb) goto L120;
  b(l, l) = 0;
  s = std::fabs(a(l, l)) + std::fabs(a(l1, l));
  {
    const Reflection2 h = reflection2(a(l, l) / s, a(l1, l) / s);
    reflect_rows(a, l, l1, l, enorn, h);
    reflect_rows(b, l, l1, l, enorn, h);
  }
  if (l != 1) a(l, lm1) = -a(l, lm1);
  lm1 = l;
  l = l1;
  goto L90;
L120:
  a11 = a(l, l) / b11;
  a21 = a(l1, l) / b11;
  if (ish == 1) goto L140;
  if (its == MAX_STEPS) return keys::TOO_MANY_ITERATIONS;
  if (its == AD_HOC_STEP) goto L155;
  // The type of shift, from the trailing 2 x 2 pencil.
  b22 = b(l1, l1);
  if (std::fabs(b22) < epsb) b22 = epsb;
  {
    double b33 = b(na, na);
    if (std::fabs(b33) < epsb) b33 = epsb;
    double b44 = b(en, en);
    if (std::fabs(b44) < epsb) b44 = epsb;
    a33 = a(na, na) / b33;
    a34 = a(na, en) / b44;
    a43 = a(en, na) / b33;
    a44 = a(en, en) / b44;
    b34 = b(na, en) / b44;
  }
  t = 0.5 * (a43 * b34 - a33 - a44);
  r = t * t + a34 * a43 - a33 * a44;
  if (r < 0) goto L150;
  // A real single shift; look for two consecutive small subdiagonal elements.
  ish = 1;
  r = std::sqrt(r);
  sh = -t + r;
  s = -t - r;
  if (std::fabs(s - a44) < std::fabs(sh - a44)) sh = s;
  for (int ll = ld; ll <= enm2; ++ll) {
    l = enm2 + ld - ll;
    if (l == ld) goto L140;
    lm1 = l - 1;
    l1 = l + 1;
    t = a(l, l);
    if (std::fabs(b(l, l)) > epsb) t = t - sh * b(l, l);
    if (std::fabs(a(l, lm1)) <= std::fabs(t / a(l1, l)) * epsa) goto L100;
  }
L140:
  a1 = a11 - sh;
  a2 = a21;
  if (l != ld) a(l, lm1) = -a(l, lm1);
  goto L160;
L150:  // The double shift's first column.
  {
    const double a12 = a(l, l1) / b22;
    const double a22 = a(l1, l1) / b22;
    const double b12 = b(l, l1) / b22;
    a1 = ((a33 - a11) * (a44 - a11) - a34 * a43 + a43 * b34 * a11) / a21 + a12 - a11 * b12;
    a2 = (a22 - a11) - a21 * b12 - (a33 - a11) - (a44 - a11) + a43 * b34;
    a3 = a(l1 + 1, l1) / b22;
  }
  goto L160;
L155:  // The exceptional shift of the published routine: (1, 0, 1.1605) would stall on
  // cyclic pencils such as a 6 x 6 cyclic permutation with B = I.
  a1 = 0;
  a2 = 1;
  a3 = 1.1605;
L160:
  ++its;
  if (!matz) lor1 = ld;
  for (int k = l; k <= na; ++k) {
    const bool notlas = k != na && ish == 2;
    const int k1 = k + 1;
    const int k2 = k + 2;
    const int km1 = std::max(k - 1, l);
    const int last = std::min(en, k1 + ish);
    if (!notlas) {
      // Zero a(k+1, k-1).
      if (k != l) {
        a1 = a(k, km1);
        a2 = a(k1, km1);
      }
      s = std::fabs(a1) + std::fabs(a2);
      if (s == 0) goto L70;
      const Reflection2 h = reflection2(a1 / s, a2 / s);
      reflect_rows(a, k, k1, km1, enorn, h);
      reflect_rows(b, k, k1, km1, enorn, h);
      if (k != l) a(k1, km1) = 0;
    } else {
      // Zero a(k+1, k-1) and a(k+2, k-1).
      if (k != l) {
        a1 = a(k, km1);
        a2 = a(k1, km1);
        a3 = a(k2, km1);
      }
      s = std::fabs(a1) + std::fabs(a2) + std::fabs(a3);
      if (s == 0) continue;
      const Reflection3 h = reflection3(a1 / s, a2 / s, a3 / s);
      reflect_rows(a, k, k1, k2, km1, enorn, h);
      reflect_rows(b, k, k1, k2, km1, enorn, h);
      if (k != l) {
        a(k1, km1) = 0;
        a(k2, km1) = 0;
      }
      // Zero b(k+2, k+1) and b(k+2, k).
      s = std::fabs(b(k2, k2)) + std::fabs(b(k2, k1)) + std::fabs(b(k2, k));
      if (s != 0) {
        const Reflection3 g = reflection3(b(k2, k2) / s, b(k2, k1) / s, b(k2, k) / s);
        reflect_columns(a, k2, k1, k, lor1, last, g);
        reflect_columns(b, k2, k1, k, lor1, last, g);
        b(k2, k) = 0;
        b(k2, k1) = 0;
        if (matz) reflect_columns(*z, k2, k1, k, 1, n, g);
      }
    }
    // Zero b(k+1, k).
    s = std::fabs(b(k1, k1)) + std::fabs(b(k1, k));
    if (s == 0) continue;
    const Reflection2 g = reflection2(b(k1, k1) / s, b(k1, k) / s);
    reflect_columns(a, k1, k, lor1, last, g);
    reflect_columns(b, k1, k, lor1, last, g);
    b(k1, k) = 0;
    if (matz) reflect_columns(*z, k1, k, 1, n, g);
  }
  goto L70;
L1001:
  if (n > 1) b(n, 1) = epsb;
  return nullptr;
}
