// Resolution: counts variable uses, records the captured and local variables of every lambda,
// drops unused bindings and, when flattening, turns lets into definitions and hands every lambda
// to the flow-graph optimiser. And the driver that alternates simplification and resolution.
#include "closure/closure_state.h"
#include "closure/flow_graph.h"
#include "closure/nodes.h"
#include "closure/passes.h"

namespace {

void capture(resolution_scope& scope, asn_variable* v) {
  if (!varlist_contains(scope.captured, v)) scope.captured = make_varlist(v, scope.captured);
}

asn* resolve_list(asn_list* cell, int32_t depth, resolution_scope& scope) {
  asn* head = resolve(cell->head, depth, scope);
  asn_list* tail = cell->tail != nullptr ? resolve(cell->tail, depth, scope)->as_list() : nullptr;
  if (head == cell->head && tail == cell->tail) return cell;
  return make_like_list(cell, head, tail);
}

asn* resolve_lambda(asn_lambda* l, int32_t depth, resolution_scope& scope) {
  resolution_scope inner;
  inner.depth = depth + 1;
  for (asn_varlist* p = l->parameters; p != nullptr; p = p->next()) {
    variable_record* r = p->var()->record;
    r->use_count = 0;
    r->depth = depth + 1;
    r->dead = 0;
    r->flags &= ~VAR_ASSIGNED;
  }
  if (l->body != nullptr) l->body = resolve(l->body, depth + 2, inner);
  l->captured = inner.captured;
  l->locals = inner.locals;
  for (asn_varlist* c = inner.captured; c != nullptr; c = c->next())
    if (c->var()->record->depth < scope.depth) capture(scope, c->var());
  if (cstate().optimise_lambdas) {
    cstate().body_depth = depth + 2;
    return optimize_lambda(l);
  }
  return l;
}

asn* resolve_let(asn_let* let, int32_t depth, resolution_scope& scope) {
  closure_state& st = cstate();
  asn_variable* v = let->variable();
  variable_record* r = v->record;
  if (st.flattening) scope.locals = make_varlist(v, scope.locals);
  r->use_count = 0;
  r->depth = depth;
  r->dead = 0;
  r->flags &= ~VAR_ASSIGNED;
  asn* body = resolve(let->body, depth, scope);
  asn* value = let->value();
  if (r->use_count == 0) {
    r->dead = 1;
    if (r->sole_definition()) {
      if (value->effect_free()) return body;
    } else if (!mark_changed() && value->effect_free()) {
      return body;
    }
  }
  asn* resolved = resolve(value, depth, scope);
  if (st.flattening) {
    // Its value is known again only where a let binds it again.
    r->known_value = nullptr;
    r->known_rewritten = nullptr;
    asn_var_setf* definition =
        resolved == value ? let->definition : make_definition(v, resolved, false);
    return make_body(definition, body);
  }
  if (resolved == value && body == let->body) return let;
  return make_let(v, resolved, body);
}

asn* resolve_setf(asn_setf* s, int32_t depth, resolution_scope& scope) {
  asn_variable* x = s->target->as_variable();
  if (x != nullptr && x->record->dead) {
    mark_changed();
    if (s->value->effect_free()) return zero_literal();
    return resolve(s->value, depth, scope);
  }
  if (x != nullptr) {
    if ((x->record->flags & VAR_REGENERATED) == 0) x->record->flags |= VAR_ASSIGNED;
    // A variable of an enclosing function assigned here is captured: its value must survive.
    // One of this function's body (bound deeper than its parameters) has a frame slot here,
    // whether or not a let still binds it.
    if (x->record->depth < scope.depth) capture(scope, x);
    else if (x->record->depth > scope.depth && cstate().flattening &&
             !varlist_contains(scope.locals, x))
      scope.locals = make_varlist(x, scope.locals);
  }
  asn* value = resolve(s->value, depth, scope);
  if (value == s->value) return s;
  return make_like_setf(s, s->target, value);
}

asn* round(asn* x, bool final) {
  closure_state& st = cstate();
  x = simplify(x, false);
  ++st.resolution_count;
  st.optimise_lambdas = !final && closure_optimizer_enabled() && st.pass >= 2;
  st.flattening = final || st.optimise_lambdas;
  resolution_scope scope;
  return resolve(x, 0, scope);
}

}  // namespace

asn* resolve(asn* x, int32_t depth, resolution_scope& scope) {
  pass_depth guard;
  switch (x->kind()) {
    case asn_kind::variable: {
      asn_variable* v = x->as_variable();
      if (v->record->depth < scope.depth) capture(scope, v);
      ++v->record->use_count;
      return x;
    }
    case asn_kind::label_ref:
      x->as_label_ref()->label->identity->data.rp = -cstate().resolution_count;
      return x;
    case asn_kind::list:
    case asn_kind::varlist:
    case asn_kind::body: return resolve_list(x->as_list(), depth, scope);
    case asn_kind::apply: {
      asn_apply* app = x->as_apply();
      asn* callee = resolve(app->callee, depth, scope);
      asn* args = app->args != nullptr ? resolve(app->args, depth, scope) : nullptr;
      if (callee == app->callee && args == app->args) return app;
      return make_like_apply(app, callee, args != nullptr ? args->as_list() : nullptr);
    }
    case asn_kind::lambda: return resolve_lambda(x->as_lambda(), depth, scope);
    case asn_kind::let: return resolve_let(x->as_let(), depth, scope);
    case asn_kind::setf:
    case asn_kind::var_setf: return resolve_setf(x->as_setf(), depth, scope);
    default: return x;
  }
}

asn* optimize_closure(asn* root) {
  closure_state& st = cstate();
  st.pass = 1;
  st.resolution_count = 0;
  st.inline_count = 0;
  st.inline_depth = 0;
  root = round(root, false);
  for (int rounds = 1; rounds < MAX_SIMPLIFY_ROUNDS; ++rounds) {
    ++st.pass;
    st.changed = false;
    root = round(root, false);
    if (!st.changed) break;
  }
  st.pass = 99;
  return round(root, true);
}
