// The generalised eigenvalue cores: argument checks, the four QZ steps, cleaning of tiny
// quantities, and packing of the finite eigenvalues (and their vectors) into matrix values.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "matrixlib/qz.h"
#include "qz_rotations.h"
#include "qz_steps.h"
#include "values/message_keys.h"

using qz_detail::MACHINE_EPSILON;

namespace {

const char* check_pencil(const aMatrix* a, const aMatrix* b) {
  if (a->rows() <= 0 || a->cols() <= 0 || b->rows() <= 0 || b->cols() <= 0)
    return keys::INVALID_DIMENSION;
  if (a->rows() != a->cols() || b->rows() != b->cols()) return keys::MUST_BE_SQUARE;
  if (a->rows() != b->rows()) return keys::ARRAY_SIZE_MISMATCH;
  return nullptr;
}

// The ordinary-heap work of one call, freed on every return.
struct Work {
  std::unique_ptr<double[]> block;
  double* alfr = nullptr;
  double* alfi = nullptr;
  double* beta = nullptr;
  double* column = nullptr;
  double* z = nullptr;
  std::unique_ptr<double[]> zero_a;
  std::unique_ptr<double[]> zero_b;

  bool allocate(size_t n, bool with_vectors) {
    const size_t size = 4 * n + (with_vectors ? n * n : 0);
    block.reset(new (std::nothrow) double[size]);
    if (!block) return false;
    alfr = block.get();
    alfi = alfr + n;
    beta = alfi + n;
    column = beta + n;
    if (with_vectors) z = column + n;
    return true;
  }
};

// The real plane of m as a work plane; an absent plane becomes zeros on the heap.
bool work_plane(const aMatrix* m, int n, std::unique_ptr<double[]>& spare, QzPlane& out) {
  if (m->data.rvp != nullptr) {
    out = {m->data.rvp, m->_anr};
    return true;
  }
  const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
  spare.reset(new (std::nothrow) double[count]());
  if (!spare) return false;
  out = {spare.get(), n};
  return true;
}

// One kept eigenvalue: its value, and where its vector comes from.
struct Kept {
  double re;
  double im;
  int column;     // 0-based column of Z (for a pair: the real-part column)
  int conjugate;  // 0: real vector; +1: x + iy; -1: x - iy
};

// NaNs leave as the default NaN, so no element of a result looks like a reference.
double result_element(double x) {
  return std::isnan(x) ? std::numeric_limits<double>::quiet_NaN() : x;
}

// The finite eigenvalues in position order. pair_start[j] marks the first member of a complex
// pair as the QZ steps left it, before cleaning.
std::vector<Kept> kept_eigenvalues(int n, const double* alfr, const double* alfi,
                                   const double* beta, const std::vector<bool>& pair_start) {
  std::vector<Kept> kept;
  // Position k with the given vector source; infinite eigenvalues are skipped.
  auto take = [&](int k, int column, int conjugate) {
    if (beta[k] != 0) {
      kept.push_back({alfr[k] / beta[k], alfi[k] / beta[k], column, conjugate});
    } else if (alfr[k] == 0 && alfi[k] == 0) {
      kept.push_back({0.0, 0.0, column, conjugate});  // 0/0
    }
  };
  for (int k = 0; k < n; ++k) {
    if (pair_start[k] && alfi[k] != 0) {
      take(k, k, +1);
      take(k + 1, k, -1);
      ++k;
    } else {
      take(k, k, 0);
    }
  }
  return kept;
}

// The results as new matrix values, stored only once both exist. Allocation failures throw.
const char* make_results(XfnCallContext* ctx, int n, const std::vector<Kept>& kept, const double* z,
                         aMatrix** values, aMatrix** vectors) {
  const int m = static_cast<int>(kept.size());
  double* vr = aMatrix::mkDbl(ctx->gc, m);
  double* vi = aMatrix::mkDbl(ctx->gc, m);
  for (int k = 0; k < m; ++k) {
    vr[k] = result_element(kept[k].re);
    vi[k] = result_element(kept[k].im);
  }
  aMatrix* value_matrix = aMatrix::mk(ctx->gc, m, 1, vr, vi);
  if (vectors != nullptr) {
    const int64_t count = static_cast<int64_t>(n) * m;
    if (count > std::numeric_limits<int32_t>::max() / 8) return keys::SIZE_TOO_LARGE;
    double* xr = aMatrix::mkDbl(ctx->gc, static_cast<int32_t>(count));
    double* xi = aMatrix::mkDbl(ctx->gc, static_cast<int32_t>(count));
    for (int k = 0; k < m; ++k) {
      const Kept& e = kept[k];
      const double* x = z + static_cast<int64_t>(e.column) * n;
      const double* y = x + n;  // a pair's imaginary-part column
      double* cr = xr + static_cast<int64_t>(k) * n;
      double* ci = xi + static_cast<int64_t>(k) * n;
      for (int i = 0; i < n; ++i) {
        cr[i] = result_element(x[i]);
        ci[i] = e.conjugate == 0 ? 0.0 : result_element(e.conjugate * y[i]);
      }
    }
    *vectors = aMatrix::mk(ctx->gc, n, m, xr, xi);
  }
  *values = value_matrix;
  return nullptr;
}

const char* solve_pencil(XfnCallContext* ctx, aMatrix* a_matrix, aMatrix* b_matrix,
                         aMatrix** values, aMatrix** vectors, int* m) {
  *m = 0;
  if (const char* key = check_pencil(a_matrix, b_matrix)) return key;
  const int n = a_matrix->rows();
  const bool with_vectors = vectors != nullptr;
  Work work;
  QzPlane a{};
  QzPlane b{};
  if (!work.allocate(static_cast<size_t>(n), with_vectors) ||
      !work_plane(a_matrix, n, work.zero_a, a) || !work_plane(b_matrix, n, work.zero_b, b))
    return keys::OUT_OF_MEMORY;
  const QzPlane z_plane{work.z, n};
  const QzPlane* z = with_vectors ? &z_plane : nullptr;

  qz_reduce(n, a, b, z);
  if (const char* key = qz_iterate(n, a, b, z)) return key;
  qz_values(n, a, b, work.alfr, work.alfi, work.beta, z);
  if (with_vectors) qz_vectors(n, a, b, work.alfr, work.alfi, work.beta, z_plane, work.column);

  // The pairs as the QZ steps left them: cleaning may blur one member's alfi.
  std::vector<bool> pair_start(static_cast<size_t>(n), false);
  for (int k = 0; k + 1 < n; ++k) {
    if (work.alfi[k] != 0) {
      pair_start[k] = true;
      ++k;
    }
  }
  const double e = std::sqrt(static_cast<double>(n)) * MACHINE_EPSILON;
  for (double* q : {work.alfr, work.alfi, work.beta}) {
    for (int k = 0; k < n; ++k)
      if (std::fabs(q[k]) <= e) q[k] = 0;
  }

  const std::vector<Kept> kept = kept_eigenvalues(n, work.alfr, work.alfi, work.beta, pair_start);
  if (kept.empty()) return nullptr;
  if (const char* key = make_results(ctx, n, kept, work.z, values, vectors)) return key;
  *m = static_cast<int>(kept.size());
  return nullptr;
}

// Allocation failures of the results and of the bookkeeping come back as keys.
const char* solve_pencil_caught(XfnCallContext* ctx, aMatrix* a, aMatrix* b, aMatrix** values,
                                aMatrix** vectors, int* m) {
  try {
    return solve_pencil(ctx, a, b, values, vectors, m);
  } catch (const std::bad_alloc&) {
    *m = 0;
    return keys::OUT_OF_MEMORY;
  } catch (const char* key) {  // the allocator's "size too large"
    *m = 0;
    return key;
  }
}

}  // namespace

const char* genvals_qz(XfnCallContext* ctx, aMatrix* a, aMatrix* b, aMatrix** values, int* m) {
  return solve_pencil_caught(ctx, a, b, values, nullptr, m);
}

const char* genvecs_qz(XfnCallContext* ctx, aMatrix* a, aMatrix* b, aMatrix** values,
                       aMatrix** vectors, int* m) {
  return solve_pencil_caught(ctx, a, b, values, vectors, m);
}
