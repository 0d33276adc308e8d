// QZ step 3: the eigenvalues of the quasi-triangular pencil. A 2 x 2 block with real
// eigenvalues is split by reflections; one with a complex pair gives the diagonal elements
// that a complex reduction would leave. Labels carry the published routine's statement numbers.
#include <cmath>

#include "qz_rotations.h"
#include "qz_steps.h"

using namespace qz_detail;

namespace {

// Stores the eigenvalue of the 1 x 1 block at k with beta made non-negative.
void one_by_one(const QzPlane& a, const QzPlane& b, int k, double* alfr, double* alfi,
                double* beta) {
  alfr[k - 1] = a(k, k);
  if (b(k, k) < 0) alfr[k - 1] = -alfr[k - 1];
  beta[k - 1] = std::fabs(b(k, k));
  alfi[k - 1] = 0;
}

// Magnitude below which a 2 x 2 block's discriminant counts as zero: the block splits into
// two real eigenvalues.
double discriminant_floor(int n) {
  return std::sqrt(static_cast<double>(n)) * 2.220446049250313e-14;
}

// The rotation (c, s) with c real that takes the complex pair (a1 + i a1i, a2 + i a2i) to
// the first axis, normalised; (1, 0) for a zero first element.
struct ComplexRotation {
  double c;
  double sr;
  double si;
};
ComplexRotation complex_rotation(double a1, double a1i, double a2, double a2i) {
  double c = std::sqrt(a1 * a1 + a1i * a1i);
  if (c == 0) return {c, 1, 0};
  double sr = (a1 * a2 + a1i * a2i) / c;
  double si = (a1 * a2i - a1i * a2) / c;
  const double rr = std::sqrt(c * c + sr * sr + si * si);
  return {c / rr, sr / rr, si / rr};
}

}  // namespace

