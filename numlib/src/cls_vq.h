// The nearest-codeword searches of the vector quantisers and their work arrays.
#pragma once

#include <cstdint>

#include "numlib/types.h"
#include "sig_buffer.h"

namespace numlib {

// Results of one search over the training rows: per-cell counts and mean squared distances,
// optional labels and centroids (sums during the search, means after it).
struct Partition {
  int32_t* counts = nullptr;
  double* cell_distortions = nullptr;
  int32_t* labels = nullptr;
  double* centroids = nullptr;  // N x d, or null
  double mean = 0;
};

// The work arrays of the norm-ordered strategies, allocated once for a codebook size.
class NearestSearch {
 public:
  // 6 for a strategy other than 0, 1, 2; 1 when memory is exhausted.
  _mutil_errcode prepare(int strategy, int32_t max_codewords);
  // One search of the training rows against the first n codebook rows; 11 when interrupted,
  // 10 when the mean distortion is negative or not a number.
  _mutil_errcode run(const _dbl_mat* training, const double* codebook, int32_t n,
                     mutil_interrupt_context* ctx, Partition& out);

 private:
  int32_t nearest_full(const double* x, const double* cb, int32_t n, int32_t d, double* best) const;
  int32_t nearest_ordered(const double* x, const double* cb, int32_t n, int32_t d, double* best) const;
  void order(const double* cb, int32_t n, int32_t d);
  int strategy_ = 0;
  Buffer<int32_t> perm_;
  Buffer<double> norm_;
  Buffer<double> table_;
};

}  // namespace numlib
