// One double-shift QR step of the real Hessenberg iteration, its reflectors applied a window at
// a time.
#pragma once

#include <cstdint>

namespace eigen_detail {

// The step on rows l..en whose bulge starts at row m, with (p, q, r) the first reflector's
// vector as the shift search left it. Without Vectors rows low..en of columns m..en change:
// the rows above l too, since the negligible subdiagonal element that split them off may
// become significant again as the diagonal below it changes, and the block then joins them;
// the eigenvalues are those of the whole form, to the last bit. With Vectors whole rows and
// columns of h change, and z (rows low..igh) takes the transformations.
//
// The reflectors are formed in windows of a few. Inside a window each is applied at once to
// the part of h the next ones read; the rest (columns right of the window, rows above it, z)
// take the whole window in one pass per column or row afterwards. Every element receives the
// same operations in the same order as when each reflector updates whole rows and columns
// before the next is formed, so the results are the same to the last bit.
template <bool Vectors, class T>
void double_qr_step(T* h, int64_t ld, int n, int l, int m, int en, int low, int igh, T p, T q,
                    T r, T* z, int64_t ldz);

}  // namespace eigen_detail
