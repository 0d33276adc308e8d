// Shared pieces of the list primitives: kind tests and the one-column arrays made from lists.
#pragma once

#include <cstdint>

#include "valuehelpers/list_operations.h"
#include "values/allocator.h"
#include "values/views.h"

namespace xfn_lists {

inline bool is_kind(const sAnyval* v, BaseType kind) {
  return !is_pseudo_pointer(v) && v->type == kind;
}
inline bool is_list(const sAnyval* v) { return is_kind(v, List); }

// Reverses a chain of cells that the caller made itself, in place.
inline Cons* reverse_in_place(Cons* chain) { return cons_reverse_in_place(chain); }

// A one-column array of n rows filled element by element. Its planes come from the
// allocator, so the values it embeds stay traced while it is being filled.
class ColumnBuilder {
 public:
  // Throws "size too large" or "out of memory" when the real plane cannot be had.
  ColumnBuilder(ItsAllocator* gc, int64_t n);
  // Element i: a number into the planes (the imaginary plane made for the first non-zero
  // imaginary part; a NaN stored as the default NaN), anything else embedded. An array
  // stored this way has its share count raised and is marked shared.
  void store(int32_t i, sAnyval* v);
  // The array over the planes, flagged when it holds embedded values.
  aMatrix* finish();

 private:
  ItsAllocator* gc_;
  int32_t n_;
  uint32_t size_;
  double* re_ = nullptr;
  double* im_ = nullptr;
  int32_t flags_ = 0;
};

}  // namespace xfn_lists
