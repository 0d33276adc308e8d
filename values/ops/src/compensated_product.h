// The real matrix product with each element's inner sum carried as a double-double: every
// product a(i, p) b(p, j) split exactly into its rounded value and error, both added to the
// element's sum without loss beyond the second word, and the sum rounded to a double once.
// Each element is first summed in offset blocks (offset_sum_kernels.h), four operations a term;
// where that sum's error bound is not negligible beside its last place (terms cancelling, or
// scales beyond 2^+-400 in a block), the element takes the double-double sum term by term.
#pragma once

#include <cstdint>
#include <vector>

namespace xfn_detail {

// The tile kernels: the processor's widest vector level, or a given one (for tests; every
// level gives the same answers). A level the processor lacks gives its widest.
enum class ProductKernel { Best, Portable, Avx2, Avx512 };

// c (m x n) +=, or -=, a (m x k) * b (k x n), column-major planes. An element whose new value
// would not be finite (an overflow, an infinity or a NaN among its terms) is left as it was
// and listed (i + ldc * j), for the caller to work out in a wider range.
std::vector<int64_t> compensated_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                                         int64_t ldb, int m, int k, int n, bool subtract,
                                         ProductKernel choice = ProductKernel::Best);

// Whether the processor runs `choice` (Best and Portable: always).
bool product_kernel_available(ProductKernel choice);

}  // namespace xfn_detail
