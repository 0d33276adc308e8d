// Machine constants of the complex Bessel core and the quantities derived from them.
//
// The values are those the routines were tuned with, not the IEEE extremes: ELIM comes out
// as 701.6150657744599 and the range limit as 1073741823.5.
#pragma once

namespace bessel {

// D1MACH(i), 1 <= i <= 5; other indices answer 0.
double D1MACH(const int& i);
// I1MACH(i), 1 <= i <= 16; another index throws the text of its error format.
int I1MACH(const int& i);

// |a| with the sign of b (b = 0 counts as positive).
inline double DSIGN(double a, double b) {
  const double m = a < 0 ? -a : a;
  return b >= 0 ? m : -m;
}

// The tolerance set and limits every driver computes at its start.
struct Tolerances {
  double tol;         // relative accuracy
  double elim;        // exponent magnitude where exp under- or overflows
  double alim;        // exponent beyond which values are computed scaled
  double dig;         // decimal digits
  double rl;          // |z| above which the large-|z| expansion is used
  double fnul;        // order above which the large-order expansions are used
  double range;       // argument or order beyond this: nothing computed
  double precision;   // argument or order beyond this: half the digits lost
  double airy_range;  // the same two for the Airy functions
  double airy_precision;
  double ufl;         // 1000 D1MACH(1)
};

// Computed afresh on every call, as the routines do.
Tolerances tolerances();

}  // namespace bessel
