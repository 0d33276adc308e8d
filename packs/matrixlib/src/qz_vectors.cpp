// QZ step 4: eigenvectors of the quasi-triangular pencil by back substitution (stored in B),
// taken back to the original coordinates through Z and scaled so that each vector's largest
// component has modulus 1. Labels carry the published routine's statement numbers.
#include <cmath>

#include "qz_steps.h"

namespace {

// The real vector of the real eigenvalue at en, in column en of B.
void real_vector(const QzPlane& a, const QzPlane& b, const double* alfr, const double* beta,
                 int en, double epsb, int& isw) {
  int m = en;
  b(en, en) = 1;
  const int na = en - 1;
  if (na == 0) return;
  const double alfm = alfr[m - 1];
  const double betm = beta[m - 1];
  const double* ben = b.col(en);
  double zz = 0;
  double s = 0;
  for (int i = en - 1; i >= 1; --i) {
    const double w = betm * a(i, i) - alfm * b(i, i);
    double r = 0;
    for (int j = m; j <= en; ++j) r = r + (betm * a(i, j) - alfm * b(i, j)) * ben[j - 1];
    if (i != 1 && isw != 2 && betm * a(i, i - 1) != 0) {
      zz = w;
      s = r;
      isw = 3 - isw;
      continue;
    }
    m = i;
    if (isw != 2) {
      // A real 1 x 1 block.
      const double t = w == 0 ? epsb : w;
      b(i, en) = -r / t;
      continue;
    }
    // A real 2 x 2 block.
    const double x = betm * a(i, i + 1) - alfm * b(i, i + 1);
    const double y = betm * a(i + 1, i);
    const double q = w * zz - x * y;
    const double t = (x * s - zz * r) / q;
    b(i, en) = t;
    if (std::fabs(x) <= std::fabs(zz)) {
      b(i + 1, en) = (-s - y * t) / zz;
    } else {
      b(i + 1, en) = (-r - w * t) / x;
    }
    isw = 3 - isw;
  }
}

// The complex vector of the pair at (na, en): real part in column na of B, imaginary part in
// column en.
void complex_vector(const QzPlane& a, const QzPlane& b, const double* alfr, const double* alfi,
                    const double* beta, int en, double epsb, int& isw) {
  const int na = en - 1;
  int m = na;
  const double almr = alfr[m - 1];
  const double almi = alfi[m - 1];
  const double betm = beta[m - 1];
  // The last component is chosen imaginary, so the eigenvector matrix is triangular.
  {
    const double y = betm * a(en, na);
    b(na, na) = -almi * b(en, en) / y;
    b(na, en) = (almr * b(en, en) - betm * a(en, en)) / y;
    b(en, na) = 0;
    b(en, en) = 1;
  }
  const int enm2 = na - 1;
  if (enm2 == 0) return;
  const double* bna = b.col(na);
  const double* ben = b.col(en);
  double zz = 0;
  double z1 = 0;
  double r = 0;
  double s = 0;
  for (int i = na - 1; i >= 1; --i) {
    const double w = betm * a(i, i) - almr * b(i, i);
    const double w1 = -almi * b(i, i);
    double ra = 0;
    double sa = 0;
    for (int j = m; j <= en; ++j) {
      const double x = betm * a(i, j) - almr * b(i, j);
      const double x1 = -almi * b(i, j);
      ra = ra + x * bna[j - 1] - x1 * ben[j - 1];
      sa = sa + x * ben[j - 1] + x1 * bna[j - 1];
    }
    if (i != 1 && isw != 2 && betm * a(i, i - 1) != 0) {
      zz = w;
      z1 = w1;
      r = ra;
      s = sa;
      isw = 2;
      continue;
    }
    m = i;
    double tr = 0;
    double ti = 0;
    double dr = 0;
    double di = 0;
    double x = 0;
    double x1 = 0;
    double y = 0;
    double t1 = 0;
    double t2 = 0;
    if (isw == 2) goto L780;
    // A complex 1 x 1 block.
    tr = -ra;
    ti = -sa;
  L773:
    dr = w;
    di = w1;
  L775:  // (t1, t2) = (tr, ti) / (dr, di)
    if (std::fabs(di) > std::fabs(dr)) {
      const double rr = dr / di;
      const double d = dr * rr + di;
      t1 = (tr * rr + ti) / d;
      t2 = (ti * rr - tr) / d;
    } else {
      const double rr = di / dr;
      const double d = dr + di * rr;
      t1 = (tr + ti * rr) / d;
      t2 = (ti - tr * rr) / d;
    }
    if (isw == 1) goto L787;
    // Second half of a complex 2 x 2 block.
    b(i + 1, na) = t1;
    b(i + 1, en) = t2;
    isw = 1;
    if (std::fabs(y) <= std::fabs(w) + std::fabs(w1)) {
      tr = -ra - x * b(i + 1, na) + x1 * b(i + 1, en);
      ti = -sa - x * b(i + 1, en) - x1 * b(i + 1, na);
      goto L773;
    }
    t1 = (-r - zz * b(i + 1, na) + z1 * b(i + 1, en)) / y;
    t2 = (-s - zz * b(i + 1, en) - z1 * b(i + 1, na)) / y;
    goto L787;
  L780:  // A complex 2 x 2 block.
    x = betm * a(i, i + 1) - almr * b(i, i + 1);
    x1 = -almi * b(i, i + 1);
    y = betm * a(i + 1, i);
    tr = y * ra - w * r + w1 * s;
    ti = y * sa - w * s - w1 * r;
    dr = w * zz - w1 * z1 - x * y;
    di = w * z1 + w1 * zz - x1 * y;
    if (dr == 0 && di == 0) dr = epsb;
    goto L775;
  L787:
    b(i, na) = t1;
    b(i, en) = t2;
  }
}

}  // namespace

