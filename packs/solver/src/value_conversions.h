// Small value operations of the solver pack: integer conversion of flags and counts, the
// solve block's ERR read-back, matrices as lists of columns or elements, the search of the
// parts of a value.
#pragma once

#include <cstdint>

#include "valuehelpers/value_kinds.h"
#include "values/allocator.h"
#include "values/views.h"

// The whole number a number, big number or symbolic text stands for; 0 for anything else.
int32_t solver_integer(const Anyval* v);

// Records `cell` among the global's dependants unless a cell of the same global is there.
void add_dependant(sGlobal* global, ItsAllocator* gc, sGlobalList* cell);

// The element of a one-element list, else the value.
inline Anyval* unwrap(Anyval* v) {
  if (is_kind(v, List)) {
    const sCons* c = as<sList>(v)->_list;
    if (c && !c->_tl) return static_cast<Anyval*>(c->_hd);
  }
  return v;
}

// Nesting depth beyond which the searches of a value's parts stop looking.
inline constexpr int kMaxWalkDepth = 1000;

// Whether test(part, depth) holds for a part of v at nesting depth `depth`: v itself or,
// inside lists, pairs and let forms, one of their parts (test sees no list, pair or let
// form). Deeper than kMaxWalkDepth nothing is found.
template <class Test>
bool any_part(const sAnyval* v, int depth, const Test& test) {
  if (v == nullptr || is_pseudo_pointer(v) || depth > kMaxWalkDepth) return false;
  switch (v->type) {
    case List:
      for (const sCons* c = as<sList>(v)->_list; c; c = c->_tl)
        if (any_part(c->_hd, depth + 1, test)) return true;
      return false;
    case APair:
      return any_part(as<sPair>(v)->_first, depth + 1, test) ||
             any_part(as<sPair>(v)->_second, depth + 1, test);
    case Let:
      return any_part(as<sLet>(v)->_expr, depth + 1, test);
    default:
      return test(v, depth);
  }
}

// The columns of a matrix as r x 1 matrices, first to last.
aList* MatrixColumns(ItsAllocator* gc, aMatrix* m);
// The elements of a one-column matrix, in row order; an empty list for other shapes.
aList* ColumnElements(ItsAllocator* gc, aMatrix* m);
