// The passes over the unit expression of a definition that calls the functions it defines:
// dimensionless propagation, flattening of nested checks, and the hoisting of the recursive
// calls into checks of the parameters' units.
#include "units_analyzer.h"
#include "units_forms.h"
#include "values/constants.h"

namespace legacy {

using namespace units;

namespace {

bool is_check(const char* head) { return same(head, "-EqDims") || same(head, "-VDimless"); }

// (-lambda parameters body): the rules of lambdas apply only to this shape.
bool is_unit_lambda(const sAnyval* v) { return headed(v, "-lambda") && count_of(cells_of(v)) == 3; }

// Rewrites a chain from its last element to its first; the cells after the last changed
// element are shared.
Cons* propagate_chain(ItsAllocator* gc, sCons* chain, bool* out, bool in) {
  if (chain == nullptr) return nullptr;
  Cons* rest = propagate_chain(gc, chain->_tl, out, in);
  const bool element_in = in || *out;
  Anyval* element = PropagateDimless(gc, static_cast<Anyval*>(chain->_hd), out, element_in);
  *out = *out || element_in;
  if (element == chain->_hd && rest == chain->_tl) return static_cast<Cons*>(chain);
  return Cons::mk(gc, element, rest);
}

}  // namespace

Anyval* PropagateDimless(ItsAllocator* gc, Anyval* v, bool* out, bool in) {
  if (!is_kind(v, List) || cells_of(v) == nullptr) return v;
  sCons* cells = cells_of(v);
  const char* head = head_of(v);
  const int32_t location = location_of(v);
  if (same(head, "-VDimless")) {
    *out = true;
    bool own = false;
    Cons* args = propagate_chain(gc, cells->_tl, &own, true);
    return list_with_head(gc, location, static_cast<Anyval*>(cells->_hd), args);
  }
  if (same(head, "-EqDims")) {
    Cons* args = propagate_chain(gc, cells->_tl, out, in);
    Anyval* h = *out ? ident(gc, "-VDimless") : static_cast<Anyval*>(cells->_hd);
    return list_with_head(gc, location, h, args);
  }
  if (is_unit_lambda(v)) {
    Anyval* body = nth(cells, 2);
    bool inner = false;
    Anyval* rewritten = PropagateDimless(gc, body, &inner, false);
    *out = false;
    if (rewritten == body) return v;
    return list(gc, location, {static_cast<Anyval*>(cells->_hd), nth(cells, 1), rewritten});
  }
  *out = in;
  return v;
}

namespace {

Cons* flatten_args(ItsAllocator* gc, const sCons* args, const char* splice) {
  if (args == nullptr) return nullptr;
  Cons* rest = flatten_args(gc, args->_tl, splice);
  Anyval* a = static_cast<Anyval*>(args->_hd);
  if (splice != nullptr && headed(a, splice)) return append(gc, flatten_args(gc, cells_of(a)->_tl, splice), rest);
  return Cons::mk(gc, FlattenUnitChecks(gc, a), rest);
}

}  // namespace

Anyval* FlattenUnitChecks(ItsAllocator* gc, Anyval* v) {
  if (!is_kind(v, List) || cells_of(v) == nullptr) return v;
  sCons* cells = cells_of(v);
  const char* head = head_of(v);
  Anyval* h = static_cast<Anyval*>(cells->_hd);
  if (is_check(head)) return list_with_head(gc, 0, h, flatten_args(gc, cells->_tl, head));
  if (is_unit_lambda(v)) return list(gc, 0, {h, nth(cells, 1), FlattenUnitChecks(gc, nth(cells, 2))});
  return list_with_head(gc, location_of(v), h, flatten_args(gc, cells->_tl, nullptr));
}

namespace {

// Thrown when an assignment takes the value of a recursive call: the hoisting gives up.
struct GiveUp {};

struct Hoisted {
  Cons* lists;  // argument lists of the recursive calls, in order
  Anyval* value;
};

struct Split {
  Cons* lists;
  Cons* kept;
};

// The arguments of a call of one of `names`, as a chain; `*is_call` tells whether it is one.
sCons* call_args(const sAnyval* v, const sCons* names, bool* is_call) {
  *is_call = false;
  const char* head = head_of(v);
  if (head == nullptr) return nullptr;
  for (const sCons* n = names; n != nullptr; n = n->_tl)
    if (same(identifier_name(n->_hd), head)) {
      *is_call = true;
      return cells_of(v)->_tl;
    }
  return nullptr;
}

Hoisted hoist(ItsAllocator* gc, Anyval* v, const sCons* names);

// The arguments of one recursive call as they are checked: each rewritten with its own calls
// hoisted; an argument that is itself a recursive call has its arguments hoisted and leaves a
// null in its place (its unit is the call's result, unknown here: no check). The call's own
// list comes first in `lists`.
Split call_arguments(ItsAllocator* gc, const sCons* args, const sCons* names) {
  if (args == nullptr) return {nullptr, nullptr};
  Split later = call_arguments(gc, args->_tl, names);
  bool is_call = false;
  const sCons* nested = call_args(args->_hd, names, &is_call);
  if (is_call) {
    Split inner = call_arguments(gc, nested, names);
    Cons* lists = Cons::mk(gc, chain_list(gc, inner.kept), inner.lists);
    return {append(gc, lists, later.lists), Cons::mk(gc, nullptr, later.kept)};
  }
  Hoisted h = hoist(gc, static_cast<Anyval*>(args->_hd), names);
  return {append(gc, h.lists, later.lists), Cons::mk(gc, h.value, later.kept)};
}

Split split_hoisted(ItsAllocator* gc, const sCons* chain, const sCons* names) {
  if (chain == nullptr) return {nullptr, nullptr};
  Split later = split_hoisted(gc, chain->_tl, names);
  bool is_call = false;
  const sCons* args = call_args(chain->_hd, names, &is_call);
  if (is_call) {
    Split call = call_arguments(gc, args, names);
    Cons* lists = Cons::mk(gc, chain_list(gc, call.kept), call.lists);
    return {append(gc, lists, later.lists), later.kept};
  }
  Hoisted h = hoist(gc, static_cast<Anyval*>(chain->_hd), names);
  return {append(gc, later.lists, h.lists), Cons::mk(gc, h.value, later.kept)};
}

// (-EqDims p a) for each parameter and argument of every hoisted call, pairwise.
Cons* param_checks(ItsAllocator* gc, const sCons* lists, const sCons* params, Cons* tail) {
  if (lists == nullptr) return tail;
  Cons* rest = param_checks(gc, lists->_tl, params, tail);
  Cons* checks = nullptr;
  Cons** end = &checks;
  const sCons* a = cells_of(lists->_hd);
  for (const sCons* p = params; p != nullptr && a != nullptr; p = p->_tl, a = a->_tl) {
    if (a->_hd == nullptr) continue;
    *end = Cons::mk(gc, list(gc, 0, {ident(gc, "-EqDims"), static_cast<Anyval*>(p->_hd), static_cast<Anyval*>(a->_hd)}),
                    nullptr);
    end = reinterpret_cast<Cons**>(&(*end)->_tl);
  }
  *end = rest;
  return checks;
}

Hoisted hoist(ItsAllocator* gc, Anyval* v, const sCons* names) {
  if (!is_kind(v, List) || cells_of(v) == nullptr) return {nullptr, v};
  sCons* cells = cells_of(v);
  const char* head = head_of(v);
  if (is_check(head)) {
    Split s = split_hoisted(gc, cells, names);
    return {s.lists, chain_list(gc, s.kept)};
  }
  if (is_unit_lambda(v) && is_kind(nth(cells, 1), List)) {
    Anyval* params = nth(cells, 1);
    Hoisted body = hoist(gc, nth(cells, 2), names);
    if (body.lists == nullptr) return {nullptr, list(gc, 0, {static_cast<Anyval*>(cells->_hd), params, body.value})};
    Cons* statements = param_checks(gc, body.lists, cells_of(params), Cons::mk(gc, body.value, nullptr));
    Anyval* sequence = list(gc, 0, {ident(gc, "-sequence"), chain_list(gc, statements)});
    return {nullptr, list(gc, 0, {static_cast<Anyval*>(cells->_hd), params, sequence})};
  }
  if (same(head, "-sequence") && count_of(cells) == 2 && is_kind(nth(cells, 1), List)) {
    Split s = split_hoisted(gc, cells_of(nth(cells, 1)), names);
    return {nullptr, list(gc, 0, {static_cast<Anyval*>(cells->_hd), chain_list(gc, s.kept)})};
  }
  if (same(head, "-localassign") && count_of(cells) == 3) {
    bool is_call = false;
    call_args(nth(cells, 2), names, &is_call);
    if (is_call) throw GiveUp{};
    Hoisted value = hoist(gc, nth(cells, 2), names);
    if (value.lists != nullptr) throw GiveUp{};
    return {nullptr, list(gc, location_of(v), {static_cast<Anyval*>(cells->_hd), nth(cells, 1), value.value})};
  }
  Split s = split_hoisted(gc, cells->_tl, names);
  if (s.lists == nullptr) return {nullptr, list_with_head(gc, location_of(v), static_cast<Anyval*>(cells->_hd), s.kept)};
  return {s.lists, list_with_head(gc, location_of(v), ident(gc, "-VDimless"), s.kept)};
}

Cons* replace_chain(ItsAllocator* gc, const sCons* c, const sCons* names);

Anyval* replace_recursive_calls(ItsAllocator* gc, Anyval* v, const sCons* names) {
  if (!is_kind(v, List) || cells_of(v) == nullptr) return v;
  sCons* cells = cells_of(v);
  bool is_call = false;
  sCons* args = call_args(v, names, &is_call);
  if (is_call) {
    Cons* statements = append(gc, replace_chain(gc, args, names), Cons::mk(gc, dimensionless_unit(), nullptr));
    return list(gc, 0, {ident(gc, "-sequence"), chain_list(gc, statements)});
  }
  const char* head = head_of(v);
  if (same(head, "-sequence") && count_of(cells) == 2 && is_kind(nth(cells, 1), List))
    return list(gc, 0, {static_cast<Anyval*>(cells->_hd), chain_list(gc, replace_chain(gc, cells_of(nth(cells, 1)), names))});
  if (is_unit_lambda(v))
    return list(gc, 0, {static_cast<Anyval*>(cells->_hd), nth(cells, 1), replace_recursive_calls(gc, nth(cells, 2), names)});
  return list_with_head(gc, 0, static_cast<Anyval*>(cells->_hd), replace_chain(gc, cells->_tl, names));
}

Cons* replace_chain(ItsAllocator* gc, const sCons* c, const sCons* names) {
  if (c == nullptr) return nullptr;
  return Cons::mk(gc, replace_recursive_calls(gc, static_cast<Anyval*>(c->_hd), names), replace_chain(gc, c->_tl, names));
}

}  // namespace

Anyval* HoistRecursiveUnitChecks(ItsAllocator* gc, Anyval* v, const sCons* names) {
  if (names == nullptr) return v;
  try {
    return hoist(gc, v, names).value;
  } catch (const GiveUp&) {
    return replace_recursive_calls(gc, v, names);
  }
}

}  // namespace legacy
