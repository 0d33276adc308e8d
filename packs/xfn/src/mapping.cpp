// mapcar, mapranges and sort_list: function values applied to lists through the engine.
#include "xfn/mapping.h"

#include "lists_internal.h"
#include "mapping_callback.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

using xfn_lists::is_list;
using xfn_lists::reverse_in_place;
using xfn_mapping::call_function;
using xfn_mapping::is_true;

namespace {

Anyval* head(const sCons* cell) { return static_cast<Anyval*>(cell->_hd); }

// ---- sort_list -------------------------------------------------------------------------------

// One partition step: the chain's elements in three new chains, each in chain order.
struct Parts {
  Cons* less = nullptr;
  Cons* equal = nullptr;
  Cons* greater = nullptr;
};

bool comes_before(XfnCallContext* ctx, Anyval* less, Anyval* a, Anyval* b) {
  Anyval* answer = nullptr;
  if (!call_function(ctx, less, {a, b}, answer)) throw keys::SORT_LIST_COMPARISON_FAILED;
  return is_true(answer);
}

Parts partition(XfnCallContext* ctx, Anyval* less, const Cons* chain) {
  Anyval* pivot = head(chain);
  Parts parts;
  for (const sCons* c = chain; c != nullptr; c = c->_tl) {
    Anyval* e = head(c);
    Cons** part = comes_before(ctx, less, e, pivot)   ? &parts.less
                  : comes_before(ctx, less, pivot, e) ? &parts.greater
                                                      : &parts.equal;
    *part = Cons::mk(ctx->gc, e, *part);
  }
  // Without the pivot among the equal elements the parts need not shrink.
  if (parts.equal == nullptr) throw keys::SORT_LIST_NOT_STRICT_ORDER;
  parts.less = reverse_in_place(parts.less);
  parts.equal = reverse_in_place(parts.equal);
  parts.greater = reverse_in_place(parts.greater);
  return parts;
}

// Pending work of the sort, kept in allocator records (a list record per task, the task kind
// in its error field) so that the chains it holds stay visible to the collector.
constexpr int SORT_TASK = 0;
constexpr int EMIT_TASK = 1;

// The three-way quicksort with the pivot first, written with a work stack rather than
// recursion (an ordered list would nest once per element). The callbacks come in the order
// of the recursive form: a partition, then the whole sort of "greater", then of "less". The
// result is built from its end: "greater" sorted, then "equal", then "less" sorted are put in
// front of what is there.
Cons* sort_chain(XfnCallContext* ctx, Anyval* less, Cons* chain) {
  ItsAllocator* gc = ctx->gc;
  Cons* tasks = nullptr;
  auto push = [&](int kind, Cons* part) {
    if (part != nullptr) tasks = Cons::mk(gc, value_of(aList::mk(gc, part, kind)), tasks);
  };
  push(SORT_TASK, chain);
  Cons* sorted = nullptr;
  while (tasks != nullptr) {
    const sList* task = as<sList>(tasks->_hd);
    tasks = tasks->tl();
    Cons* part = static_cast<Cons*>(task->_list);
    if (task->_error == EMIT_TASK) {
      Cons* last = part;
      while (last->_tl != nullptr) last = last->tl();
      last->_tl = sorted;
      sorted = part;
      continue;
    }
    const Parts parts = partition(ctx, less, part);
    push(SORT_TASK, parts.less);
    push(EMIT_TASK, parts.equal);
    push(SORT_TASK, parts.greater);
  }
  return sorted;
}

}  // namespace

Anyval* mapcar(XfnCallContext* ctx, Anyval* f, Anyval* list) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_list(list)) throw keys::MUST_BE_LIST_ARG[2];
    Cons* results = nullptr;
    for (const sCons* c = as<sList>(static_cast<sAnyval*>(list))->_list; c != nullptr; c = c->_tl) {
      Anyval* result = nullptr;
      if (!call_function(ctx, f, {head(c)}, result)) throw keys::MAPCAR_FUNCTION_CALL_FAILED;
      results = Cons::mk(ctx->gc, result, results);
    }
    return value_of(aList::mk(ctx->gc, reverse_in_place(results), 0));
  });
}

Anyval* mapranges(XfnCallContext* ctx, Anyval* same, Anyval* f, Anyval* list) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_list(list)) throw keys::MUST_BE_LIST_ARG[3];
    Cons* results = nullptr;
    const sCons* c = as<sList>(static_cast<sAnyval*>(list))->_list;
    while (c != nullptr) {
      Anyval* first = head(c);
      Cons* run = nullptr;
      // Each element is compared with the run's first element, that one itself included.
      for (; c != nullptr; c = c->_tl) {
        Anyval* answer = nullptr;
        if (!call_function(ctx, same, {first, head(c)}, answer))
          throw keys::MAPRANGES_COMPARISON_FAILED;
        if (!is_true(answer)) break;
        run = Cons::mk(ctx->gc, head(c), run);
      }
      // A run that cannot take its own first element would never let the list advance.
      if (run == nullptr) throw keys::MAPRANGES_NOT_EQUIVALENT;
      Anyval* range = value_of(aList::mk(ctx->gc, reverse_in_place(run), 0));
      Anyval* result = nullptr;
      if (!call_function(ctx, f, {range}, result)) throw keys::MAPRANGES_FUNCTION_CALL_FAILED;
      results = Cons::mk(ctx->gc, result, results);
    }
    return value_of(aList::mk(ctx->gc, reverse_in_place(results), 0));
  });
}

Anyval* sort_list(XfnCallContext* ctx, Anyval* less, Anyval* list) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_list(list)) throw keys::MUST_BE_LIST_ARG[2];
    Cons* chain = static_cast<Cons*>(as<sList>(static_cast<sAnyval*>(list))->_list);
    if (chain == nullptr || chain->_hd == nullptr) return value_of(aList::mk(ctx->gc, nullptr, 0));
    return value_of(aList::mk(ctx->gc, sort_chain(ctx, less, chain), 0));
  });
}
