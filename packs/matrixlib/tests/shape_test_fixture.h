// Shared by the stacking, shape, sub-matrix, extreme-element and look-up tests: the real
// collector as the allocator, value makers (matrices written row by row as [[a, b], [c, d]],
// with either plane absent and any stride), readers of results and error values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "testsupport/collector_test.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/views.h"
#include "testsupport/value_makers.h"

namespace shape_test {

using ts::testing::value;

using ts::testing::ErrorInfo;
using ts::testing::error_of;
using ts::testing::rows_of;

// Element (i, j) of a plane; 0 when the plane is absent.
inline constexpr auto& re_at = ts::testing::real_at;
inline constexpr auto& im_at = ts::testing::imag_at;

// The texts of the embedded strings row by row; "#" for a number element.
inline std::vector<std::string> texts_of(const aMatrix* m) {
  std::vector<std::string> out;
  for (int i = 0; i < m->rows(); ++i)
    for (int j = 0; j < m->cols(); ++j) {
      const sAnyval* held = embedded_value(re_at(m, i, j));
      out.push_back(held && held->type == Str ? reinterpret_cast<const sString*>(held)->data.val
                                              : "#");
    }
  return out;
}

inline const aMatrix* matrix_of(const Anyval* v) {
  if (v == nullptr || v->type != Mat) {
    ADD_FAILURE() << "not a matrix: " << error_of(v);
    return nullptr;
  }
  return reinterpret_cast<const aMatrix*>(v);
}

// A number result's parts; NaNs (and a failed check) for anything else.
inline scalar_val number_of(const Anyval* v) {
  if (v == nullptr || v->type != Num) {
    ADD_FAILURE() << "not a number: " << error_of(v);
    return {std::nan(""), std::nan("")};
  }
  return reinterpret_cast<const sComplex*>(v)->data;
}

// A stand-in for a function value: only its kind is looked at.
inline Anyval* function_value() {
  static sAnyval f{Fun};
  return reinterpret_cast<Anyval*>(&f);
}
inline Anyval* lambda_value() {
  static sAnyval f{Lam};
  return reinterpret_cast<Anyval*>(&f);
}

class ShapeTest : public ts::testing::CollectorTest {
 protected:
  Anyval* num(double re, double im = 0) { return value(number(re, im)); }

  Anyval* str(const char* text) { return value(aString::mk(gc_, text)); }

  Anyval* list() {
    sList* l = nullptr;
    EXPECT_EQ(gc_->mkList(&l), S_OK);
    l->type = List;
    l->_error = 0;
    l->_list = nullptr;
    return value(l);
  }

  // A rows x cols matrix from its elements row by row; an empty re (im) leaves the real
  // (imaginary) plane absent. The stride may exceed the row count; the rows past the shape
  // hold a marker that no result may show.
  aMatrix* matrix(int rows, int cols, const std::vector<double>& re,
                  const std::vector<double>& im = {}, int stride = 0) {
    return CollectorTest::matrix(rows, cols, re, im, stride, PADDING);
  }

  // A matrix whose elements, row by row, are strings (embedded) or numbers; flag 2 when
  // `marked`.
  using Cell = std::variant<double, const char*>;
  aMatrix* cells(int rows, int cols, std::initializer_list<Cell> items, bool marked = true,
                 int stride = 0) {
    aMatrix* m = matrix(rows, cols, std::vector<double>(static_cast<size_t>(rows) * cols),
                        {}, stride);
    int k = 0;
    for (const Cell& c : items) {
      double& slot = m->data.rvp[k / cols + static_cast<int64_t>(k % cols) * m->_anr];
      if (const double* x = std::get_if<double>(&c)) {
        slot = *x;
      } else {
        slot = make_embedded(str(std::get<const char*>(c)));
      }
      ++k;
    }
    if (marked) m->_flags |= MATRIX_HAS_EMBEDDED;
    return m;
  }

  // Stores `held` embedded at (i, j) of m and marks m.
  static void embed(aMatrix* m, int i, int j, Anyval* held) {
    m->data.rvp[i + static_cast<int64_t>(j) * m->_anr] = make_embedded(held);
    m->_flags |= MATRIX_HAS_EMBEDDED;
  }

  static constexpr double PADDING = -12345.678;

  XfnCallContext ctx_{gc_, nullptr};
};

// An argument list for the variadic entries, in storage the collector scans.
using Args = ts::gc_vector<Anyval*>;

}  // namespace shape_test