void qz_vectors(int n, QzPlane a, QzPlane b, const double* alfr, const double* alfi,
                const double* beta, QzPlane z, double* work) {
  const double epsb = b(n, 1);
  int isw = 1;
  for (int en = n; en >= 1; --en) {
    if (isw == 2) {
      isw = 1;
      continue;
    }
    if (alfi[en - 1] != 0) {
      complex_vector(a, b, alfr, alfi, beta, en, epsb, isw);
      isw = 3 - isw;
    } else {
      real_vector(a, b, alfr, beta, en, epsb, isw);
    }
  }

  // Z B, column by column from the last: column j needs only columns 1..j of Z, and each
  // element's sum runs over k in increasing order.
  for (int j = n; j >= 1; --j) {
    for (int i = 0; i < n; ++i) work[i] = 0;
    const double* bj = b.col(j);
    for (int k = 1; k <= j; ++k) {
      const double f = bj[k - 1];
      const double* zk = z.col(k);
      for (int i = 0; i < n; ++i) work[i] = work[i] + zk[i] * f;
    }
    double* zj = z.col(j);
    for (int i = 0; i < n; ++i) zj[i] = work[i];
  }

  // Largest component of modulus 1.
  isw = 1;
  for (int j = 1; j <= n; ++j) {
    double d = 0;
    double* zj = z.col(j);
    if (isw == 2) {
      double* zp = z.col(j - 1);
      for (int i = 0; i < n; ++i) {
        double r = std::fabs(zp[i]) + std::fabs(zj[i]);
        if (r != 0) r = r * std::sqrt((zp[i] / r) * (zp[i] / r) + (zj[i] / r) * (zj[i] / r));
        if (r > d) d = r;
      }
      for (int i = 0; i < n; ++i) {
        zp[i] = zp[i] / d;
        zj[i] = zj[i] / d;
      }
      isw = 3 - isw;
      continue;
    }
    if (alfi[j - 1] != 0) {
      isw = 3 - isw;
      continue;
    }
    for (int i = 0; i < n; ++i)
      if (std::fabs(zj[i]) > d) d = std::fabs(zj[i]);
    for (int i = 0; i < n; ++i) zj[i] = zj[i] / d;
  }
}
