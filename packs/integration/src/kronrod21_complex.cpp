// The 21-point Gauss-Kronrod rule (QUADPACK dqk21) on complex values, and the complex
// error-list ordering.
#include <cmath>

#include "quadrature.h"
#include "quadrature_parts.h"
#include "values/message_keys.h"

namespace integration {

namespace {

// Abscissae of the 21-point Kronrod rule; the even ones are the 10-point Gauss nodes.
constexpr double XGK[12] = {0,
                            0.995657163025808080735527280689003,
                            0.973906528517171720077964012084452,
                            0.930157491355708226001207180059508,
                            0.865063366688984510732096688423493,
                            0.780817726586416897063717578345042,
                            0.679409568299024406234327365114874,
                            0.562757134668604683339000099272694,
                            0.433395394129247190799265943165784,
                            0.294392862701460198131126603103866,
                            0.148874338981631210884826001129720,
                            0.0};
constexpr double WGK[12] = {0,
                            0.011694638867371874278064396062192,
                            0.032558162307964727478818972459390,
                            0.054755896574351996031381300244580,
                            0.075039674810919952767043140916190,
                            0.093125454583697605535065465083366,
                            0.109387158802297641899210590325805,
                            0.123491976262065851077958109831074,
                            0.134709217311473325928054001771707,
                            0.142775938577060080797094273138717,
                            0.147739104901338491374841515972068,
                            0.149445554002916905664936468389821};
constexpr double WG[6] = {0,
                          0.066671344308688137593568809893332,
                          0.149451349150580593145776339657697,
                          0.219086362515982043995534934228163,
                          0.269266719309996355091226921569469,
                          0.295524224714752870173892994651338};

// After an evaluation: null to go on (a failed point is counted), else the message.
const char* check_point(const double_to_cplx_lambda& f, int& failed) {
  if (!integrand_failed(f)) return nullptr;
  // A stopped evaluation is reported as such, whatever value it left.
  if (f.stopped()) return keys::INTERRUPTED;
  if (!f.result_is_error()) return keys::NON_SCALAR_VALUE;
  ++failed;
  return nullptr;
}

DCOMPLEX weighted(double w, DCOMPLEX z) { return scaled(w, z); }

}  // namespace

const char* kronrod21_complex(double_to_cplx_lambda& f, double a, double b, DCOMPLEX& result,
                              DCOMPLEX& abserr, DCOMPLEX& resabs, DCOMPLEX& resasc) {
  const double centr = 0.5 * (a + b);
  const double hlgth = 0.5 * (b - a);
  const double dhlgth = std::fabs(hlgth);
  int failed = 0;
  DCOMPLEX fv1[11]{}, fv2[11]{};

  const DCOMPLEX fc = f.evaluate(centr);
  if (const char* m = check_point(f, failed)) return m;
  DCOMPLEX resg{0.0, 0.0};
  DCOMPLEX resk = weighted(WGK[11], fc);
  DCOMPLEX rabs = abs_parts(resk);

  // The Gauss nodes first, then the other Kronrod nodes.
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = 1; j <= 5; ++j) {
      const int jj = pass == 0 ? 2 * j : 2 * j - 1;
      const double absc = hlgth * XGK[jj];
      const DCOMPLEX fval1 = f.evaluate(centr - absc);
      if (const char* m = check_point(f, failed)) return m;
      const DCOMPLEX fval2 = f.evaluate(centr + absc);
      if (const char* m = check_point(f, failed)) return m;
      fv1[jj] = fval1;
      fv2[jj] = fval2;
      const DCOMPLEX fsum = fval1 + fval2;
      if (pass == 0) resg = resg + weighted(WG[j], fsum);
      resk = resk + weighted(WGK[jj], fsum);
      rabs = rabs + weighted(WGK[jj], abs_parts(fval1) + abs_parts(fval2));
    }
  }
  if (failed == 21) {
    const auto* e = reinterpret_cast<const sError*>(f.result());
    return e->description != nullptr ? e->description->data.val : keys::FUNCTION_ERROR;
  }

  const DCOMPLEX reskh = scaled(0.5, resk);
  DCOMPLEX rasc = weighted(WGK[11], abs_parts(fc - reskh));
  for (int j = 1; j <= 10; ++j)
    rasc = rasc + weighted(WGK[j], abs_parts(fv1[j] - reskh) + abs_parts(fv2[j] - reskh));

  result = scaled(hlgth, resk);
  rabs = scaled(dhlgth, rabs);
  rasc = scaled(dhlgth, rasc);
  DCOMPLEX err = abs_parts(scaled(hlgth, resk - resg));
  // Per part: the published scaling of the estimate and its round-off floor.
  double* e[2] = {&err.r, &err.i};
  const double ra[2] = {rasc.r, rasc.i};
  const double rb[2] = {rabs.r, rabs.i};
  for (int k = 0; k < 2; ++k) {
    if (ra[k] != 0.0 && *e[k] != 0.0) *e[k] = ra[k] * std::fmin(1.0, std::pow(200.0 * *e[k] / ra[k], 1.5));
    if (rb[k] > UFLOW / (50.0 * EPMACH)) *e[k] = std::fmax(50.0 * EPMACH * rb[k], *e[k]);
  }
  abserr = {err.r >= err.i ? err.r : err.i, 0.0};
  if (failed > 0) abserr = {LARGEST, 0.0};
  resabs = rabs;
  resasc = rasc;
  return nullptr;
}

void order_error_list_complex(int limit, int last, int& maxerr, DCOMPLEX& ermax,
                              const DCOMPLEX* elist, int* iord, int& nrmax) {
  order_errors<ComplexParts>(limit, last, maxerr, ermax, elist, iord, nrmax);
}

const char* qelg_complex(int& n, DCOMPLEX* epstab, int limexp, DCOMPLEX& result,
                         DCOMPLEX& abserr, DCOMPLEX* res3la, int& nres) {
  epsilon_table<ComplexParts>(n, epstab, limexp, result, abserr, res3la, nres);
  return nullptr;
}

}  // namespace integration
