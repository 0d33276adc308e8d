/* Sample user function library: "Psi", the digamma function of a complex argument.
 * Built from the published header alone, as user libraries are. */
#include <math.h>

#include "xfnabi/tessary_xfn.h"

static const char* const kErrors[] = {"domain error"};

/* The even Bernoulli numbers B2 ... B30 as this library stores them. */
static const double kBernoulli[15] = {
    0.166666666666667,  -0.033333333333333, 0.023809523809524,  -0.033333333333334,
    0.075757575757579,  -0.253113553113593, 1.166666666667406,  -7.092156862763144,
    54.97117794542229,  -529.1242424458143, 6192.123189415645,  -86580.25317003414,
    1425517.170386453,  -27298231.35274775, 601580899.0172174};

static const double kPi = 3.141592653589793;

/* psi(w) for Re w >= 7 by the asymptotic series in 1/(w - 1)^2. */
static void psi_large(double a, double b, double* re, double* im) {
  const double ur = a - 1, ui = b;
  const double f = a * a - 2 * a - b * b + 1, h = 2 * (a - 1) * b;
  const double d = f * f + h * h;
  const double rr = f / d, ri = -h / d;
  double pr = rr, pi = ri, sr = 0, si = 0;
  for (int k = 1; k <= 15; ++k) {
    if (k > 1) {
      const double t = pr * rr - pi * ri;
      pi = pr * ri + pi * rr;
      pr = t;
    }
    const double c = kBernoulli[k - 1] / (2.0 * k);
    sr += c * pr;
    si += c * pi;
  }
  const double m2 = ur * ur + ui * ui;
  *re = 0.5 * log(m2) + ur / (2 * m2) - sr;
  *im = atan2(ui, ur) - ui / (2 * m2) - si;
}

/* pi cot(pi z) taken off: psi(z) = psi(1 - z) - pi cot(pi z). */
static void reflect(double x, double y, double* re, double* im) {
  const double s1 = sin(kPi * x), c1 = cos(kPi * x);
  const double sh = sinh(kPi * y), ch = cosh(kPi * y);
  const double l = kPi * (c1 * c1 + sh * sh) / (c1 * c1 * s1 * s1 + ch * ch * sh * sh);
  *re -= s1 * c1 * l;
  *im += sh * ch * l;
}

static int32_t psi(UserComplexScalar* result, const UserComplexScalar* z) {
  const double x = z->real, y = z->imag;
  if (y == 0 && x <= 0 && floor(x) == ceil(x)) return TS_USER_STATUS(1, 1);
  double re, im;
  if (x >= 7) {
    psi_large(x, y, &re, &im);
  } else if (x <= -6) {
    psi_large(1 - x, -y, &re, &im);
    reflect(x, y, &re, &im);
  } else if (x >= 0) {
    psi_large(x + 7, y, &re, &im);
    for (int j = 0; j <= 6; ++j) {
      const double d = (x + j) * (x + j) + y * y;
      re -= (x + j) / d;
      im += y / d;
    }
  } else {
    psi_large(8 - x, -y, &re, &im);
    reflect(x, y, &re, &im);
    for (int j = 1; j <= 7; ++j) {
      const double d = (j - x) * (j - x) + y * y;
      re -= (j - x) / d;
      im -= y / d;
    }
  }
  result->real = re;
  result->imag = im;
  return 0;
}

static const UserFunctionRecord kPsi = {
    "Psi", "z", "Digamma function for complex z", (UserFunctionPointer)psi,
    USER_COMPLEX_SCALAR, 1, {USER_COMPLEX_SCALAR, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

/* Runs when the library is loaded: describe the error texts, then the function. */
__attribute__((constructor)) static void register_functions(void) {
  if (CreateUserErrorMessageTable(TS_THIS_MODULE, 1, kErrors)) CreateUserFunction(TS_THIS_MODULE, &kPsi);
}
