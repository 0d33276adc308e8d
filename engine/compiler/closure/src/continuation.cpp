// Conversion into continuation form: each node converts itself given a context and a
// continuation that receives the node standing for its value and returns the rest of the
// program. Callees and arguments become atomic, intermediate results are bound by lets, and
// conditionals become branches and labels.
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/passes.h"

namespace {

conversion_context open_scope(conversion_context& outer) {
  conversion_context c;
  c.root = outer.root != nullptr ? outer.root : &outer;
  c.variables = outer.variables;
  return c;
}

void prepare(conversion_context& ctx, asn_variable* v) {
  variable_record* r = v->record;
  r->use_count = 0;
  r->depth = 0;
  r->dead = 0;
  // A variable that an assignment split into halves stays split: its reads that come before
  // the assignment (in a loop, and in the conditions of branches lowered in front of it) must
  // read the halves too, not the value it was bound to.
  if (r->unit_half == nullptr || r->value_half == nullptr) r->flags &= ~VAR_ASSIGNED;
  ctx.variables = make_varlist(v, ctx.variables);
}

asn_variable* find_in(asn_varlist* list, asn_identifier* id) {
  for (; list != nullptr; list = list->next())
    if (list->var()->identifier() == id) return list->var();
  return nullptr;
}

// The variable bound to the identifier; free identifiers get one root variable each.
asn_variable* scope_lookup(conversion_context& ctx, asn_identifier* id, bool create) {
  if (asn_variable* v = find_in(ctx.variables, id)) {
    ++v->record->use_count;
    return v;
  }
  if (!create) return nullptr;
  conversion_context& root = ctx.root != nullptr ? *ctx.root : ctx;
  if (ctx.root != nullptr)
    if (asn_variable* v = find_in(root.variables, id)) return v;
  asn_variable* v = make_variable(id, nullptr, 0, 0);
  v->record->flags &= ~VAR_ASSIGNED;
  root.variables = make_varlist(v, root.variables);
  return v;
}

class identity_continuation final : public continuation {
 public:
  asn* apply(asn* node) override { return node; }
};

identity_continuation& identity() {
  static identity_continuation k;
  return k;
}

class name_continuation final : public continuation {
 public:
  explicit name_continuation(continuation& next) : next_(next) {}
  asn* apply(asn* v) override {
    if (v->as_value() != nullptr) return next_.apply(v);
    asn_variable* t = make_temporary(0, v->location());
    return make_let(t, v, next_.apply(t));
  }

 private:
  continuation& next_;
};

class let_continuation final : public continuation {
 public:
  let_continuation(asn_variable* variable, asn* body) : variable_(variable), body_(body) {}
  asn* apply(asn* v) override {
    if (variable_ != nullptr) return make_let(variable_, v, body_);
    if (v->effect_free()) return body_;
    return make_body(v, body_);
  }

 private:
  asn_variable* variable_;
  asn* body_;
};

class assignment_continuation final : public continuation {
 public:
  assignment_continuation(asn_setf* node, continuation& next) : node_(node), next_(next) {}
  asn* apply(asn* v) override {
    asn* p = node_->target;
    if (v->updates_in_place())
      if (asn_apply* app = v->as_apply();
          app->args != nullptr && app->args->head->as_label_ref() == nullptr)
        p = app->args->head;
    return make_body(make_like_setf(node_, node_->target, v), next_.apply(p));
  }

 private:
  asn_setf* node_;
  continuation& next_;
};

class apply_continuation final : public continuation {
 public:
  apply_continuation(continuation& next, asn_apply* app) : next_(next), app_(app) {}
  asn* apply(asn* list) override {
    asn_list* l = list->as_list();
    return next_.apply(make_like_apply(app_, l->head, l->tail));
  }

 private:
  continuation& next_;
  asn_apply* app_;
};

class inner_continuation final : public continuation {
 public:
  inner_continuation(asn* head, continuation& next, asn_list* cell)
      : head_(head), next_(next), cell_(cell) {}
  asn* apply(asn* tail) override {
    return next_.apply(make_like_list(cell_, head_, tail != nullptr ? tail->as_list() : nullptr));
  }

 private:
  asn* head_;
  continuation& next_;
  asn_list* cell_;
};

class arglist_continuation final : public continuation {
 public:
  arglist_continuation(asn_list* tail, conversion_context& ctx, continuation& next,
                       asn_list* cell)
      : tail_(tail), ctx_(ctx), next_(next), cell_(cell) {}
  asn* apply(asn* head) override {
    inner_continuation inner(head, next_, cell_);
    if (tail_ == nullptr) return inner.apply(nullptr);
    return to_continuation_form(tail_, ctx_, inner);
  }

