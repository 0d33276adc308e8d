// The rewrite rules of the core operators, applied when an application of the operator is
// simplified (its arguments already simplified).
#include <vector>

#include "closure/builtins.h"
#include "closure/closure_state.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/unit_parts.h"
#include "values/message_keys.h"

namespace {

using Args = std::vector<asn*>;  // arena nodes only

Args to_vector(asn_list* args) {
  Args v;
  for (; args != nullptr; args = args->tail) v.push_back(args->head);
  return v;
}

asn_list* to_list(const Args& v, size_t from = 0) {
  asn_list* list = nullptr;
  for (size_t k = v.size(); k > from; --k) list = make_list(v[k - 1], list);
  return list;
}

asn_operator* op(int index) { return core_operator(index); }

asn_apply* call(int index, std::initializer_list<asn*> args, int32_t location,
                bool vectorized = false) {
  asn_list* list = nullptr;
  for (auto it = std::rbegin(args); it != std::rend(args); ++it) list = make_list(*it, list);
  return make_apply(op(index), list, vectorized ? 1 : 0, location);
}

asn* copy_of(asn* x, int32_t location) { return call(CORE_ref, {x}, location); }

// The known value of a variable with a sole definition, else null.
asn* known_value(asn* node) {
  asn_variable* v = node != nullptr ? node->as_variable() : nullptr;
  if (v == nullptr || !v->record->sole_definition()) return nullptr;
  return v->record->known_value;
}

// The known value when it is an application of the operator, else null.
asn_apply* known_call_of(asn* node, int index) {
  asn* k = known_value(node);
  asn_apply* app = k != nullptr ? k->as_apply() : nullptr;
  return app != nullptr && app->callee->as_operator() == op(index) ? app : nullptr;
}

void require_two(const Args& a) {
  if (a.size() != 2) throw keys::INTERNAL_COMPILE_FAILURE;
}

asn* fold_with(asn_operator* o, asn_list* args) { return fold(o->bound_record(), args); }

// x := Dimless1(x) for a variable, else the check alone.
asn* dimless_check(asn* x, int32_t location, bool with_one = false) {
  asn_apply* check = with_one ? call(CORE_Dimless1, {x, one_literal()}, location)
                              : call(CORE_Dimless1, {x}, location);
  if (!with_one)
    if (asn_variable* v = x->as_variable()) return make_definition(v, check, true);
  return check;
}

// Drops the arguments matching `drop` and reports whether any was.
template <class Pred>
bool drop_if(Args& a, Pred drop) {
  const size_t before = a.size();
  Args kept;
  for (asn* x : a)
    if (!drop(x)) kept.push_back(x);
  a.swap(kept);
  return a.size() != before;
}

// mult without ones, plus without zeros: a lone remaining argument is copied.
asn* neutral_rule(asn_operator* o, asn_list* args, bool vectorized, int32_t location,
                  double neutral) {
  Args a = to_vector(args);
  const bool dropped = drop_if(a, [&](asn* x) { return is_literal_number(x, neutral); });
  if (dropped && a.size() == 1) return copy_of(a[0], location);
  return vectorized ? nullptr : fold_with(o, args);
}

asn* eqdims_rule(asn_operator* o, asn_list* args, int32_t location) {
  Args a = to_vector(args);
  if (a.empty()) return fold_with(o, args);
  const Args original = a;
  bool changed = drop_if(a, indeterminate_unit);
  if (a.empty()) return original[0];
  for (size_t k = 0; k < a.size(); ++k) {
    bool repeated = false;
    for (size_t j = k + 1; j < a.size() && !repeated; ++j) repeated = a[k]->equals(a[j]);
    if (repeated) {
      a.erase(a.begin() + static_cast<ptrdiff_t>(k));
      changed = true;
      break;
    }
  }
  if (a.size() == 1) return a[0];
  if (changed) return make_apply(o, to_list(a), 0, 0);
  if (drop_if(a, known_dimensionless)) {
    if (a.empty()) return nullptr;
    asn_body* checks = nullptr;
    for (asn* x : a) checks = make_body(dimless_check(x, location, true), checks);
    return checks;
  }
  return fold_with(o, args);
}

}  // namespace

