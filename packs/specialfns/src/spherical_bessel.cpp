// Spherical Bessel functions of whole order from the Bessel function of half-integer order.
#include <cmath>

#include "complex_ops.h"
#include "fp_trap.h"
#include "specialfns/kernels.h"
#include "values/message_keys.h"

namespace specialfns {

const char* jsKernel(int n, ld x, ld* value) {
  *value = 0;
  const ld a = n + 0.5L;
  if (a <= -200) return keys::DOMAIN_ERROR;
  if (x == 0) return keys::DOMAIN_ERROR;
  ld j = 0;
  if (const char* failure = besselJ(a, x, &j)) return failure;
  *value = std::sqrt((PI_L / 2) / std::fabs(x)) * j;
  // A fault here is this function's failure, as a trap caught in place would be.
  if (const char* fault = take_fault_key()) return fault;
  return nullptr;
}

const char* ysKernel(int n, ld x, ld* value) {
  *value = 0;
  if (x == 0) return keys::DOMAIN_ERROR;
  ld j = 0;
  if (const char* failure = jsKernel(-n - 1, x, &j)) return failure;
  *value = (static_cast<long long>(n) + 1) % 2 == 0 ? j : -j;
  return nullptr;
}

}  // namespace specialfns
