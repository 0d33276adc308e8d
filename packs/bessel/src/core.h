// The routines of the complex Bessel core below the drivers. Complex numbers travel as
// separate real and imaginary parts; a sequence is two arrays of n members, member k of
// order fnu + k - 1. nz >= 0 counts members set to zero by underflow, -1 reports overflow,
// -2 an iteration that did not converge. Working variables are automatic: the routines are
// reentrant.
#pragma once

#include "machine_constants.h"

namespace bessel {

// ---- I for Re z >= 0 -------------------------------------------------------------------
void ZBINU(double zr, double zi, double fnu, int kode, int n, double* cyr, double* cyi, int& nz,
           const Tolerances& t);
void ZSERI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           const Tolerances& t);
void ZMLRI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           double tol);
void ZRATI(double zr, double zi, double fnu, int n, double* cyr, double* cyi, double tol);
void ZWRSK(double zrr, double zri, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           double* cwr, double* cwi, const Tolerances& t);
void ZASYI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           const Tolerances& t);

// ---- K for Re z >= 0 and continuation ----------------------------------------------------
void ZBKNU(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           const Tolerances& t);
void ZACON(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t);
void ZACAI(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t);

// ---- Large order ---------------------------------------------------------------------------
// Debye's expansion; work holds 16 complex terms between calls for one order and argument.
struct DebyeWork {
  double cwrkr[16];
  double cwrki[16];
};
void ZUNIK(double zrr, double zri, double fnu, int ikflg, int ipmtr, double tol, int& init,
           double& phir, double& phii, double& zeta1r, double& zeta1i, double& zeta2r,
           double& zeta2i, double& sumr, double& sumi, DebyeWork& w);
// The arguments of the Airy-type expansion at z (Re z >= 0), taken to the first quadrant:
// zn = -i z and zb = z, both conjugated when Im z <= 0.
struct AiryFormArgument {
  double znr, zni, zbr, zbi;
};
inline AiryFormArgument airy_form_argument(double zr, double zi) {
  if (zi <= 0.0) return {-zi, -zr, zr, -zi};
  return {zi, -zr, zr, zi};
}
// The Airy-type expansion.
void ZUNHJ(double zr, double zi, double fnu, int ipmtr, double tol, double& phir, double& phii,
           double& argr, double& argi, double& zeta1r, double& zeta1i, double& zeta2r,
           double& zeta2i, double& asumr, double& asumi, double& bsumr, double& bsumi);
void ZUOIK(double zr, double zi, double fnu, int kode, int ikflg, int n, double* yr, double* yi,
           int& nuf, const Tolerances& t);
void ZBUNI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           int nui, int& nlast, const Tolerances& t);
void ZUNI1(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           int& nlast, const Tolerances& t);
void ZUNI2(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           int& nlast, const Tolerances& t);
void ZBUNK(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t);
void ZUNK1(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t);
void ZUNK2(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t);

}  // namespace bessel
