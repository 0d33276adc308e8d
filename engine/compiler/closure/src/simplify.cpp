// Simplification: propagates known values, rewrites applications through their callees
// (operator rules, inlining, pair calls), checks argument counts and drops what has no effect.
#include "closure/builtins.h"
#include "closure/closure_state.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/passes.h"
#include "closure/signatures.h"
#include "closure/unit_parts.h"
#include "values/message_keys.h"

namespace {

asn* again(asn* node, bool unused) { return simplify(to_continuation_form(node), unused); }

bool all_atomic(asn_list* args) {
  for (; args != nullptr; args = args->tail)
    if (args->head->as_value() == nullptr) return false;
  return true;
}

// let value_half = value_part(v) in let unit_half = unit_part(v) in body; v stops being split.
asn* unsplit(asn_variable* v, asn* body) {
  variable_record* r = v->record;
  asn_variable* value_half = r->value_half;
  asn_variable* unit_half = r->unit_half;
  r->unit_half = nullptr;
  r->value_half = nullptr;
  r->flags &= ~VAR_SPLIT_UNITED;
  return make_let(value_half, v->value_part(false),
                  make_let(unit_half, v->unit_part(false), body));
}

bool has_halves(asn_variable* v) {
  return v->record->split_united() && v->record->unit_half != nullptr &&
         v->record->value_half != nullptr;
}

asn* simplify_variable(asn_variable* v, bool unused) {
  asn* p = closure_optimizer_enabled() ? propagated_value(v, false) : nullptr;
  if (p != nullptr && p != v) return again(p, unused);
  if (unused) return zero_literal();
  if (has_halves(v))
    return make_apply2(core_operator(CORE_uv), make_reference(v->record->unit_half, v->location()),
                       make_reference(v->record->value_half, v->location()), v->location());
  return v;
}

asn* simplify_list(asn_list* cell, bool unused) {
  if (cell->kind() == asn_kind::varlist) return cell;
  asn* head = simplify(cell->head, unused);
  asn* tail = cell->tail != nullptr ? simplify(cell->tail, unused) : nullptr;
  if (head == cell->head && tail == cell->tail) return cell;
  return make_like_list(cell, head, tail != nullptr ? tail->as_list() : nullptr);
}

asn* simplify_body(asn_body* body, bool unused) {
  asn* first = body->head;
  asn_body* rest = body->next();
  if (rest == nullptr) {
    asn* last = simplify(first, unused);
    if (unused && last->effect_free()) return zero_literal();
    return last;
  }
  if (first->effect_free()) return simplify_body(rest, unused);
  asn* s = simplify(first, true);
  if (s->effect_free()) return simplify_body(rest, unused);
  if (asn_body* seq = s->as_body()) {
    asn* tail = simplify_body(rest, unused);
    return make_body(seq, tail);
  }
  if (s->as_apply() != nullptr) {
    // Named, so that the usual dead-binding rules apply to its result.
    asn_variable* t = make_temporary(0, s->location());
    return simplify(make_let(t, s, rest), unused);
  }
  asn* tail = simplify_body(rest, unused);
  if (s == first && tail == rest) return body;
  asn_body* joined = make_body(s, tail);
  return joined->tail == nullptr ? joined->head : joined;
}

asn* simplify_lambda(asn_lambda* l) {
  closure_state& st = cstate();
  const bool saved = st.units_off;
  st.units_off = l->units_off != 0;
  asn* body = l->body != nullptr ? simplify(l->body, false) : nullptr;
  st.units_off = saved;
  if (l->return_variable != nullptr)
    record_known_value(l->return_variable->record, core_operator(CORE_return));
  for (asn_varlist* p = l->parameters; p != nullptr; p = p->next())
    if (has_halves(p->var())) body = unsplit(p->var(), body);
  if (body == l->body) return l;
  return make_like_lambda(l, l->parameters, body);
}

asn* simplify_let(asn_let* let, bool unused) {
  asn_variable* v = let->variable();
  asn_var_setf* definition = let->definition;
  v->record->known_value = nullptr;
  v->record->known_rewritten = nullptr;
  asn* e = simplify(definition->value, false);
  if (e->equals(v)) {
    if (definition->value == definition->target) return simplify(let->body, unused);
  } else {
    definition->value = e;
  }
  asn* value = definition->value;
  // A list value (constant data) is as final as an atomic one: converting it again changes
  // nothing.
  const bool list_value = value->kind() == asn_kind::list;
  if (value->as_value() != nullptr || value->as_apply() != nullptr ||
      value->as_lambda() != nullptr || list_value) {
    record_known_value(v->record, value);
    let->body = simplify(let->body, unused);
    if (has_halves(v)) let->body = unsplit(v, let->body);
    if (let->body == definition->target && value->as_lambda() == nullptr) return value;
    return let;
  }
  return simplify(let_reconversion(let), unused);
}

// The split variable that a move reads: x or a copy ref(x), x with its halves; else null.
asn_variable* moved_variable(asn* value, bool* copy) {
  if (asn_apply* app = value->as_apply()) {
    if (app->callee->as_operator() != core_operator(CORE_ref) || app->args == nullptr ||
        app->args->tail != nullptr)
      return nullptr;
    value = app->args->head;
    *copy = true;
  }
  asn_variable* v = value->as_variable();
  return v != nullptr && has_halves(v) ? v : nullptr;
}

asn* simplify_assignment(asn_setf* s, bool unused) {
  asn_variable* t = s->target->as_variable();
  if (t == nullptr) return s;
  split_united(t);
  // A move between split variables copies the halves: the value is not put together again,
  // so one without a unit (the not-available marker of a block without a value yet) passes.
  bool copy = false;
  if (asn_variable* from = moved_variable(s->value, &copy); from != nullptr && from != t) {
    variable_record* f = from->record;
    asn* value_half = make_reference(f->value_half, from->location());
    if (copy) value_half = make_apply1(core_operator(CORE_ref), value_half);
    return simplify(
        make_body_of({make_definition(t->record->unit_half,
                                      make_reference(f->unit_half, from->location()), true),
                      make_definition(t->record->value_half, value_half, true)}),
        unused);
  }
  asn_variable* p = make_variable(t->identifier()->with_affix("uv_", true), nullptr, VAR_UNITED,
                                  t->location());
  variable_record* r = t->record;
  asn* body = make_body_of({make_definition(r->unit_half, p->unit_part(false), true),
                            make_definition(r->value_half, p->value_part(false), true)});
  return simplify(make_let(p, s->value, body), unused);
}

asn* simplify_definition(asn_var_setf* d, bool unused) {
  asn_variable* x = d->target->as_variable();
  asn* e = simplify(d->value, false);
  if (e == d->target) return e;
  if (asn_variable* ev = e->as_variable()) {
    asn* known = ev->record->sole_definition() ? ev->record->known_value : nullptr;
    if (known != nullptr && known->updates_in_place()) e = known;
  }
  if (e->as_body() != nullptr || e->as_let() != nullptr) {
    return again(arena_new<asn_var_setf>(d->location(), d->target, e), unused);
  }
  if (x == nullptr) return e == d->value ? d : arena_new<asn_var_setf>(d->location(), d->target, e);
  if (e->updates_in_place() && (x->record->flags & VAR_REGENERATED) == 0)
    x->record->flags |= VAR_ASSIGNED;
  if (x->record->dead && e->effect_free()) return zero_literal();
  if (e == d->value) return d;
  asn_var_setf* rebuilt = make_definition(x, e, true);
  rebuilt->set_location(d->location());
  return rebuilt;
}

asn* simplify_apply(asn_apply* app, bool unused) {
  asn* f = app->callee;
  const int given = app->args != nullptr ? app->args->length() : 0;
  const int required = f->arity();
  if (required > 0 && required != given) throw_argument_count(required, given, app->location());
  if (app->keep == 0 && unused && app->effect_free()) return zero_literal();
  if (cstate().units_off)
    if (const asn_signature* s = f->signature(); s != nullptr && s->produces_unit())
      return dimensionless_unit_literal();
  asn* a = app->args != nullptr ? simplify(app->args, false) : nullptr;
  asn_list* args = a != nullptr ? a->as_list() : nullptr;
  const bool inlining = f->as_lambda() != nullptr || f->as_variable() != nullptr;
  if (asn* r = rewrite(f, args, unused, app->vectorized != 0, app->location())) {
    if (r->as_lambda() != nullptr || r->as_value() != nullptr) return r->located(app->location());
    closure_state& st = cstate();
    if (inlining) ++st.inline_depth;
    struct restore {
      closure_state& st;
      bool on;
      ~restore() {
        if (on) --st.inline_depth;
      }
    } guard{st, inlining};
    return again(r, unused)->located(app->location());
  }
  asn* callee = simplify(f, false);
  if (callee == f && args == app->args) return app;
  asn_apply* rebuilt = make_like_apply(app, callee, args);
  if (all_atomic(args) && callee->as_value() != nullptr) return simplify(rebuilt, unused);
  return again(rebuilt, unused);
}

// True when the node returns early: a `return` outside the lambdas within it. Inlined, such
// a return would leave the caller instead of the inlined function.
bool returns_early(asn* x) {
  if (x == nullptr) return false;
  switch (x->kind()) {
    case asn_kind::list:
    case asn_kind::varlist:
    case asn_kind::body:
      for (asn_list* c = x->as_list(); c != nullptr; c = c->tail)
        if (returns_early(c->head)) return true;
      return false;
    case asn_kind::let:
      return returns_early(x->as_let()->definition) || returns_early(x->as_let()->body);
    case asn_kind::setf:
    case asn_kind::var_setf:
      return returns_early(x->as_setf()->target) || returns_early(x->as_setf()->value);
    case asn_kind::if_node: {
      asn_if* i = x->as_if();
      return returns_early(i->condition) || returns_early(i->then_part) ||
             returns_early(i->else_part);
    }
    case asn_kind::apply: {
      asn_apply* a = x->as_apply();
      asn_operator* callee = a->callee != nullptr ? a->callee->as_operator() : nullptr;
      if (callee != nullptr && callee->index == CORE_return) return true;
      return returns_early(a->callee) || returns_early(a->args);
    }
    default: return false;  // a lambda returns from itself; atoms do not return
  }
}

// Inlining of a lambda applied to atomic arguments: a fresh copy of the lambda with its
// parameters bound by lets to the arguments.
asn* inline_lambda(asn_lambda* l, asn_list* args, int32_t location) {
  asn* copy = substitute_checked(l, nullptr, nullptr);
  asn_lambda* fresh = copy != nullptr ? copy->as_lambda() : nullptr;
  return bind_arguments(fresh != nullptr ? fresh : l, args, location);
}

}  // namespace

