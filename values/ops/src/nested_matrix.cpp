#include "valueops/nested_matrix.h"

#include "gcext/gc_containers.h"
#include "values/constants.h"
#include "valuehelpers/engine_values.h"
#include "valueops/matrix_literals.h"

Anyval* nested_to_matrix(ItsAllocator* gc, Anyval* value) {
  if (value == nullptr || is_pseudo_pointer(value)) return nullptr;
  if (value->type == Mat) return value;
  if (value->type != List || as<sList>(value)->_list == nullptr) return nullptr;
  int rows = 0, cols = 0;
  for (const sCons* row = as<sList>(value)->_list; row != nullptr; row = row->_tl) {
    const sAnyval* r = row->_hd;
    if (r == nullptr || is_pseudo_pointer(r) || r->type != List) return nullptr;
    int n = 0;
    for (const sCons* c = as<sList>(r)->_list; c != nullptr; c = c->_tl) ++n;
    if (n > cols) cols = n;
    ++rows;
  }
  if (cols == 0) return nullptr;
  // The literal (-mkMatrix rows cols e ...), elements row by row, built back to front.
  Cons* elements = nullptr;
  ts::gc_vector<const sCons*> row_lists;
  for (const sCons* row = as<sList>(value)->_list; row != nullptr; row = row->_tl)
    row_lists.push_back(as<sList>(row->_hd)->_list);
  for (int i = rows - 1; i >= 0; --i) {
    const sCons* c = row_lists[i];
    ts::gc_vector<Anyval*> row(cols, reinterpret_cast<Anyval*>(sComplexZero));
    for (int j = 0; c != nullptr; c = c->_tl, ++j)
      if (c->_hd != nullptr) row[j] = static_cast<Anyval*>(c->_hd);
    for (int j = cols - 1; j >= 0; --j) elements = Cons::mk(gc, row[j], elements);
  }
  Cons* literal = Cons::mk(gc, reinterpret_cast<Anyval*>(make_number(gc, rows, 0)),
                           Cons::mk(gc, reinterpret_cast<Anyval*>(make_number(gc, cols, 0)), elements));
  literal = Cons::mk(gc, reinterpret_cast<Anyval*>(aIdentifier::mk(gc, "-mkMatrix")), literal);
  Anyval* list = reinterpret_cast<Anyval*>(aList::mk(gc, literal, 0));
  Anyval* m = matrix_from_literal_form(gc, list);
  return m == list ? nullptr : m;
}
