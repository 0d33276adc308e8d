// Private helpers of the constructors: one checked call into the allocator.
#pragma once

#include <type_traits>

#include "values/allocator.h"
#include "values/errors.h"

namespace values_detail {

// Calls an allocator method that hands out a record; a failed call or a null record
// raises gc_alloc_failure, so no constructor ever writes through null.
template <class R, class... P, class... A>
R* new_record(ItsAllocator* gc, HRESULT (ItsAllocator::*method)(R**, P...), A&&... args) {
  R* record = nullptr;
  const HRESULT hr = (gc->*method)(&record, static_cast<A&&>(args)...);
  if (FAILED(hr) || record == nullptr) throw_gc_alloc_failure();
  return record;
}

// A new record holding `fields` (the fields not named stay zero, as every allocator hands
// records out), returned as its view A.
template <class A, class R>
A* new_value(ItsAllocator* gc, HRESULT (ItsAllocator::*method)(R**),
             const std::type_identity_t<R>& fields) {
  R* record = new_record(gc, method);
  *record = fields;
  return static_cast<A*>(record);
}

// Any record as the value it is (records share their first word, the kind).
template <class R>
Anyval* to_value(R* record) {
  return reinterpret_cast<Anyval*>(const_cast<std::remove_const_t<R>*>(record));
}

// A new Num value.
aComplex* new_complex(ItsAllocator* gc, double re, double im);

// A zeroed plane of n doubles from the allocator (throws what mkDblVec throws).
double* new_plane(ItsAllocator* gc, int32_t n);

// Bytes of a rows x cols plane; throws "size too large" when negative or past 2^31 - 1.
uint32_t plane_bytes(int64_t rows, int64_t cols);

}  // namespace values_detail
