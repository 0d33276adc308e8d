// Substitution: variables replaced by nodes, always on a fresh copy of the compound nodes; let
// variables and lambda parameters get fresh variables, so a substituted tree shares no binding
// with the original.
#include <utility>
#include <vector>

#include "closure/nodes.h"
#include "closure/passes.h"
#include "values/message_keys.h"

namespace {

// Labels defined inside the tree being copied get fresh labels, so that a copy placed beside the
// original (an inlined body, a unit lambda) jumps within itself.
struct label_renaming {
  std::vector<std::pair<asn_label*, asn_label*>> labels;  // arena nodes
  asn_label* renamed(asn_label* l) const {
    for (const auto& [from, to] : labels)
      if (from == l) return to;
    return l;
  }
};
label_renaming* renaming = nullptr;

void collect_labels(asn* node, label_renaming& r) {
  pass_depth guard;
  if (asn_label* l = node->as_label()) {
    if (r.renamed(l) == l) r.labels.push_back({l, make_label()});
    return;
  }
  for_each_child(node, [&](asn* child) { collect_labels(child, r); });
}

// Variables a lambda's body defines that are neither its parameters nor captured: they belong
// to the lambda and are renamed with it. Nested lambdas rename their own.
void collect_locals(asn* node, asn_lambda* l, std::vector<asn_variable*>& out) {
  pass_depth guard;
  if (node->as_lambda() != nullptr) return;
  if (asn_setf* s = node->as_setf()) {
    asn_variable* v = s->target->as_variable();
    if (v != nullptr && !varlist_contains(l->parameters, v) && !varlist_contains(l->captured, v)) {
      bool listed = false;
      for (asn_variable* o : out) listed = listed || o->equals(v);
      if (!listed) out.push_back(v);
    }
  }
  for_each_child(node, [&](asn* child) { collect_locals(child, l, out); });
}

asn* paired(asn_variable* v, asn_list* from, asn_list* to) {
  for (; from != nullptr && to != nullptr; from = from->tail, to = to->tail)
    if (from->head->equals(v)) return to->head->located(v->location());
  return v;
}

asn_list* substitute_list(asn_list* cell, asn_list* from, asn_list* to) {
  if (cell == nullptr) return nullptr;
  return make_like_list(cell, substitute(cell->head, from, to),
                        substitute_list(cell->tail, from, to));
}

// A fresh variable like v (same identifier, source, flags and position).
asn_variable* fresh_like(asn_variable* v) {
  return make_variable(v->identifier(), v->record->binding->source, v->record->flags,
                       v->location());
}

asn* substitute_setf(asn_setf* s, asn_list* from, asn_list* to) {
  asn* target = substitute(s->target, from, to);
  asn* value = substitute(s->value, from, to);
  if (target->as_variable() != nullptr) return make_like_setf(s, target, value);
  asn_apply* uv = target->as_apply();
  asn_variable* unit = nullptr;
  asn_variable* plain = nullptr;
  if (uv != nullptr && uv->args != nullptr && uv->args->tail != nullptr &&
      uv->args->tail->tail == nullptr) {
    unit = uv->args->head->as_variable();
    plain = uv->args->tail->head->as_variable();
  }
  if (unit == nullptr || plain == nullptr) throw keys::INVALID_SUBSTITUTION;
  asn_variable* t = make_temporary(0, s->location());
  return make_let(t, value,
                  make_body_of({make_definition(unit, t->unit_part(false), true),
                                make_definition(plain, t->value_part(false), true), t}));
}

}  // namespace

asn* substitute(asn* x, asn_list* from, asn_list* to) {
  pass_depth guard;
  switch (x->kind()) {
    case asn_kind::variable: return paired(x->as_variable(), from, to);
    case asn_kind::label_ref: {
      asn_label* l = x->as_label_ref()->label;
      return make_label_ref(renaming != nullptr ? renaming->renamed(l) : l);
    }
    case asn_kind::label:
      return renaming != nullptr ? static_cast<asn*>(renaming->renamed(x->as_label())) : x;
    case asn_kind::list:
    case asn_kind::varlist:
    case asn_kind::body: return substitute_list(x->as_list(), from, to);
    case asn_kind::apply: {
      asn_apply* app = x->as_apply();
      asn* callee = substitute(app->callee, from, to);
      asn_list* args = substitute_list(app->args, from, to);
      return make_like_apply(app, callee, args);
    }
    case asn_kind::if_node: {
      asn_if* node = x->as_if();
      return make_like_if(node, substitute(node->condition, from, to),
                          substitute(node->then_part, from, to),
                          substitute(node->else_part, from, to));
    }
    case asn_kind::let: {
      asn_let* let = x->as_let();
      asn_variable* v = let->variable();
      asn_variable* t = make_temporary(0, v->location());
      t->record->flags |= v->record->flags & (VAR_UNIT | VAR_PLAIN_VALUE | VAR_DIMENSIONLESS);
      asn_list* from2 = make_list(v, from);
      asn_list* to2 = make_list(t, to);
      return make_let(t, substitute(let->value(), from2, to2), substitute(let->body, from2, to2));
    }
    case asn_kind::lambda: {
      asn_lambda* l = x->as_lambda();
      asn_varlist* params = nullptr;
      asn_varlist** end = &params;
      asn_list* from2 = from;
      asn_list* to2 = to;
      for (asn_varlist* p = l->parameters; p != nullptr; p = p->next()) {
        asn_variable* fresh = fresh_like(p->var());
        *end = make_varlist(fresh, nullptr);
        end = reinterpret_cast<asn_varlist**>(&(*end)->tail);
        from2 = make_list(p->var(), from2);
        to2 = make_list(fresh, to2);
      }
      std::vector<asn_variable*> locals;
      if (l->body != nullptr) collect_locals(l->body, l, locals);
      for (asn_variable* v : locals) {
        from2 = make_list(v, from2);
        to2 = make_list(fresh_like(v), to2);
      }
      asn* body = l->body != nullptr ? substitute(l->body, from2, to2) : nullptr;
      return make_like_lambda(l, params, body);
    }
    case asn_kind::setf:
    case asn_kind::var_setf: return substitute_setf(x->as_setf(), from, to);
    default: return x;
  }
}

asn* substitute_checked(asn* node, asn_list* from, asn_list* to) {
  if (node == nullptr) return nullptr;
  const int n = from != nullptr ? from->length() : 0;
  const int m = to != nullptr ? to->length() : 0;
  if (n != m) throw keys::INTERNAL_COMPILE_FAILURE;
  label_renaming labels;
  collect_labels(node, labels);
  label_renaming* saved = renaming;
  renaming = &labels;
  struct restore {
    label_renaming* saved;
    ~restore() { renaming = saved; }
  } guard{saved};
  return substitute(node, from, to);
}
