// Small value helpers shared by the entries of the engine function pack: the entry wrapper,
// kind tests, number and list makers, the pack's dimensionless units and the template filler.
#pragma once

#include <initializer_list>
#include <new>
#include <utility>

#include "valuehelpers/value_entry.h"
#include "valuehelpers/value_kinds.h"
#include "values/allocator.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/views.h"

namespace cengxfn {

// The pack's entry wrapper: the body runs under the floating-point guard; a thrown message
// key, a thrown error value and a floating-point fault come back as error values, a failed
// allocation as the shared out-of-memory error. Nothing leaves it.
template <class F>
Anyval* guarded(XfnCallContext* ctx, F&& body) {
  return guarded_value_entry(ctx, std::forward<F>(body));
}

inline BaseType kind_of(const sAnyval* v) {
  return v == nullptr || is_pseudo_pointer(v) ? AUnknown : v->type;
}

// A built-in function value counts as a lambda wherever a function operand is refused.
inline bool is_function(const sAnyval* v) { return is_kind(v, Lam) || is_kind(v, Fun); }

inline double real_part(const sAnyval* v) { return as<sComplex>(v)->data.rp; }
inline double imag_part(const sAnyval* v) { return as<sComplex>(v)->data.ip; }

// A new number value.
Anyval* number(ItsAllocator* gc, double re, double im = 0);
// A new list of the values in order (error word 0).
Anyval* make_list(ItsAllocator* gc, std::initializer_list<Anyval*> items);
// A new list of the chain's values.
Anyval* list_of(ItsAllocator* gc, sCons* cells);
// The cells of a list value; null for an empty list or another value.
inline sCons* cells_of(const sAnyval* list) {
  return is_kind(list, List) ? as<sList>(list)->_list : nullptr;
}

// The unit without a delayed value whose exponents are all 0, and the dimensionless unit
// whose delayed value is the number 0 (static records of the pack).
Anyval* plain_dimensionless_unit();
Anyval* delayed_dimensionless_unit();

// The 32-bit whole number a number, big number or symbolic number text stands for (magnitude
// at most 2147483647, within 1e-10 of a whole number, imaginary part below 1e-10), else 0.
int whole_number(const sAnyval* v);

// The template text filled with the values in order (%replace0, %replace1 ...; "%name" reads
// as "-name"). Throws "bad format" for a template that does not read.
Anyval* replace(ItsAllocator* gc, const char* text, std::initializer_list<Anyval*> values);

}  // namespace cengxfn
