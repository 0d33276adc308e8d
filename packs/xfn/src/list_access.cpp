// head, tail, subseq and positional access to lists.
#include "xfn/list_access.h"

#include <cmath>
#include <cstdint>

#include "xfn/constructors.h"

namespace {

bool is_list(const sAnyval* v) { return v != nullptr && !is_pseudo_pointer(v) && v->type == List; }

// A number that isInteger accepts.
bool integer_number(XfnCallContext* ctx, sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || v->type != Num) return false;
  return isInteger(ctx, as<aComplex>(v)) != 0;
}

double real_part(const sAnyval* v) { return as<sComplex>(v)->data.rp; }

aList* list_on(XfnCallContext* ctx, const sList* from, sCons* chain) {
  return aList::mk(ctx->gc, static_cast<Cons*>(chain), from->_error);
}

// The cell at position n (0 = the first); null past the end.
sCons* cell_at(sCons* chain, int n) {
  for (; chain != nullptr && n > 0; --n) chain = chain->_tl;
  return chain;
}

}  // namespace

Anyval* head(XfnCallContext*, Anyval* l) {
  if (!is_list(l)) throw "must be sequence";
  const sCons* chain = as<sList>(l)->_list;
  if (chain == nullptr) throw "empty list";
  return static_cast<Anyval*>(chain->_hd);
}

Anyval* tail(XfnCallContext* ctx, Anyval* l) {
  if (!is_list(l)) throw "must be sequence";
  const sList* list = as<sList>(l);
  if (list->_list == nullptr) throw "empty list";
  return reinterpret_cast<Anyval*>(list_on(ctx, list, list->_list->_tl));
}

Anyval* subseq(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 2) throw "too few arguments";
  if (count > 3) throw "too many arguments";
  Anyval* l = args[0];
  if (!is_list(l)) throw "1.must be sequence";
  if (!integer_number(ctx, args[1])) throw "2.must be integer";
  if (count == 3 && !integer_number(ctx, args[2])) throw "3.must be integer";

  const int start = static_cast<int>(real_part(args[1]) + 0.1);
  int end = 0;
  if (count == 3) {
    const double e = real_part(args[2]);
    end = static_cast<int>(e >= 0 ? e + 0.1 : e - 0.1);
  }
  if (start < 0) throw "2.index out of bounds";

  const sList* list = as<sList>(l);
  const int length = list_length(list->_list);
  const int64_t stop = end > length ? length : end > 0 ? end : int64_t{length} + end;

  // Copies of the cells start .. stop - 1, in order.
  Cons* first = nullptr;
  Cons* last = nullptr;
  const sCons* cell = cell_at(list->_list, start);
  for (int64_t k = start; k < stop && cell != nullptr; ++k, cell = cell->_tl) {
    Cons* copy = Cons::mk(ctx->gc, static_cast<Anyval*>(cell->_hd), nullptr);
    if (last == nullptr)
      first = copy;
    else
      last->_tl = copy;
    last = copy;
  }
  return reinterpret_cast<Anyval*>(list_on(ctx, list, first));
}

Anyval* nth(XfnCallContext*, aList* list, int n) {
  const sCons* cell = n < 0 ? nullptr : cell_at(list->_list, n);
  if (cell == nullptr) throw "2.index out of bounds";
  return static_cast<Anyval*>(cell->_hd);
}

aList* nth_offset(XfnCallContext* ctx, aList* list, int n) {
  if (n < 0 || n > list_length(list->_list)) throw "2.index out of bounds";
  return list_on(ctx, list, cell_at(list->_list, n));
}
