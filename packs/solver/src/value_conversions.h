// Small value operations of the solver pack: integer conversion of flags and counts, the
// solve block's ERR read-back, matrices as lists of columns or elements.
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

// The columns of a matrix as r x 1 matrices, first to last.
aList* MatrixColumns(ItsAllocator* gc, aMatrix* m);
// The elements of a one-column matrix, in row order; an empty list for other shapes.
aList* ColumnElements(ItsAllocator* gc, aMatrix* m);
