// "max" and "min": the largest or smallest element over numbers, matrices and strings.
//
// Elements count in the order of the arguments and, inside a matrix, row by row. Numbers
// replace the running extreme only when strictly beyond it, so of equal values the first in
// that order stays. Plain numeric matrices are scanned down whole columns instead; the scan
// keeps, among equal extremes (+0 and -0), the one that comes first row by row, so the result
// is the same. Matrices holding embedded values are visited row by row as they stand.
#include "matrixlib/extremes.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "matrixkernels/matrix_values.h"

#include "shape_values.h"
#include "valuehelpers/builtin_entry.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace {

// A failure of the scan: its message key and argument number (0: none).
struct Failure {
  const char* key;
  int argno;
};

class Extreme {
 public:
  explicit Extreme(bool largest) : largest_(largest) {}

  void first(const Anyval* arg) {
    if (shape_values::is_number(arg)) {
      re_ = as<aComplex>(arg)->data.rp;
      im_ = as<aComplex>(arg)->data.ip;
    } else if (shape_values::is_string(arg)) {
      text_ = as<aString>(arg);
    } else if (shape_values::is_matrix(arg)) {
      visit(as<aMatrix>(arg), true);
    } else {
      throw Failure{keys::XFN_MUST_BE_STRING_SCALAR_OR_ARRAY, 1};
    }
  }

  void further(const Anyval* arg, int argno) {
    if (shape_values::is_number(arg)) {
      if (text_ != nullptr) throw Failure{keys::CANNOT_MIX, 0};
      update(re_, as<aComplex>(arg)->data.rp);
      update(im_, as<aComplex>(arg)->data.ip);
    } else if (shape_values::is_string(arg)) {
      if (text_ == nullptr) throw Failure{keys::CANNOT_MIX, 0};
      update(as<aString>(arg));
    } else if (shape_values::is_matrix(arg)) {
      visit(as<aMatrix>(arg), false);
    } else {
      throw Failure{keys::XFN_MUST_BE_STRING_SCALAR_OR_ARRAY, argno};
    }
  }

  Anyval* result(ItsAllocator* gc) const {
    if (text_ != nullptr) return value_of(const_cast<aString*>(text_));
    return shape_values::number(gc, re_, im_);
  }

 private:
  bool beyond(double x, double current) const { return largest_ ? x > current : x < current; }

  void update(double& current, double x) const {
    if (beyond(x, current)) current = x;
  }

  void update(const aString* s) {
    const int c = std::strcmp(s->text(), text_->text());  // unsigned bytes
    if (largest_ ? c > 0 : c < 0) text_ = s;
  }

  // The elements of m; `initialise` when m is the first argument (its first element sets
  // the running values).
  void visit(const aMatrix* m, bool initialise) {
    const int64_t rows = m->rows();
    const int64_t cols = m->cols();
    if (rows <= 0 || cols <= 0) return;
    const double* re = m->data.rvp;
    const double* im = m->data.ivp;
    if (re == nullptr || !tagged(re, m->_anr, rows, cols)) {
      // Plain numbers only (an absent real plane reads as zeros, taking no part in R).
      if (text_ != nullptr) throw Failure{keys::CANNOT_MIX, 0};
      if (initialise) {
        if (re != nullptr) re_ = re[0];
        if (im != nullptr) im_ = im[0];
      }
      if (re != nullptr) re_ = column_scan(re, m->_anr, rows, cols, re_, initialise);
      if (im != nullptr) im_ = column_scan(im, m->_anr, rows, cols, im_, initialise);
      return;
    }
    row_scan(m, initialise);
  }

  // True when an element carries the embedded-value tag (a reference or the tagged zero).
  static bool tagged(const double* plane, int64_t stride, int64_t rows, int64_t cols) {
    for (int64_t j = 0; j < cols; ++j) {
      const double* column = plane + j * stride;
      for (int64_t i = 0; i < rows; ++i)
        if ((std::bit_cast<uint64_t>(column[i]) & embedded_detail::TAG) == embedded_detail::TAG)
          return true;
    }
    return false;
  }

  // The running value after the plane's elements, as a row-by-row scan leaves it: the first
  // (row by row) element equal to the plane's extreme when that is beyond `current`. Every
  // element (element (0, 0) too unless `skip_first`) is compared once with a value that is
  // NaN exactly when `current` is, so the floating-point flags come out as in that scan.
  double column_scan(const double* plane, int64_t stride, int64_t rows, int64_t cols,
                     double current, bool skip_first) const {
    double best = current;
    int64_t bi = -1, bj = -1;  // -1: best is still `current`, which comes first
    for (int64_t j = 0; j < cols; ++j) {
      const double* column = plane + j * stride;
      for (int64_t i = (skip_first && j == 0) ? 1 : 0; i < rows; ++i) {
        const double x = column[i];
        if (beyond(x, best) || (x == best && bi >= 0 && (i < bi || (i == bi && j < bj)))) {
          best = x;
          bi = i;
          bj = j;
        }
      }
    }
    return best;
  }

  // Row by row, each element as it stands: numbers, embedded strings, or a failure.
  void row_scan(const aMatrix* m, bool initialise) {
    const int64_t stride = m->_anr;
    const double* re = m->data.rvp;
    const double* im = m->data.ivp;
    for (int64_t i = 0; i < m->rows(); ++i) {
      for (int64_t j = 0; j < m->cols(); ++j) {
        const bool at_first = initialise && i == 0 && j == 0;
        const double x = re[i + j * stride];
        if (const sAnyval* held = embedded_value(x)) {
          if (held->type != Str) throw Failure{keys::MAY_NOT_BE_NESETD, 1};
          const aString* s = as<aString>(held);
          if (at_first) {
            text_ = s;
          } else {
            if (text_ == nullptr) throw Failure{keys::CANNOT_MIX, 0};
            update(s);
          }
          continue;
        }
        if (text_ != nullptr) throw Failure{keys::CANNOT_MIX, 0};
        const double y = im != nullptr ? im[i + j * stride] : 0.0;
        if (at_first) {
          re_ = plain_number(x);
          if (im != nullptr) im_ = y;
        } else {
          update(re_, plain_number(x));
          if (im != nullptr) update(im_, y);
        }
      }
    }
  }

  bool largest_;
  double re_ = 0.0;
  double im_ = 0.0;
  const aString* text_ = nullptr;  // string mode when set
};

}  // namespace

Anyval* extreme_element(ItsAllocator* gc, int count, Anyval** args, bool largest) {
  if (count < 1) return error_value(gc, keys::TOO_FEW_ARGUMENTS);
  // A NaN has no place in the order: the answer of every matrix routine to it.
  for (int k = 0; k < count; ++k) {
    const bool nan_number = shape_values::is_number(args[k]) &&
                            (std::isnan(as<aComplex>(args[k])->data.rp) ||
                             std::isnan(as<aComplex>(args[k])->data.ip));
    const bool nan_matrix =
        shape_values::is_matrix(args[k]) && matrixlib_detail::holds_nan(as<aMatrix>(args[k]));
    if (nan_number || nan_matrix) return matrixlib_detail::nan_error(gc);
  }
  Extreme scan(largest);
  try {
    scan.first(args[0]);
    for (int k = 1; k < count; ++k) scan.further(args[k], k + 1);
  } catch (const Failure& f) {
    return error_value(gc, f.key, f.argno);
  }
  return scan.result(gc);
}

Anyval* max(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&] { return extreme_element(ctx->gc, count, args, true); });
}

Anyval* min(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return extreme_element(ctx->gc, count, args, false);
}