void qz_values(int n, QzPlane a, QzPlane b, double* alfr, double* alfi, double* beta,
               const QzPlane* z) {
  const double epsb = b(n, 1);
  const double floor = discriminant_floor(n);
  int isw = 1;
  for (int en = n; en >= 1; --en) {
    const int na = en - 1;
    double an = 0;
    double bn = 0;
    double a1 = 0;
    double a2 = 0;
    double e = 0;
    double a11 = 0;
    double a12 = 0;
    double a21 = 0;
    double a22 = 0;
    double b11 = 0;
    double b12 = 0;
    double b22 = 0;
    if (isw == 2) goto L505;
    if (en == 1 || a(en, na) == 0) {
      one_by_one(a, b, en, alfr, alfi, beta);
      continue;
    }
    // A 2 x 2 block.
    if (std::fabs(b(na, na)) <= epsb) goto L455;
    if (std::fabs(b(en, en)) > epsb) goto L430;
    a1 = a(en, en);
    a2 = a(en, na);
    bn = 0;
    goto L435;
  L430:
    an = std::fabs(a(na, na)) + std::fabs(a(na, en)) + std::fabs(a(en, na)) + std::fabs(a(en, en));
    bn = std::fabs(b(na, na)) + std::fabs(b(na, en)) + std::fabs(b(en, en));
    a11 = a(na, na) / an;
    a12 = a(na, en) / an;
    a21 = a(en, na) / an;
    a22 = a(en, en) / an;
    b11 = b(na, na) / bn;
    b12 = b(na, en) / bn;
    b22 = b(en, en) / bn;
    {
      e = a11 / b11;
      double ei = a22 / b22;
      const double s = a21 / (b11 * b22);
      double t = (a22 - e * b22) / b22;
      if (std::fabs(e) > std::fabs(ei)) {
        e = ei;
        t = (a11 - e * b11) / b11;
      }
      const double c = 0.5 * (t - s * b12);
      double d = c * c + s * (a12 - e * b12);
      if (std::fabs(d) < floor) d = 0;
      if (d < 0) {
        // Two complex roots.
        e = e + c;
        ei = std::sqrt(-d);
        const double a11r = a11 - e * b11;
        const double a11i = ei * b11;
        const double a12r = a12 - e * b12;
        const double a12i = ei * b12;
        const double a22r = a22 - e * b22;
        const double a22i = ei * b22;
        double a1i = 0;
        double a2i = 0;
        if (std::fabs(a11r) + std::fabs(a11i) + std::fabs(a12r) + std::fabs(a12i) <
            std::fabs(a21) + std::fabs(a22r) + std::fabs(a22i)) {
          a1 = a22r;
          a1i = a22i;
          a2 = -a21;
          a2i = 0;
        } else {
          a1 = a12r;
          a1i = a12i;
          a2 = -a11r;
          a2i = -a11i;
        }
        // The complex z.
        const auto [cz, szr, szi] = complex_rotation(a1, a1i, a2, a2i);
        if (an < (std::fabs(e) + ei) * bn) {
          a1 = cz * a11 + szr * a12;
          a1i = szi * a12;
          a2 = cz * a21 + szr * a22;
          a2i = szi * a22;
        } else {
          a1 = cz * b11 + szr * b12;
          a1i = szi * b12;
          a2 = szr * b22;
          a2i = szi * b22;
        }
        // The complex q.
        const auto [cq, sqr, sqi] = complex_rotation(a1, a1i, a2, a2i);
        // The diagonal elements the transformations would give; the member with positive
        // alfi goes to na.
        const double ssr = sqr * szr + sqi * szi;
        const double ssi = sqr * szi - sqi * szr;
        for (int member = 1; member <= 2; ++member) {
          double tr = 0;
          double ti = 0;
          double dr = 0;
          double di = 0;
          if (member == 1) {
            tr = cq * cz * a11 + cq * szr * a12 + sqr * cz * a21 + ssr * a22;
            ti = cq * szi * a12 - sqi * cz * a21 + ssi * a22;
            dr = cq * cz * b11 + cq * szr * b12 + ssr * b22;
            di = cq * szi * b12 + ssi * b22;
          } else {
            tr = ssr * a11 - sqr * cz * a12 - cq * szr * a21 + cq * cz * a22;
            ti = -ssi * a11 - sqi * cz * a12 + cq * szi * a21;
            dr = ssr * b11 - sqr * cz * b12 + cq * cz * b22;
            di = -ssi * b11 - sqi * cz * b12;
          }
          const double tt = ti * dr - tr * di;
          const int j = tt < 0 ? en : na;
          const double rr = std::sqrt(dr * dr + di * di);
          beta[j - 1] = bn * rr;
          alfr[j - 1] = an * (tr * dr + ti * di) / rr;
          alfi[j - 1] = an * tt / rr;
        }
        goto L505;
      }
      // Two real roots: zero both a(en, na) and b(en, na).
      e = e + (c + sign_of(std::sqrt(d), c));
      a11 = a11 - e * b11;
      a12 = a12 - e * b12;
      a22 = a22 - e * b22;
      if (std::fabs(a11) + std::fabs(a12) < std::fabs(a21) + std::fabs(a22)) {
        a1 = a22;
        a2 = a21;
      } else {
        a1 = a12;
        a2 = a11;
      }
    }
  L435:  // The real z.
    {
      const double s = std::fabs(a1) + std::fabs(a2);
      const Reflection2 h = reflection2(a1 / s, a2 / s);
      reflect_columns(a, en, na, 1, en, h);
      reflect_columns(b, en, na, 1, en, h);
      if (z != nullptr) reflect_columns(*z, en, na, 1, n, h);
    }
    if (bn == 0) goto L475;
    if (an < std::fabs(e) * bn) goto L455;
    a1 = b(na, na);
    a2 = b(en, na);
    goto L460;
  L455:
    a1 = a(na, na);
    a2 = a(en, na);
  L460:  // The real q.
    {
      const double s = std::fabs(a1) + std::fabs(a2);
      if (s != 0) {
        const Reflection2 h = reflection2(a1 / s, a2 / s);
        reflect_rows(a, na, en, na, n, h);
        reflect_rows(b, na, en, na, n, h);
      }
    }
  L475:
    a(en, na) = 0;
    b(en, na) = 0;
    one_by_one(a, b, na, alfr, alfi, beta);
    one_by_one(a, b, en, alfr, alfi, beta);
  L505:
    isw = 3 - isw;
  }
  b(n, 1) = epsb;
}
