// head, tail, subseq and positional access to lists.
#include "valueops/list_access.h"

#include <cmath>
#include <cstdint>

#include "values/message_keys.h"
#include "valueops/constructors.h"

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
  if (!is_list(l)) throw keys::MUST_BE_SEQUENCE;
  const sCons* chain = as<sList>(l)->_list;
  if (chain == nullptr) throw keys::EMPTY_LIST;
  return static_cast<Anyval*>(chain->_hd);
}

Anyval* tail(XfnCallContext* ctx, Anyval* l) {
  if (!is_list(l)) throw keys::MUST_BE_SEQUENCE;
  const sList* list = as<sList>(l);
  if (list->_list == nullptr) throw keys::EMPTY_LIST;
  return reinterpret_cast<Anyval*>(list_on(ctx, list, list->_list->_tl));
}

Anyval* subseq(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 2) throw keys::TOO_FEW_ARGUMENTS;
  if (count > 3) throw keys::TOO_MANY_ARGUMENTS;
  Anyval* l = args[0];
  if (!is_list(l)) throw keys::MUST_BE_SEQUENCE_ARG[1];
  if (!integer_number(ctx, args[1])) throw keys::MUST_BE_INTEGER_ARG[2];
  if (count == 3 && !integer_number(ctx, args[2])) throw keys::MUST_BE_INTEGER_ARG[3];

  const int start = static_cast<int>(real_part(args[1]) + 0.1);
  int end = 0;
  if (count == 3) {
    const double e = real_part(args[2]);
    end = static_cast<int>(e >= 0 ? e + 0.1 : e - 0.1);
  }
  if (start < 0) throw keys::INDEX_OUT_OF_BOUNDS_ARG[2];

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
  if (cell == nullptr) throw keys::INDEX_OUT_OF_BOUNDS_ARG[2];
  return static_cast<Anyval*>(cell->_hd);
}

aList* nth_offset(XfnCallContext* ctx, aList* list, int n) {
  if (n < 0 || n > list_length(list->_list)) throw keys::INDEX_OUT_OF_BOUNDS_ARG[2];
  return list_on(ctx, list, cell_at(list->_list, n));
}
