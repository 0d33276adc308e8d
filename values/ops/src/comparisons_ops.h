// The four ordering operators as data: tie result, strict test on numbers, test on the
// byte-wise comparison of texts, and their kernels.
#pragma once

#include "values/vectorize.h"
#include "valueops/comparisons.h"

namespace comparisons_detail {

struct Greater {
  static constexpr double TIE = 0;
  static bool strict(double x, double y) { return x > y; }
  static bool text(int c) { return c > 0; }
  static constexpr tsKernel2 number_kernel = &gthan_kernel;
  static constexpr tsStringKernel string_kernel = &gthan_string_kernel;
};
struct GreaterEq {
  static constexpr double TIE = 1;
  static bool strict(double x, double y) { return x > y; }
  static bool text(int c) { return c >= 0; }
  static constexpr tsKernel2 number_kernel = &gthaneq_kernel;
  static constexpr tsStringKernel string_kernel = &gthaneq_string_kernel;
};
struct Less {
  static constexpr double TIE = 0;
  static bool strict(double x, double y) { return x < y; }
  static bool text(int c) { return c < 0; }
  static constexpr tsKernel2 number_kernel = &lthan_kernel;
  static constexpr tsStringKernel string_kernel = &lthan_string_kernel;
};
struct LessEq {
  static constexpr double TIE = 1;
  static bool strict(double x, double y) { return x < y; }
  static bool text(int c) { return c <= 0; }
  static constexpr tsKernel2 number_kernel = &lthaneq_kernel;
  static constexpr tsStringKernel string_kernel = &lthaneq_string_kernel;
};

}  // namespace comparisons_detail
