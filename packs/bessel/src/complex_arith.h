// The bottom layer of the complex Bessel core: complex arithmetic on separate real and
// imaginary parts, the underflow tests of scaled values, and real log-gamma.
//
// Outputs may be the very variables that hold the inputs: every routine reads all its
// inputs before it stores an output. The shared steps of the routines are hidden, so the
// module exports the routines alone.
#pragma once

#include <algorithm>
#include <cmath>

namespace bessel {

// One forward step of s' = ck s2 + s1 on the last two terms (s1 takes s2's place), then ck
// moves on by rz: the recurrence of K over consecutive orders, ck = 2 (order) / z.
inline void recur_forward(double& ckr, double& cki, double rzr, double rzi, double& s1r,
                          double& s1i, double& s2r, double& s2i) {
  const double qr = s2r, qi = s2i;
  s2r = ckr * qr - cki * qi + s1r;
  s2i = ckr * qi + cki * qr + s1i;
  s1r = qr;
  s1i = qi;
  ckr += rzr;
  cki += rzi;
}

// s times scale exp(e): a member from its factor s and exponent e, scaled for its band.
inline void times_scaled_exp(double er, double ei, double scale, double& sr, double& si) {
  const double m = std::exp(er) * scale;
  const double cr = m * std::cos(ei);
  const double ci = m * std::sin(ei);
  const double vr = sr * cr - si * ci;
  si = sr * ci + si * cr;
  sr = vr;
}

// One step of s' = s1 + order rz s2 on the last two terms (s1 takes s2's place): the
// recurrence of I towards lower orders, order that of the member s2 stands for.
inline void recur_backward(double order, double rzr, double rzi, double& s1r, double& s1i,
                           double& s2r, double& s2i) {
  const double qr = s2r, qi = s2i;
  s2r = s1r + order * (rzr * qr - rzi * qi);
  s2i = s1i + order * (rzr * qi + rzi * qr);
  s1r = qr;
  s1i = qi;
}

// One step of p' = p1 - ck p2 on the last two terms (p1 takes p2's place), then ck moves on
// by rz: the three-term recurrence of I run upward from a start, as Miller's algorithm and
// the Wronskian's ratio test run it.
inline void recur_upward(double& ckr, double& cki, double rzr, double rzi, double& p1r,
                         double& p1i, double& p2r, double& p2i) {
  const double qr = p2r, qi = p2i;
  p2r = p1r - (ckr * qr - cki * qi);
  p2i = p1i - (ckr * qi + cki * qr);
  p1r = qr;
  p1i = qi;
  ckr += rzr;
  cki += rzi;
}

// A recurrence's last two terms s1, s2, carried scaled by the factor of one of three bands so
// that they neither overflow nor underflow: band b scales by cssr[b - 1], unscales by
// csrr[b - 1] and holds unscaled terms up to bry[b - 1].
struct ScaledPair {
  double& s1r;
  double& s1i;
  double& s2r;
  double& s2i;
  int& band;
  const double* bry;
  const double* cssr;
  const double* csrr;
  double bound = bry[band - 1];
  double unscale = csrr[band - 1];

  // Moves up one band when the unscaled term t has passed this band's bound: s1 is unscaled,
  // s2 restarts from the unscaled term r, and both take the new band's scale.
  void rise(double tr, double ti, double rr, double ri) {
    if (band >= 3) return;
    if (std::max(std::fabs(tr), std::fabs(ti)) <= bound) return;
    ++band;
    bound = bry[band - 1];
    s1r *= unscale;
    s1i *= unscale;
    s2r = rr;
    s2i = ri;
    const double scale = cssr[band - 1];
    s1r *= scale;
    s1i *= scale;
    s2r *= scale;
    s2i *= scale;
    unscale = csrr[band - 1];
  }
  void rise(double tr, double ti) { rise(tr, ti, tr, ti); }

  // Members first .. last of the sequence (counted from 1) by the forward recurrence on the
  // pair, ck moving on by rz, each stored unscaled.
  [[gnu::visibility("hidden")]] void recur_members(int first, int last, double& ckr, double& cki,
                                                  double rzr, double rzi, double* yr, double* yi) {
    for (int i = first; i <= last; ++i) {
      recur_forward(ckr, cki, rzr, rzi, s1r, s1i, s2r, s2i);
      const double tr = s2r * unscale;
      const double ti = s2i * unscale;
      yr[i - 1] = tr;
      yi[i - 1] = ti;
      rise(tr, ti);
    }
  }
};

double ZABS(double zr, double zi);
// c = a / b
void ZDIV(double ar, double ai, double br, double bi, double& cr, double& ci);
// b = exp(a)
void ZEXP(double ar, double ai, double& br, double& bi);
// b = ln(a); ierr = 1 for a = 0 (b unchanged)
void ZLOG(double ar, double ai, double& br, double& bi, int& ierr);
// c = a b
void ZMLT(double ar, double ai, double br, double bi, double& cr, double& ci);
// b = principal sqrt(a)
void ZSQRT(double ar, double ai, double& br, double& bi);
// sinh z and cosh z
void ZSHCH(double zr, double zi, double& cshr, double& cshi, double& cchr, double& cchi);

// nz = 1 when the scaled value y (carried times 1/tol) would underflow on unscaling.
void ZUCHK(double yr, double yi, int& nz, double ascle, double tol);
// s exp(-zd) / tol for a member s of a recurrence carried scaled by 1/tol: true, with the
// value in cs, when it is on scale (ZUCHK finds no underflow against ascle).
[[gnu::visibility("hidden")]] bool unscaled_member(double sr, double si, double zdr, double zdi,
                                                 double ascle, double tol, double& csr,
                                                 double& csi);
// The scaled members' shift of the underflow walks: once ln |s2| (alas) has reached helim,
// exp(-elim) is factored out of both members and added to zd; else nothing.
[[gnu::visibility("hidden")]] void shift_scaled_pair(double alas, double helim, double elim,
                                                   double celm, double& zdr, double& s1r,
                                                   double& s1i, double& s2r, double& s2i);
// Underflow test of the two terms of a scaled continuation sum (I term s1, K term s2).
void ZS1S2(double zrr, double zri, double& s1r, double& s1i, double& s2r, double& s2i, int& nz,
           double ascle, double alim, int& iuf);
// Rescales the first members of a K sequence computed scaled, after an underflow.
void ZKSCL(double zrr, double zri, double fnu, int n, double* yr, double* yi, int& nz, double rzr,
           double rzi, double ascle, double tol, double elim);

// ln Gamma(z) for z > 0; ierr = 1 and the answer 0 otherwise.
double DGAMLN(double z, int& ierr);

}  // namespace bessel
