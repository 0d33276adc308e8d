// The seven moment invariants of Hu from normalised moments eta[p][q] (p the row exponent).
#pragma once

namespace numlib {

inline void hu_invariants(const double eta[4][4], double phi[7]) {
  const double n20 = eta[2][0], n02 = eta[0][2], n11 = eta[1][1];
  const double n30 = eta[3][0], n03 = eta[0][3], n21 = eta[2][1], n12 = eta[1][2];
  const double a = n30 + n12, b = n21 + n03;
  phi[0] = n20 + n02;
  phi[1] = (n20 - n02) * (n20 - n02) + 4 * n11 * n11;
  phi[2] = (n30 - 3 * n12) * (n30 - 3 * n12) + (3 * n21 - n03) * (3 * n21 - n03);
  phi[3] = a * a + b * b;
  phi[4] = (n30 - 3 * n12) * a * (a * a - 3 * b * b) + (3 * n21 - n03) * b * (3 * a * a - b * b);
  phi[5] = (n20 - n02) * (a * a - b * b) + 4 * n11 * a * b;
  phi[6] = (3 * n21 - n03) * a * (a * a - 3 * b * b) - (n30 - 3 * n12) * b * (3 * a * a - b * b);
}

}  // namespace numlib
