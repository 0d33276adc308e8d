// The operations of the matrix benchmark: each has a product side (the library's C++ cores on
// collector values) and two reference sides (reference LAPACK, single-threaded OpenBLAS)
// doing the same job on the same matrix.
#pragma once

#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "matrix_bench_lapack.h"
#include "values/allocator.h"

namespace matrix_bench {

// The inputs at one order n, column-major, from a fixed seed: a general matrix scaled so that
// its determinant stays in range, its symmetric part, and a right-hand side.
struct Problem {
  int n = 0;
  std::vector<double> general;
  std::vector<double> symmetric;
  std::vector<double> rhs;
};

// The problem of order n, made on first use.
const Problem& problem(int n);

// What a side computed, in a form both sides share: numbers in a fixed order, or eigenvalues
// with (optionally) their eigenvectors, each vector divided by its component of largest
// modulus.
struct Result {
  std::vector<std::complex<double>> numbers;
  std::vector<std::vector<std::complex<double>>> vectors;
};

// One side of an operation, set up outside the timed region. run() is one timed call,
// including the copy of every input the routine overwrites; it answers an error text or null.
class Side {
 public:
  virtual ~Side() = default;
  virtual const char* run() = 0;
  // The result of the last run.
  virtual Result result() const = 0;
};

enum class Compare {
  InOrder,  // element by element
  AsSet,    // each product value against its nearest reference value
  Timing,   // not compared: the factors of scaled pivoting are not LAPACK's
};

// A further LAPACK driver for the same job, timed on both LAPACKs beside the operation's own.
struct Peer {
  const char* driver;  // the routine's name, as in the side names: dsyevd
  std::unique_ptr<Side> (*reference)(const Problem& p);
  std::unique_ptr<Side> (*openblas)(const Lapack<int64_t>& api, const Problem& p);
};

struct Operation {
  const char* name;
  double goal;            // the largest product/reference LAPACK time ratio accepted at n = 200
  double openblas_goal;   // the largest product/OpenBLAS time ratio accepted at n = 500, 1000
                          // (NaN: no goal)
  int largest_order;      // orders above this are not run
  Compare compare;
  std::unique_ptr<Side> (*product)(XfnCallContext* ctx, const Problem& p);
  std::unique_ptr<Side> (*reference)(const Problem& p);
  std::unique_ptr<Side> (*openblas)(const Lapack<int64_t>& api, const Problem& p);
  std::vector<Peer> peers;  // further drivers of the same job (the reference side's is dsyev...)
};

const std::vector<Operation>& operations();

// The largest difference of the two results relative to the largest reference magnitude
// (eigenvectors: the largest component difference of matched vectors, both scaled to a
// largest component of 1).
double difference(const Operation& op, const Result& product, const Result& reference);

}  // namespace matrix_bench
