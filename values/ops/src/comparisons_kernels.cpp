// The ordering kernels on numbers and strings, and the process-wide tie mode they read.
#include <cstring>

#include "comparisons_ops.h"
#include "values/message_keys.h"
#include "valueops/comparisons.h"
#include "valueops/equality.h"

namespace {

constexpr int32_t INITIAL_TIE_MODE = ValueComparer::APPROXIMATE;

// Written by the four operators before each comparison; the engine runs on one thread.
int32_t g_ordering_tie_mode = INITIAL_TIE_MODE;

template <class Op>
double decide(double x, double y) {
  if (ValueComparer(g_ordering_tie_mode).ScalarsEqual(x, y)) return Op::TIE;
  return Op::strict(x, y) ? 1.0 : 0.0;
}

}  // namespace

int32_t ordering_tie_mode() { return g_ordering_tie_mode; }
void set_ordering_tie_mode(int32_t mode) { g_ordering_tie_mode = mode; }
void reset_ordering_tie_mode() { g_ordering_tie_mode = INITIAL_TIE_MODE; }

namespace comparisons_detail {

template <class Op>
void order_numbers(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  if (a.ip == 0 && b.ip == 0) {
    out = {decide<Op>(a.rp, b.rp), 0.0};
  } else if (a.rp == 0 && b.rp == 0) {
    out = {decide<Op>(a.ip, b.ip), 0.0};
  } else if (a.rp != 0 && a.ip != 0) {
    throw keys::INVALID_ARGUMENTS_ARG[1];
  } else if (b.rp != 0 && b.ip != 0) {
    throw keys::INVALID_ARGUMENTS_ARG[2];
  } else {
    throw keys::INVALID_ARGUMENTS;  // a real number against a purely imaginary one
  }
}

template <class Op>
void order_strings(scalar_val& out, const aString* a, const aString* b) {
  const char* x = a->data.val != nullptr ? a->data.val : "";
  const char* y = b->data.val != nullptr ? b->data.val : "";
  out = {Op::text(std::strcmp(x, y)) ? 1.0 : 0.0, 0.0};
}

}  // namespace comparisons_detail

using comparisons_detail::Greater;
using comparisons_detail::GreaterEq;
using comparisons_detail::Less;
using comparisons_detail::LessEq;
using comparisons_detail::order_numbers;
using comparisons_detail::order_strings;

void gthan_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  order_numbers<Greater>(out, a, b);
}
void gthaneq_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  order_numbers<GreaterEq>(out, a, b);
}
void lthan_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  order_numbers<Less>(out, a, b);
}
void lthaneq_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  order_numbers<LessEq>(out, a, b);
}

void gthan_string_kernel(scalar_val& out, const aString* a, const aString* b) {
  order_strings<Greater>(out, a, b);
}
void gthaneq_string_kernel(scalar_val& out, const aString* a, const aString* b) {
  order_strings<GreaterEq>(out, a, b);
}
void lthan_string_kernel(scalar_val& out, const aString* a, const aString* b) {
  order_strings<Less>(out, a, b);
}
void lthaneq_string_kernel(scalar_val& out, const aString* a, const aString* b) {
  order_strings<LessEq>(out, a, b);
}
