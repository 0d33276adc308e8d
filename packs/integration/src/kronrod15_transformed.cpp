// The 15-point Kronrod rule on a transformed infinite range (QUADPACK dqk15i), and the real
// forms of the epsilon algorithm and of the error-list ordering.
#include <cmath>
#include <cstring>

#include "quadrature.h"
#include "quadrature_parts.h"
#include "values/message_keys.h"

namespace integration {

namespace {

constexpr double XGK[9] = {0,
                           0.991455371120812639206854697526329,
                           0.949107912342758524526189684047851,
                           0.864864423359769072789712788640926,
                           0.741531185599394439863864773280788,
                           0.586087235467691130294144845693013,
                           0.405845151377397166906606412076961,
                           0.207784955007898467600689403773245,
                           0.0};
constexpr double WGK[9] = {0,
                           0.022935322010529224963732008058970,
                           0.063092092629978553290700663189204,
                           0.104790010322250183839876322541518,
                           0.140653259715525918745189590510238,
                           0.169004726639267902826583426598550,
                           0.190350578064785409913256402421014,
                           0.204432940075298892414161999234649,
                           0.209482141084727828012999174891714};
// The 7-point Gauss weights at the even indices.
constexpr double WG[9] = {0,
                          0.0,
                          0.129484966168869693270611432679082,
                          0.0,
                          0.279705391489276667901467771423780,
                          0.0,
                          0.381830050505118944950369775488975,
                          0.0,
                          0.417959183673469387755102040816327};

constexpr int TAIL_PROBES = 64;

bool overflowed(double_to_double_lambda* lambda) {
  if (lambda == nullptr || !lambda->result_is_error()) return false;
  const auto* e = reinterpret_cast<const sError*>(lambda->result());
  return e->description != nullptr && e->description->data.val != nullptr &&
         std::strcmp(e->description->data.val, keys::OVERFLOW) == 0;
}

// One evaluation, then the integrand's failure test. An integrand that overflows far out on
// the range (e^t in t^3 / (e^t - 1)) while it falls towards 0 there counts as its limit 0:
// halving the distance to the finite bound, the first point that evaluates and the next one
// in must show |f(t) (t - bound)| falling outwards; otherwise the overflow stands.
struct Evaluator {
  double_to_double_func& f;
  double bound;
  const char* failure = nullptr;

  bool at(double x, double& value) {
    value = f.evaluate(x);
    if (!f.failed()) return true;
    auto* lambda = dynamic_cast<double_to_double_lambda*>(&f);
    if (overflowed(lambda) && tends_to_zero(*lambda, x)) {
      value = 0.0;
      return true;
    }
    if (lambda != nullptr && lambda->stopped())
      failure = keys::INTERRUPTED;
    else if (lambda != nullptr && lambda->result_is_error())
      failure = keys::FUNCTION_ERROR;
    else
      failure = keys::NON_SCALAR_VALUE;
    return false;
  }

  bool tends_to_zero(double_to_double_lambda& g, double x) {
    double inner = x;
    for (int k = 0; k < TAIL_PROBES; ++k) {
      inner = bound + 0.5 * (inner - bound);
      const double v = g.evaluate(inner);
      if (g.failed()) {
        if (overflowed(&g)) continue;
        break;
      }
      const double deeper = bound + 0.5 * (inner - bound);
      const double w = g.evaluate(deeper);
      if (!g.failed() && std::fabs(v * (inner - bound)) < std::fabs(w * (deeper - bound)))
        return true;
      break;
    }
    g.evaluate(x);  // the overflow is the answer: its error value again
    return false;
  }
};
}  // namespace

const char* kronrod15_transformed(double_to_double_func& f, double boun, int inf, double a,
                                  double b, double& result, double& abserr, double& resabs,
                                  double& resasc) {
  const double dinf = inf < 1 ? inf : 1;
  const double centr = 0.5 * (a + b);
  const double hlgth = 0.5 * (b - a);
  Evaluator eval{f, boun};
  const bool both = inf == 2;

  double fval1 = 0.0, fval2 = 0.0, extra = 0.0;
  const double tabsc0 = boun + dinf * (1.0 - centr) / centr;
  if (!eval.at(tabsc0, fval1)) return eval.failure;
  if (both) {
    if (!eval.at(-tabsc0, extra)) return eval.failure;
    fval1 += extra;
  }
  const double fc = (fval1 / centr) / centr;
  double resg = WG[8] * fc;
  double resk = WGK[8] * fc;
  double rabs = std::fabs(resk);
  double fv1[8]{}, fv2[8]{};
  for (int j = 1; j <= 7; ++j) {
    const double absc = hlgth * XGK[j];
    const double absc1 = centr - absc;
    const double absc2 = centr + absc;
    const double tabsc1 = boun + dinf * (1.0 - absc1) / absc1;
    const double tabsc2 = boun + dinf * (1.0 - absc2) / absc2;
    if (!eval.at(tabsc1, fval1) || !eval.at(tabsc2, fval2)) return eval.failure;
    if (both) {
      if (!eval.at(-tabsc1, extra)) return eval.failure;
      fval1 += extra;
      if (!eval.at(-tabsc2, extra)) return eval.failure;
      fval2 += extra;
    }
    fval1 = (fval1 / absc1) / absc1;
    fval2 = (fval2 / absc2) / absc2;
    fv1[j] = fval1;
    fv2[j] = fval2;
    const double fsum = fval1 + fval2;
    resg += WG[j] * fsum;
    resk += WGK[j] * fsum;
    rabs += WGK[j] * (std::fabs(fval1) + std::fabs(fval2));
  }
  const double reskh = resk * 0.5;
  double rasc = WGK[8] * std::fabs(fc - reskh);
  for (int j = 1; j <= 7; ++j)
    rasc += WGK[j] * (std::fabs(fv1[j] - reskh) + std::fabs(fv2[j] - reskh));
  result = resk * hlgth;
  rasc *= hlgth;
  rabs *= hlgth;
  abserr = std::fabs((resk - resg) * hlgth);
  if (rasc != 0.0 && abserr != 0.0) abserr = rasc * std::fmin(1.0, std::pow(200.0 * abserr / rasc, 1.5));
  if (rabs > UFLOW / (50.0 * EPMACH)) abserr = std::fmax(50.0 * EPMACH * rabs, abserr);
  resabs = rabs;
  resasc = rasc;
  return nullptr;
}

void epsilon_extrapolate(int& n, double* epstab, int limexp, double& result, double& abserr,
                         double* res3la, int& nres) {
  epsilon_table<RealParts>(n, epstab, limexp, result, abserr, res3la, nres);
}

void order_error_list(int limit, int last, int& maxerr, double& ermax, const double* elist,
                      int* iord, int& nrmax) {
  order_errors<RealParts>(limit, last, maxerr, ermax, elist, iord, nrmax);
}

}  // namespace integration
