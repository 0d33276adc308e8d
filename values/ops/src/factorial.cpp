// The factorial: the process-wide table, the exported n!, and the "-FACTORIAL" built-in.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "valueops/numeric_entry.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/factorial.h"

namespace {

using real = long double;

constexpr int TABLE_TOP = 32;
constexpr int PRESET_MARK = 4;
constexpr double LARGEST = 170;  // 171! is beyond the double range
constexpr double WHOLE_NUDGE = 1.5e-10;

// Entries in extended precision, each a product of the one below: every n! up to 170! then
// rounds once to the nearest double.
real table[TABLE_TOP + 1] = {1, 1, 2, 6, 24};
int mark = PRESET_MARK;

}  // namespace

double factorial(int n) {
  if (n < 0) throw keys::DOMAIN_ERROR_ARG[1];
  const int top = std::min(n, TABLE_TOP);
  while (mark < top) {
    ++mark;
    table[mark] = mark * table[mark - 1];
  }
  if (n <= TABLE_TOP) return static_cast<double>(table[n]);
  real product = table[TABLE_TOP];
  for (double x = n; x >= TABLE_TOP + 1; x -= 1) {
    product *= x;
    // Past the double range the result is +infinity whatever follows; stop rather than run
    // on for up to 2^31 factors.
    if (product > DBL_MAX) break;
  }
  return static_cast<double>(product);
}

void reset_factorial_table() {
  std::fill(table + PRESET_MARK + 1, table + TABLE_TOP + 1, real{0});
  mark = PRESET_MARK;
}

int factorial_table_mark() { return mark; }

void fact_kernel(scalar_val& out, const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (x.rp < 0 || nonint(x.rp) == 1) throw keys::DOMAIN_ERROR_ARG[1];
  if (x.rp > LARGEST) throw keys::OVERFLOW;
  out = {factorial(static_cast<int>(std::floor(x.rp + WHOLE_NUDGE))), 0};
}

aComplex* fact(XfnCallContext* ctx, aComplex* x) {
  return xfn_detail::number_result(ctx, fact_kernel, x);
}

aVector* fact(XfnCallContext* ctx, aVector* v) { return tsVectorize(ctx, fact_kernel, v); }

Anyval* fact(XfnCallContext* ctx, Anyval* x) {
  return xfn_detail::number_or_vector_entry(
      ctx, x, [](XfnCallContext* c, auto* operand) { return fact(c, operand); });
}
