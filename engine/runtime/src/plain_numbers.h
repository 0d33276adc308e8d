// What the interpreter answers itself for plain numbers, as the built-ins answer: the orderings
// of two finite reals, and sums, differences and products.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/opcodes.h"
#include "values/approx_equal.h"
#include "values/pack_protocol.h"
#include "valueops/arithmetic.h"
#include "valueops/comparisons.h"
#include "valueops/equality.h"

// A number value (null and pseudo pointers are not).
inline bool is_number(const sAnyval* v) { return !is_pseudo_pointer(v) && v->type == Num; }

// An ordering built-in, keyed on its entry point: a tie under the evaluator's tie mode gives
// the tie answer, else the strict test (greater or less).
struct OrderingOp {
  XfnEntryPoint entry;
  double tie;
  bool greater;
};
// Less, less or equal, greater, greater or equal.
[[gnu::visibility("hidden")]] extern const OrderingOp ORDERINGS[4];

inline const OrderingOp* ordering_of(const sXfnFuncInfo* record) {
  if (record == nullptr) return nullptr;
  for (const OrderingOp& op : ORDERINGS)
    if (op.entry == record->Execute) return &op;
  return nullptr;
}

// A finite real number: the built-in comparison handles it without a floating-point fault.
inline bool plain_real(const sComplex* z) {
  return z != nullptr && z->data.ip == 0.0 && std::isfinite(z->data.rp);
}

// 1 or 0: the ordering of two plain reals, the tie mode set as the built-in sets it.
inline double ordering_answer(const OrderingOp& op, int32_t exact_equality, double x, double y) {
  set_ordering_tie_mode(exact_equality != 0 ? ValueComparer::EXACT : ValueComparer::APPROXIMATE);
  if (exact_equality != 0 ? x == y : approx_equal_reals(x, y)) return op.tie;
  return (op.greater ? x > y : x < y) ? 1.0 : 0.0;
}

inline bool finite_scalar(const scalar_val& z) {
  return std::isfinite(z.rp) && std::isfinite(z.ip);
}

// PLUS, MINUS or TIMES of two numbers; sums and differences in place (as tsadd and tssub,
// whose fault flags the general way raises again for an answer that is not finite).
__attribute__((always_inline)) inline scalar_val plain_arithmetic(int32_t opcode,
                                                                  const scalar_val& a,
                                                                  const scalar_val& b) {
  if (opcode == OP_PLUS) return {a.rp + b.rp, a.ip + b.ip};
  if (opcode == OP_MINUS) return {a.rp - b.rp, a.ip - b.ip};
  scalar_val z{};
  tsmult(z, a, b);
  return z;
}
