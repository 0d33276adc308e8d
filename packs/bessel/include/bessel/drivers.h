// The complex Bessel, Hankel and Airy routines, with their published calling convention:
// every argument by reference, complex numbers as separate parts, n members written to the
// caller's arrays (member k has order fnu + k - 1).
//
// kode 1: unscaled; 2: scaled (J and Y by exp(-|Im z|), I by exp(-|Re z|), K by exp(z),
// H1 by exp(-iz), H2 by exp(iz), Ai and Ai' by exp(zeta), Bi and Bi' by exp(-|Re zeta|),
// zeta = (2/3) z^(3/2)).
// nz: members set to zero by underflow. ierr: 0 normal; 1 input error (a NaN included); 2 overflow; 3 large
// argument or order, more than half the digits lost (value returned); 4 too large, nothing
// computed; 5 no convergence.
//
// The routines keep no state: they may run on several threads at once.
#pragma once

namespace bessel {

void ZBESJ(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, int& ierr);
void ZBESI(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, int& ierr);
void ZBESK(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, int& ierr);
// m = 1 for H1, 2 for H2.
void ZBESH(const double& zr, const double& zi, const double& fnu, const int& kode, const int& m,
           const int& n, double* cyr, double* cyi, int& nz, int& ierr);
// cwrkr, cwrki: work arrays of n members.
void ZBESY(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, double* cwrkr, double* cwrki, int& ierr);
// id 0: the function, 1: its derivative.
void ZAIRY(const double& zr, const double& zi, const int& id, const int& kode, double& air,
           double& aii, int& nz, int& ierr);
void ZBIRY(const double& zr, const double& zi, const int& id, const int& kode, double& bir,
           double& bii, int& ierr);

}  // namespace bessel
