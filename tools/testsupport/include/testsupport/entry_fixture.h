// A fixture for calling a pack's entries directly: the real collector as the allocator, no
// engine, and makers and readers of numbers and columns.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace ts::testing {

class CollectorEntryTest : public ::testing::Test {
 protected:
  Anyval* number(double re, double im = 0) { return num(gc_, re, im); }
  Anyval* column(const std::vector<double>& re, const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(matrix_from_rows(gc_, static_cast<int>(re.size()), 1, re, im));
  }

  // The real number a result holds; NaN for anything else (a number with an imaginary part too).
  static double real_of(const Anyval* v) {
    if (!is_kind(v, Num)) return std::nan("");
    const auto& z = reinterpret_cast<const sComplex*>(v)->data;
    return z.ip == 0 ? z.rp : std::nan("");
  }

  ItsAllocator* gc_ = test_collector();
  XfnCallContext ctx_{gc_, nullptr};
};

}  // namespace ts::testing