asn* operator_rewrite(asn_operator* o, asn_list* args, bool unused, bool vectorized,
                      int32_t location) {
  const bool units_off = cstate().units_off;
  switch (o->rule) {
    case RULE_none: return nullptr;
    case RULE_uv: {
      Args a = to_vector(args);
      if (a.size() != 2) return nullptr;
      if (!units_off && !known_dimensionless(a[0])) return nullptr;
      if (asn_variable* v = a[1]->as_variable()) v->record->flags |= VAR_PLAIN_VALUE;
      return a[1];
    }
    case RULE_value_of: return args != nullptr ? args->head->value_part(true) : nullptr;
    case RULE_unit_of:
      if (units_off) return dimensionless_unit_literal();
      return args != nullptr ? args->head->unit_part(true) : nullptr;
    case RULE_Dimless: {
      Args a = to_vector(args);
      if (a.size() == 1) return dimless_check(a[0], location);
      asn_body* body = make_body(dimensionless_unit_literal(), nullptr);
      for (asn* x : a) body = make_body(dimless_check(x, location), body);
      return body;
    }
    case RULE_EqDimsDimless: {
      asn_apply* eq = make_apply(op(CORE_EqDims), args, vectorized ? 1 : 0, location);
      if (unused) return eq;
      return make_body_of({eq, dimensionless_unit_literal()});
    }
    case RULE_EqDims: return eqdims_rule(o, args, location);
    case RULE_DimsLikeMult: {
      Args a = to_vector(args);
      require_two(a);
      const bool d0 = known_dimensionless(a[0]);
      const bool d1 = known_dimensionless(a[1]);
      if (d0 && d1) return dimensionless_unit_literal();
      if (d0) return a[1];
      if (d1) return a[0];
      return fold_with(o, args);
    }
    case RULE_uvDimsLikePower:
    case RULE_uvDimsLikeRoot: {
      Args a = to_vector(args);
      if (a.size() != 2) return nullptr;
      // Power: (base x, exponent y); root: (index n, radicand x).
      const bool power = o->rule == RULE_uvDimsLikePower;
      asn* x = power ? a[0] : a[1];
      asn* y = power ? a[1] : a[0];
      asn* check = call(CORE_Dimless, {y->unit_part(false)}, location);
      if (known_dimensionless(x)) return check;
      return make_body_of({check, call(power ? CORE_DimsLikePower : CORE_DimsLikeRoot,
                                       {x->unit_part(false), y->value_part(false)}, location)});
    }
    case RULE_DimsLikePower:
      if (args != nullptr && known_dimensionless(args->head)) return dimensionless_unit_literal();
      return fold_with(o, args);
    case RULE_DimsLikeDiv:
      if (args != nullptr && args->tail != nullptr && known_dimensionless(args->tail->head))
        return args->head;
      return fold_with(o, args);
    case RULE_fold: return fold_with(o, args);
    case RULE_mult: return neutral_rule(o, args, vectorized, location, 1.0);
    case RULE_plus: return neutral_rule(o, args, vectorized, location, 0.0);
    case RULE_minus: {
      Args a = to_vector(args);
      require_two(a);
      if (is_literal_number(a[1], 0.0)) return copy_of(a[0], location);
      return vectorized ? nullptr : fold_with(o, args);
    }
    case RULE_div: {
      Args a = to_vector(args);
      require_two(a);
      if (is_literal_number(a[1], 1.0)) return copy_of(a[0], location);
      if (asn_apply* s = known_call_of(a[0], CORE_sin);
          s != nullptr && s->args != nullptr && s->args->tail == nullptr &&
          a[1]->equals(s->args->head))
        return make_apply(op(CORE_sinc), make_list(a[1], nullptr), vectorized ? 1 : 0, location);
      return vectorized ? nullptr : fold_with(o, args);
    }
    case RULE_power: {
      Args a = to_vector(args);
      if (a.size() == 2 && is_literal_number(a[1], 1.0)) return copy_of(a[0], location);
      return vectorized ? nullptr : fold_with(o, args);
    }
    case RULE_Neg: return vectorized ? nullptr : fold_with(o, args);
    case RULE_ref:
      return args != nullptr && args->tail == nullptr && args->head->as_complex() != nullptr
                 ? args->head
                 : nullptr;
    case RULE_Dimless1:
      return args != nullptr && known_dimensionless(args->head) ? dimensionless_unit_literal()
                                                                : nullptr;
    case RULE_uvDimless1:
      return args != nullptr && known_dimensionless(args->head) ? args->head : nullptr;
    case RULE_StripUnit: return dimensionless_unit_literal();
    case RULE_uvAbsUnit: {
      if (args == nullptr) return nullptr;
      asn* x = args->head;
      if (known_dimensionless(x)) return dimensionless_unit_literal();
      if (vectorized) return x->unit_part(false);
      if (asn_apply* uv = known_call_of(x, CORE_uv);
          uv != nullptr && uv->args != nullptr && uv->args->tail != nullptr)
        return call(CORE_AbsUnit, {uv->args->tail->head, uv->args->head}, location);
      return nullptr;
    }
    case RULE_AbsUnit:
      return args != nullptr && args->tail != nullptr && known_dimensionless(args->tail->head)
                 ? dimensionless_unit_literal()
                 : nullptr;
    case RULE_DimsLikeMkMatrix: {
      Args a = to_vector(args);
      if (a.size() < 2) return nullptr;
      return make_body_of({call(CORE_Dimless, {a[0], a[1]}, location),
                           make_apply(op(CORE_EqDims), to_list(a, 2), 0, location)});
    }
    case RULE_branch_if_not: {
      Args a = to_vector(args);
      if (a.size() != 2) return nullptr;
      asn_apply* ne = known_call_of(a[1], CORE_not_empty);
      if (ne == nullptr || ne->args == nullptr) return nullptr;
      return call(CORE_branch_if_empty, {a[0], ne->args->head}, location);
    }
    case RULE_return: {
      Args a = to_vector(args);
      asn_label_ref* target = !a.empty() ? a[0]->as_label_ref() : nullptr;
      if (target == nullptr || a.size() != 2) return nullptr;
      return make_definition(target->label->variable, call(CORE_branch, {a[0], a[1]}, location),
                             true);
    }
    case RULE_LambdaUnitOf: {
      if (args == nullptr) return nullptr;
      asn* f = args->head;
      if (f->as_variable() != nullptr) f = known_value(f);
      asn_lambda* l = f != nullptr ? f->as_lambda() : nullptr;
      return l != nullptr ? unit_lambda(l, nullptr) : nullptr;
    }
    default: return nullptr;
  }
}
