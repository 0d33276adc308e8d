// Evaluation of a function over every combination of the elements of its range arguments,
// gathered into a column vector.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Evaluates the function for one list of argument values.
class RangeApplier {
 public:
  virtual Anyval* apply_to(Cons* arguments) = 0;

 protected:
  ~RangeApplier() = default;
};

// The applier's result for the arguments, where every range argument (unless its flag
// converts to the integer 1) is replaced by each of its elements in turn, the first argument
// varying slowest. Without a range argument: the single result. With one: a count x 1 matrix
// of the results (flag 0x100 set), united with the first result's unit when that is united.
// An error result or a thrown error ends the mapping as its answer.
Anyval* map_over_ranges(ItsAllocator* gc, Cons* flags, Cons* arguments, RangeApplier& applier);

// The element count of a range: trunc((final - initial) * 1.00000000000001 / step) + 1.
int32_t range_count(const sRange* range);
