// List and pair primitives, the chain functions and positional access by GetNth.
#include "xfn/lists.h"

#include <cmath>
#include <cstring>

#include "lists_internal.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "valueops/arithmetic.h"
#include "valueops/constructors.h"
#include "valueops/numeric_entry.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "xfn/rounding.h"

using xfn_lists::is_kind;
using xfn_lists::is_list;
using xfn_lists::reverse_in_place;

namespace {

Cons* chain_of(const sList* list) { return static_cast<Cons*>(list->_list); }

}  // namespace

// ---- Guarded entries -------------------------------------------------------------------------

Anyval* car(XfnCallContext* ctx, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (is_kind(v, APair)) return static_cast<Anyval*>(as<sPair>(static_cast<sAnyval*>(v))->_first);
    if (!is_list(v)) throw keys::MUST_BE_LIST_OR_PAIR_ARG[1];
    const sCons* chain = as<sList>(static_cast<sAnyval*>(v))->_list;
    if (chain == nullptr) throw keys::EMPTY_LIST_ARG[1];
    return static_cast<Anyval*>(chain->_hd);
  });
}

Anyval* cdr(XfnCallContext* ctx, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (is_kind(v, APair))
      return static_cast<Anyval*>(as<sPair>(static_cast<sAnyval*>(v))->_second);
    if (!is_list(v)) throw keys::MUST_BE_LIST_OR_PAIR_ARG[1];
    const sCons* chain = as<sList>(static_cast<sAnyval*>(v))->_list;
    if (chain == nullptr) throw keys::EMPTY_LIST_ARG[1];
    return value_of(aList::mk(ctx->gc, static_cast<Cons*>(chain->_tl), 0));
  });
}

Anyval* cons(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_list(b)) return value_of(aPair::mk(ctx->gc, a, b));
    Cons* cell = Cons::mk(ctx->gc, a, chain_of(as<sList>(static_cast<sAnyval*>(b))));
    return value_of(aList::mk(ctx->gc, cell, 0));
  });
}

Anyval* append_lists(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    for (int32_t k = 0; k < count; ++k)
      if (!is_list(args[k])) throw keys::ALL_ARGUMENTS_MUST_BE_LISTS;
    Cons* reversed = nullptr;
    for (int32_t k = 0; k < count; ++k)
      for (const sCons* c = as<sList>(static_cast<sAnyval*>(args[k]))->_list; c != nullptr;
           c = c->_tl)
        reversed = Cons::mk(ctx->gc, static_cast<Anyval*>(c->_hd), reversed);
    return value_of(aList::mk(ctx->gc, reverse_in_place(reversed), 0));
  });
}

// ---- Unguarded entries -----------------------------------------------------------------------

Anyval* GetNth(XfnCallContext* ctx, aList* list, aComplex* n) {
  constexpr double LARGEST_POSITION = 16000000;
  const double x = n->data.rp;
  const double k = std::floor(x + 0.1);
  // Positions before the first element or at or past the end are refused as well.
  const bool whole = n->data.ip == 0 && std::fabs(x - k) <= 1e-10;  // false for NaN
  const int length = list_length(list->_list);
  if (!whole || k < 0 || k > LARGEST_POSITION || k >= length)
    return value_of(aError::mk(ctx->gc, keys::INVALID_INDEX, 0, 2, nullptr, nullptr));
  const sCons* cell = list->_list;
  for (int steps = static_cast<int>(k); steps > 0; --steps) cell = cell->_tl;
  return static_cast<Anyval*>(cell->_hd);
}

Anyval* GetNth(XfnCallContext* ctx, Anyval* list, Anyval* n) {
  if (!is_list(list)) return value_of(aError::mk(ctx->gc, keys::MUST_BE_LIST, 0, 1, nullptr, nullptr));
  if (!is_kind(n, Num)) return value_of(aError::mk(ctx->gc, keys::INVALID_INDEX, 0, 2, nullptr, nullptr));
  return GetNth(ctx, as<aList>(static_cast<sAnyval*>(list)),
                as<aComplex>(static_cast<sAnyval*>(n)));
}

aList* ReverseList(XfnCallContext* ctx, aList* list) {
  return aList::mk(ctx->gc, ReverseConsList(ctx->gc, chain_of(list), nullptr), 0);
}

Anyval* ReverseList(XfnCallContext* ctx, Anyval* list) {
  if (!is_list(list)) return error_value(ctx->gc, keys::MUST_BE_A_LIST);
  return value_of(ReverseList(ctx, as<aList>(static_cast<sAnyval*>(list))));
}

aComplex* all_identifiers(XfnCallContext* ctx, aList* list) {
  for (const sCons* c = list->_list; c != nullptr; c = c->_tl)
    if (c->_hd != nullptr && !is_kind(c->_hd, Id)) return mkComplex(ctx, 0, 0);
  return mkComplex(ctx, 1, 0);
}

Anyval* all_identifiers(XfnCallContext* ctx, Anyval* list) {
  if (!is_list(list)) return error_value(ctx->gc, keys::MUST_BE_A_LIST);
  return value_of(all_identifiers(ctx, as<aList>(static_cast<sAnyval*>(list))));
}

// ---- Chains ----------------------------------------------------------------------------------

Cons* ReverseConsList(ItsAllocator* gc, Cons* chain, Cons* tail) {
  for (const sCons* c = chain; c != nullptr; c = c->_tl)
    tail = Cons::mk(gc, static_cast<Anyval*>(c->_hd), tail);
  return tail;
}

Cons* cAppendToList(ItsAllocator* gc, Cons* first, Cons* second) {
  if (first == nullptr) return second;
  Cons* head = nullptr;
  Cons* last = nullptr;
  for (const sCons* c = first; c != nullptr; c = c->_tl) {
    Cons* cell = Cons::mk(gc, static_cast<Anyval*>(c->_hd), nullptr);
    if (last == nullptr)
      head = cell;
    else
      last->_tl = cell;
    last = cell;
  }
  last->_tl = second;
  return head;
}

aList* AppendToList(XfnCallContext* ctx, aList* a, aList* b) {
  Cons* first = a != nullptr ? chain_of(a) : nullptr;
  Cons* second = b != nullptr ? chain_of(b) : nullptr;
  return aList::mk(ctx->gc, cAppendToList(ctx->gc, first, second), 0);
}

aIdentifier* identifier_or_subscript_op(Anyval* v) {
  if (is_kind(v, Id)) return as<aIdentifier>(static_cast<sAnyval*>(v));
  if (!is_list(v)) return nullptr;
  const sCons* first = as<sList>(static_cast<sAnyval*>(v))->_list;
  if (first == nullptr || !is_kind(first->_hd, Id)) return nullptr;
  const char* name = as<aIdentifier>(first->_hd)->name();
  if (name == nullptr || std::strcmp(name, subscript_STRING) != 0) return nullptr;
  const sCons* second = first->_tl;
  if (second == nullptr || !is_kind(second->_hd, Id)) return nullptr;
  return as<aIdentifier>(second->_hd);
}

Anyval* ColFromIndex(XfnCallContext* ctx, Anyval* a, Anyval*, Anyval* c) {
  Anyval* quotient = div(ctx, a, c);
  if (is_kind(quotient, Err)) return quotient;
  return floor(ctx, quotient);
}

aComplex* ColFromIndex(XfnCallContext* ctx, aComplex* a, aComplex*, aComplex* c) {
  return xfn_detail::number_result(ctx, floor_kernel, div(ctx, a, c));
}
