#include "eigen_real_iteration.h"

#include "eigen_dd_sweep.h"
#include "eigen_real_kernels.h"
#include "eigen_support.h"
#include "simd_level.h"
#include "values/message_keys.h"

namespace eigen_detail {

namespace {

// Copies the n x n matrix (stride from_ld) into `to` (stride to_ld), converting the elements.
template <class From, class To>
void copy_square(const From* from, int64_t from_ld, To* to, int64_t to_ld, int n) {
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) to[i + j * to_ld] = static_cast<To>(from[i + j * from_ld]);
}

// The double-double copy: higher and lower planes; z's higher parts stay in z.
const char* schur_double_double(double* a, int64_t ld, int n, int low, int igh, double* wr,
                                double* wi, double* z, int64_t ldz, double& norm) {
  const int64_t nn = static_cast<int64_t>(n) * n;
  Work<double> h_hi(nn), h_lo(nn), z_lo(z != nullptr ? static_cast<int64_t>(ldz) * n : 0);
  Work<DD> dwr(n), dwi(n);
  if (!h_hi.ok() || !h_lo.ok() || !dwr.ok() || !dwi.ok() || (z != nullptr && !z_lo.ok()))
    return keys::OUT_OF_MEMORY;
  const DDPlane h{h_hi.get(), h_lo.get(), n};
  copy_square(a, ld, h.hi, n, n);
  DD dnorm = 0.0;
  const char* key = z == nullptr
                        ? hqr(h, n, low, igh, dwr.get(), dwi.get())
                        : hqr2_schur(h, n, low, igh, dwr.get(), dwi.get(),
                                     DDPlane{z, z_lo.get(), ldz}, dnorm);
  if (key != nullptr) return key;
  copy_square(h.hi, n, a, ld, n);
  for (int i = 0; i < n; ++i) {
    wr[i] = static_cast<double>(dwr[i]);
    wi[i] = static_cast<double>(dwi[i]);
  }
  norm = static_cast<double>(dnorm);
  return nullptr;
}

// The x87 copy, for processors whose double-double sweeps would run on two-double vectors
// with split products (slower there than the extended unit).
const char* schur_long_double(double* a, int64_t ld, int n, int low, int igh, double* wr,
                              double* wi, double* z, int64_t ldz, double& norm) {
  const int64_t nn = static_cast<int64_t>(n) * n;
  Work<long double> h(nn), lwr(n), lwi(n), lz(z != nullptr ? nn : 0);
  if (!h.ok() || !lwr.ok() || !lwi.ok() || (z != nullptr && !lz.ok()))
    return keys::OUT_OF_MEMORY;
  copy_square(a, ld, h.get(), n, n);
  long double lnorm = 0.0L;
  const char* key = nullptr;
  if (z == nullptr) {
    key = hqr(h.get(), n, n, low, igh, lwr.get(), lwi.get());
  } else {
    copy_square(z, ldz, lz.get(), n, n);
    key = hqr2_schur(h.get(), n, n, low, igh, lwr.get(), lwi.get(), lz.get(), n, lnorm);
  }
  if (key != nullptr) return key;
  copy_square(h.get(), n, a, ld, n);
  if (z != nullptr) copy_square(lz.get(), n, z, ldz, n);
  for (int i = 0; i < n; ++i) {
    wr[i] = static_cast<double>(lwr[i]);
    wi[i] = static_cast<double>(lwi[i]);
  }
  norm = static_cast<double>(lnorm);
  return nullptr;
}

}  // namespace

const char* schur_in_extended_precision(double* a, int64_t ld, int n, int low, int igh,
                                        double* wr, double* wi, double* z, int64_t ldz,
                                        double& norm) {
  const auto run = matrixlib_detail::simd_level() == matrixlib_detail::SimdLevel::Baseline
                       ? schur_long_double
                       : schur_double_double;
  return run(a, ld, n, low, igh, wr, wi, z, ldz, norm);
}

}  // namespace eigen_detail