 private:
  asn_list* tail_;
  conversion_context& ctx_;
  continuation& next_;
  asn_list* cell_;
};

asn* named(asn* node, conversion_context& ctx, continuation& k) {
  name_continuation n(k);
  return to_continuation_form(node, ctx, n);
}

// A branch's variable is copied into the join temporary, as an assignment of a variable is:
// the temporary must not share the variable's number cell, which a later assignment of the
// variable may overwrite in place.
asn* copied(asn* part) {
  return part != nullptr && part->as_variable() != nullptr
             ? make_apply1(core_operator(CORE_ref), part)
             : part;
}

// Lowers a conditional whose condition is atomic: the parts assign a temporary, branches and
// labels join them.
class if_continuation final : public continuation {
 public:
  if_continuation(continuation& next, conversion_context& ctx, asn_if* node)
      : next_(next), ctx_(ctx), node_(node) {}
  asn* apply(asn* c) override {
    asn_variable* t = make_temporary(0, node_->location());
    conversion_context inner = open_scope(ctx_);
    prepare(inner, t);
    asn_label* join = make_label();
    asn_label* then_label = make_label();
    asn* rest = next_.apply(t);
    asn* then_code = make_body_of(
        {to_continuation_form(make_assignment(t, copied(node_->then_part)), inner, identity()),
         make_goto(join)});
    asn* else_code = make_body_of(
        {to_continuation_form(make_assignment(t, copied(node_->else_part)), inner, identity()),
         make_goto(join)});
    return make_let(t, zero_literal(),
                    make_body_of({make_branch_if(then_label, c), else_code, then_label, then_code,
                                  join, rest}));
  }

 private:
  continuation& next_;
  conversion_context& ctx_;
  asn_if* node_;
};

}  // namespace

asn* to_continuation_form(asn* x, conversion_context& ctx, continuation& k) {
  pass_depth guard;
  switch (x->kind()) {
    case asn_kind::identifier: return k.apply(scope_lookup(ctx, x->as_identifier(), true));
    case asn_kind::lambda: {
      asn_lambda* l = x->as_lambda();
      conversion_context inner = open_scope(ctx);
      for (asn_varlist* p = l->parameters; p != nullptr; p = p->next()) prepare(inner, p->var());
      asn* body = l->body != nullptr ? to_continuation_form(l->body, inner, identity()) : nullptr;
      return k.apply(make_like_lambda(l, l->parameters, body != nullptr ? body : l->body));
    }
    case asn_kind::let: {
      asn_let* l = x->as_let();
      conversion_context inner = open_scope(ctx);
      prepare(inner, l->variable());
      asn* body = to_continuation_form(l->body, inner, k);
      let_continuation next(l->variable(), body);
      return to_continuation_form(l->value(), ctx, next);
    }
    case asn_kind::body: {
      asn_body* b = x->as_body();
      if (b->tail == nullptr) return to_continuation_form(b->head, ctx, k);
      asn* rest = to_continuation_form(b->tail, ctx, k);
      let_continuation next(nullptr, rest);
      return to_continuation_form(b->head, ctx, next);
    }
    case asn_kind::setf:
    case asn_kind::var_setf: {
      asn_setf* s = x->as_setf();
      assignment_continuation next(s, k);
      return to_continuation_form(s->value, ctx, next);
    }
    case asn_kind::apply: {
      asn_apply* app = x->as_apply();
      apply_continuation next(k, app);
      return to_continuation_form(make_list(app->callee, app->args), ctx, next);
    }
    case asn_kind::list:
    case asn_kind::varlist: {
      asn_list* cell = x->as_list();
      arglist_continuation next(cell->tail, ctx, k, cell);
      return named(cell->head, ctx, next);
    }
    case asn_kind::if_node: {
      asn_if* node = x->as_if();
      if_continuation next(k, ctx, node);
      return named(node->condition, ctx, next);
    }
    default: return k.apply(x);
  }
}

asn* to_continuation_form(asn* node) {
  conversion_context root;
  return to_continuation_form(node, root, identity());
}

asn* let_reconversion(asn_let* let) {
  conversion_context empty;
  let_continuation next(let->variable(), let->body);
  return to_continuation_form(let->value(), empty, next);
}
