// The values that the kernel output grammar builds, bound to one allocator: numbers and names
// read back into the worksheet's vocabulary, applications with the kernel's function forms
// turned into engine forms (integrals, derivatives, sums, piecewise functions, solution
// conditions), matrices and vectors. Shapes they do not accept throw "CouldNotParse".
#pragma once

#include <string_view>

#include "values/allocator.h"
#include "values/views.h"

namespace symbridge {

class OutputValues {
 public:
  explicit OutputValues(ItsAllocator* gc) : gc_(gc) {}

  Anyval* number(std::string_view token);
  Anyval* imaginary_number(std::string_view token);
  Anyval* imaginary_unit();
  Anyval* name(std::string_view token);
  Anyval* identifier(const char* name);

  Cons* cons(Anyval* head, Cons* tail);
  // (op a) and (op a b) with op an engine operator name.
  Anyval* apply(const char* op, Anyval* a);
  Anyval* apply(const char* op, Anyval* a, Anyval* b);
  Anyval* list(Cons* chain);

  Anyval* application(Cons* chain);
  Anyval* matrix(Anyval* rows);
  Anyval* vector(Anyval* items);
  Anyval* divisor_product(Cons* chain);
  Anyval* procedure(Cons* params, Anyval* body);
  Anyval* range(Anyval* from, Anyval* to);
  Anyval* equation(Anyval* lhs, Anyval* rhs);

  Anyval* repeated_derivative(Anyval* op, Anyval* order, Anyval* f, Anyval* point);
  Anyval* first_derivative_at(Anyval* call, Anyval* point);
  Anyval* partial_derivative(Anyval* op, Anyval* indices, Anyval* f, Cons* args);

 private:
  Anyval* big(const char* real, const char* imaginary);
  Anyval* lambda_of(Anyval* v, Anyval* body);
  Anyval* derivative(Anyval* f, Anyval* v, Anyval* order);
  Anyval* integral(Anyval* f, Anyval* r);
  Anyval* abs_derivative(Anyval* n, Anyval* x);
  Anyval* ranged(Anyval* f, Anyval* r, bool sum);
  Anyval* piecewise(Cons* args);
  Anyval* bool_solution(Anyval* cases, Anyval* x);
  Anyval* real_range_condition(Anyval* e, Anyval* x);
  Anyval* point_binding(Anyval* t, Anyval* point, Anyval* d);

  ItsAllocator* gc_;
};

}  // namespace symbridge
