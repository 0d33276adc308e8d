// Gamma and log-Gamma of real arguments: rational approximations on [2, 3), Stirling's
// formula above 33, reflection below.
#include <cmath>

#include "complex_ops.h"
#include "poly.h"
#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/message_keys.h"
#include "valueops/factorial.h"

namespace specialfns {
namespace {

// Gamma(x + 2) = P(x) / Q(x) on [0, 1).
constexpr double P[] = {1.60119522476751861407E-4, 1.19135147006586384913E-3,
                        1.04213797561761569935E-2, 4.76367800457137231464E-2,
                        2.07448227648435975150E-1, 4.94214826801497100753E-1,
                        9.99999999999999996796E-1};
constexpr double Q[] = {-2.31581873324120129819E-5, 5.39605580493303397842E-4,
                        -4.45641913851797240494E-3, 1.18139785222060435552E-2,
                        3.58236398605498653373E-2,  -2.34591795718243348568E-1,
                        7.14304917030273074085E-2,  1.00000000000000000320E0};
// Stirling's correction 1 + STIR(1/x)/x.
constexpr double STIR[] = {7.87311395793093628397E-4, -2.29549961613378126380E-4,
                           -2.68132617805781232825E-3, 3.47222221605458667310E-3,
                           8.33333333333482257126E-2};
// ln Gamma(x + 2) = ln Gamma(2) + x B(x) / C(x) on [0, 1); C is monic.
constexpr double B[] = {-1.37825152569120859100E3, -3.88016315134637840924E4,
                        -3.31612992738871184744E5, -1.16237097492762307383E6,
                        -1.72173700820839662146E6, -8.53555664245765465627E5};
constexpr double C[] = {1.0,
                        -3.51815701436523470549E2,
                        -1.70642106651881159223E4,
                        -2.20528590553854454839E5,
                        -1.13933444367982507207E6,
                        -2.53252307177582951285E6,
                        -2.01889141433532773231E6};
// The asymptotic series of ln Gamma in 1/x^2.
constexpr double A[] = {8.11614167470508450300E-4, -5.95061904284301438324E-4,
                        7.93650340457716943945E-4, -2.77777777730099687205E-3,
                        8.33333333333331927722E-2};

constexpr ld SQRT_2PI = 2.5066282746310005024157652848110452530L;
constexpr ld LN_PI = 1.1447298858494002001359640037549424L;
constexpr ld MAX_STIRLING = 143.01608L;

// Gamma(x) for |x| <= 33 with x not a pole; "singularity" at 0.
const char* gamma_small(ld x, ld* value) {
  ld z = 1;
  while (x >= 3) {
    x -= 1;
    z *= x;
  }
  while (x < 2) {
    if (std::fabs(x) < 1e-9L) {
      if (x == 0) {
        *value = 0x1p1023L;
        return keys::SINGULARITY;
      }
      *value = z / ((1 + EULER * x) * x);
      return nullptr;
    }
    z /= x;
    x += 1;
  }
  if (x == 2 || x == 3) {
    *value = z;
    return nullptr;
  }
  x -= 2;
  *value = z * poly_eval(x, P) / poly_eval(x, Q);
  return nullptr;
}

// Gamma(x) for x < -33 by reflection; "overflow" at the poles.
const char* gamma_reflected(ld x, ld* value) {
  const ld q = -x;
  ld p = std::floor(q);
  const ld sign = static_cast<long long>(std::fmod(p, 2.0L)) == 0 ? -1 : 1;
  ld z = q - p;
  if (z > 0.5L) {
    p += 1;
    z = q - p;
  }
  z = q * std::sin(PI_L * z);
  if (z == 0) {
    *value = sign * 0x1p1023L;
    return keys::OVERFLOW;
  }
  *value = sign * PI_L / (std::fabs(z) * stirlingGamma(q));
  return nullptr;
}

}  // namespace

ld stirlingGamma(ld x) {
  const ld w = 1 / x;
  const ld c = 1 + w * poly_eval(w, STIR);
  ld y = std::exp(x);
  if (x > MAX_STIRLING) {
    const ld v = std::pow(x, 0.5L * x - 0.25L);
    y = v * (v / y);
  } else {
    y = std::pow(x, x - 0.5L) / y;
  }
  return SQRT_2PI * y * c;
}

const char* realGammaStatus(ld x, ld* value) {
  if (std::fabs(x) > 33) {
    if (x >= 0) {
      *value = stirlingGamma(x);
      return nullptr;
    }
    return gamma_reflected(x, value);
  }
  return gamma_small(x, value);
}

ld realGamma(ld x) {
  if (x < -33 && std::floor(-x) == -x) throw keys::OVERFLOW;
  ld value = 0;
  if (const char* failure = realGammaStatus(x, &value)) throw failure;
  return value;
}

const char* lnGammaReal(ld x, ld* value) {
  int sign = 1;
  try {
    *value = lnGammaSigned(x, &sign);
  } catch (const char* failure) {
    *value = 0;
    return failure;
  }
  return nullptr;
}

ld lnGammaSigned(ld x, int* sign) {
  *sign = 1;
  if (x < -34) {
    const ld q = -x;
    ld p = std::floor(q);
    if (p == q) throw keys::OVERFLOW;
    // Gamma(x) < 0 where floor(q) is even.
    *sign = static_cast<long long>(std::fmod(p, 2.0L)) == 0 ? -1 : 1;
    ld z = q - p;
    if (z > 0.5L) {
      p += 1;
      z = p - q;
    }
    z = q * std::sin(PI_L * z);
    if (z == 0) throw keys::OVERFLOW;
    int ignored = 1;
    return LN_PI - std::log(z) - lnGammaSigned(q, &ignored);
  }
  if (x >= 13) {
    if (x > LARGEST_LOG) throw keys::OVERFLOW;
    ld v = (x - 0.5L) * std::log(x) - x + HALF_LN_2PI;
    const ld p = 1 / (x * x);
    if (x >= 1000)
      v += ((7.9365079365079365079365e-4L * p - 2.7777777777777777777778e-3L) * p +
            0.0833333333333333333333L) / x;
    else
      v += poly_eval(p, A) / x;
    return v;
  }
  ld z = 1;
  while (x >= 3) {
    x -= 1;
    z *= x;
  }
  while (x < 2) {
    if (x == 0) throw keys::OVERFLOW;
    z /= x;
    x += 1;
  }
  if (z < 0) *sign = -1;
  z = std::fabs(z);
  if (x == 2) return std::log(z);
  x -= 2;
  return std::log(z) + x * poly_eval(x, B) / poly_eval(x, C);
}

}  // namespace specialfns