asn* simplify(asn* x, bool unused) {
  pass_depth guard;
  switch (x->kind()) {
    case asn_kind::variable: return simplify_variable(x->as_variable(), unused);
    case asn_kind::list:
    case asn_kind::varlist: return simplify_list(x->as_list(), unused);
    case asn_kind::body: return simplify_body(x->as_body(), unused);
    case asn_kind::lambda: return simplify_lambda(x->as_lambda());
    case asn_kind::let: return simplify_let(x->as_let(), unused);
    case asn_kind::setf: return simplify_assignment(x->as_setf(), unused);
    case asn_kind::var_setf: return simplify_definition(x->as_var_setf(), unused);
    case asn_kind::apply: return simplify_apply(x->as_apply(), unused);
    case asn_kind::stdcall_function: {
      asn_lambda* l = function_as_lambda(x->as_stdcall_function(), 0, false, 0);
      return l != nullptr ? again(l, unused) : x;
    }
    default: return x;
  }
}

void throw_argument_count(int required, int given, int32_t location) {
  throw static_cast<asn*>(make_error_literal(
      given < required ? keys::TOO_FEW_ARGUMENTS : keys::TOO_MANY_ARGUMENTS, location));
}

asn* bind_arguments(asn_lambda* lambda, asn_list* args, int32_t location) {
  const int n = lambda->parameter_count;
  const int m = args != nullptr ? args->length() : 0;
  if (lambda->variadic ? m < n - 1 : m != n) throw_argument_count(n, m, location);
  // Pairs each parameter with its argument; the variadic surplus becomes one list.
  asn_list* bound = nullptr;
  asn_list** end = &bound;
  asn_list* a = args;
  int k = 0;
  for (asn_varlist* p = lambda->parameters; p != nullptr; p = p->next(), ++k) {
    asn* value;
    if (lambda->variadic && p->tail == nullptr) {
      value = make_apply(core_operator(CORE_mkList), a, 0, location);
      a = nullptr;
    } else {
      value = a->head;
      a = a->tail;
    }
    *end = make_list(value, nullptr);
    end = &(*end)->tail;
  }
  // Nested lets, the first parameter outermost.
  struct frame {
    asn_variable* parameter;
    asn* value;
  };
  plain_list<frame>* frames = nullptr;
  asn_list* v = bound;
  for (asn_varlist* p = lambda->parameters; p != nullptr; p = p->next(), v = v->tail)
    frames = cons_front(arena_new<frame>(frame{p->var(), v->head}), frames);
  asn* body = lambda->body != nullptr ? lambda->body : zero_literal();
  for (; frames != nullptr; frames = frames->next)
    body = make_let(frames->item->parameter, frames->item->value, body);
  return body;
}

