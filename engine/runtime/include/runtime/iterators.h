// Iterators of compiled loops: over a range, a matrix (column by column), a list (the
// concatenation of its elements' iterations) or a single number. Each produces numbers (real
// and imaginary part) or, for matrix elements that embed a value, that value as its element.
// Iterators live in the allocator's scanned memory and are never deleted.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

class opIterator {
 public:
  // Produces the next value into the current parts or the element; false once exhausted.
  virtual bool next() = 0;

  double real = 0;
  double imaginary = 0;
  Anyval* element = nullptr;  // a produced value that is not a plain number
  ItsAllocator* gc;

 protected:
  explicit opIterator(ItsAllocator* allocator) : gc(allocator) {}
  ~opIterator() = default;
};

// The iterator of a range, matrix, list or number; null for any other value. A list whose
// element has no iterator makes next() throw "must be range".
opIterator* make_iterator(ItsAllocator* gc, Anyval* value);

// Checks the bounds of an iterated sum's or product's index range: both real whole numbers
// (within 1e-10) from -16000000 to 16000000; throws "1.must be real", "1.must be integer",
// "1.integer too large" or "1.integer too small" otherwise.
void check_index_range(const sAnyval* range);

// The iterator holder of the interpreter: a two-word value {Any, iterator}.
struct sIteratorHolder {
  BaseType type;
  opIterator* iterator;
};
Anyval* make_iterator_holder(ItsAllocator* gc, opIterator* iterator);
// The iterator of a holder; null for any other value.
opIterator* iterator_of(const sAnyval* holder);
