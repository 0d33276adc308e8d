// Matrix literal forms and the small shared operations of the built-in library: matrices
// from and to their literal lists (-mkMatrix rows cols e ...), integers from big numbers, a
// real matrix maker, Cons chain helpers and the value templates evaluated through the engine.
#pragma once

#include "valuehelpers/list_operations.h"  // cons_length, cons_reverse_copy
#include "values/allocator.h"
#include "values/views.h"
#include "valuetemplates/template_chars.h"  // is_blank, is_number_char, set_number

// The matrix that a literal list (-mkMatrix r c e ...) denotes, elements row after row, or
// the value itself when it is no such list or holds fewer than r x c elements. Elements are
// converted the same way; numbers are stored (NaN as the default NaN), anything else is
// embedded (an embedded matrix becomes shared).
Anyval* matrix_from_literal_form(ItsAllocator* gc, Anyval* value);

// The literal list of a matrix value (matrix_literal_list with nothing visited yet):
// elements row after row, or column after column when column_order is set.
Anyval* matrix_to_literal_form(ItsAllocator* gc, Anyval* value, bool column_order);

// The whole number a big number's real text stands for: 0 when its magnitude exceeds
// 2147483647. Without b, with an imaginary part, with a character other than digits, '.',
// ' ' and '-', an unreadable text or a value more than 1e-10 from a whole number, `key` is
// thrown when given, else the answer is 0.
int integer_from_big_number(const aBigComplex* b, const char* key);

// A real rows x cols matrix over a zeroed plane from the collector. Fails only through
// raise_allocation_failure.
aMatrix* new_real_matrix(ItsAllocator* gc, int rows, int cols);

// Throws the allocation-failure exception ("gc: memory allocation failed").
[[noreturn]] void raise_allocation_failure();

// New cells for the first chain's elements, ending in the second chain itself; when either
// chain is empty, the other one itself.
Cons* cons_append(ItsAllocator* gc, Cons* first, Cons* second);
// New cells for the first n elements (all when the chain is shorter; null for n <= 0).
Cons* cons_first_n(ItsAllocator* gc, int n, Cons* chain);

// One value read from the template text with the template reader
// (valuetemplates/template_reader.h), its placeholders taking the further values in order.
// Throws "bad format" or "bad number" for a malformed template.
Anyval* read_value_template(ItsAllocator* gc, const char* text, ...);

// Compiles the value through the engine and applies the lambda it gives to the number n;
// the lambda's result. Every engine failure (no lambda, a failed call) throws "unknown error".
Anyval* compile_and_apply(XfnCallContext* ctx, int n, Anyval* value);