asn* rewrite(asn* callee, asn_list* args, bool unused, bool vectorized, int32_t location) {
  switch (callee->kind()) {
    case asn_kind::op:
      return operator_rewrite(callee->as_operator(), args, unused, vectorized, location);
    case asn_kind::stdcall_function: {
      asn_stdcall_function* s = callee->as_stdcall_function();
      asn* unit_function = s->unit_function;
      if (unit_function != nullptr && unit_function->as_lambda() != nullptr)
        unit_function = substitute_checked(unit_function, nullptr, nullptr);
      return pair_call(s->value_function, unit_function, args, vectorized, location,
                       implicit_argument_count(s->function));
    }
    case asn_kind::lambda:
      if (returns_early(callee->as_lambda()->body)) return nullptr;
      return inline_lambda(callee->as_lambda(), args, location);
    case asn_kind::variable: {
      if (!closure_optimizer_enabled() || cstate().pass < 2 ||
          cstate().inline_depth >= MAX_INLINE_DEPTH || cstate().inline_count >= MAX_INLINES)
        return nullptr;
      asn_variable* v = callee->as_variable();
      if (!v->record->sole_definition() || v->record->known_value == nullptr) return nullptr;
      asn_lambda* l = v->record->known_value->as_lambda();
      if (l == nullptr || varlist_contains(l->captured, v) || returns_early(l->body))
        return nullptr;
      ++cstate().inline_count;
      return inline_lambda(l, args, location);
    }
    default: return nullptr;
  }
}

namespace {

bool stable(asn* node) {
  if (node->as_literal() != nullptr) return true;
  if (asn_variable* v = node->as_variable()) return v->record->sole_definition();
  asn_apply* app = node->as_apply();
  if (app == nullptr || !app->reusable()) return false;
  for (asn_list* a = app->args; a != nullptr; a = a->tail)
    if (!stable(a->head)) return false;
  return true;
}

}  // namespace

asn* propagated_value(asn* node, bool stable_rule) {
  asn_variable* v = node != nullptr ? node->as_variable() : nullptr;
  if (v == nullptr) return nullptr;
  variable_record* r = v->record;
  if (!r->sole_definition() || r->known_value == nullptr) return nullptr;
  asn* known = r->known_value;
  if (known->as_value() != nullptr) {
    if (asn_variable* kv = known->as_variable())
      return kv->record->sole_definition() && kv->record != r ? kv : nullptr;
    return known;
  }
  if (r->known_rewritten != nullptr) return r->known_rewritten;
  if (stable_rule && stable(known)) return known;
  return nullptr;
}
