// Walking the numbers of built-in arguments: element access over the column-major planes,
// the nested-value test and the pooling of number and array arguments into one sample.
// Private to the statistics and divisor families.
#pragma once

#include <cstdint>
#include <vector>

#include "values/allocator.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/views.h"

namespace xfn_stats {

inline int64_t element_count(const sMatrix* m) {
  return int64_t{m->data.dims[0]} * int64_t{m->data.dims[1]};
}

// f(real element as stored, imaginary element) for every element, column by column; an absent
// plane reads as 0.
template <class F>
void for_each_element(const sMatrix* m, F&& f) {
  const int64_t rows = m->data.dims[0];
  const int64_t cols = m->data.dims[1];
  for (int64_t j = 0; j < cols; ++j)
    for (int64_t i = 0; i < rows; ++i)
      f(*column_major_elem(m->data.rvp, m->_anr, i, j),
        *column_major_elem(m->data.ivp, m->_anr, i, j));
}

// True when an element refers to a nested array, a string or another value.
bool holds_nested(const sMatrix* m);

// Throws the error value of `key` on argument `argno` (the entry guard returns it).
[[noreturn]] void fail_on(XfnCallContext* ctx, const char* key, int argno);

// What pooling requires of every value besides being a number.
enum class PoolRule {
  AnyNumber,     // nested arrays refused
  PositiveReal,  // also: no imaginary part or plane ("must be real"), above 0 ("must be positive")
};

// The numbers of the arguments in order: a number counts as one, an array gives its elements
// column by column. Failures are thrown as error values naming the argument:
// "XfnMustBeScalarOrArray" for any other kind, "may not be nested" for an array holding
// embedded values, and the rule's keys.
std::vector<scalar_val> pool_values(XfnCallContext* ctx, int32_t count, Anyval** args,
                                    PoolRule rule);

}  // namespace xfn_stats
