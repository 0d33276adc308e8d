#include "closure/unit_parts.h"

#include "closure/builtins.h"
#include "closure/closure_state.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/passes.h"
#include "closure/signatures.h"
#include "values/message_keys.h"

namespace {

// The argument of uv at position k (0 unit, 1 value) when the node is an application of uv.
asn* uv_argument(asn* node, int k) {
  asn_apply* app = node->as_apply();
  if (app == nullptr || app->callee->as_operator() != core_operator(CORE_uv)) return nullptr;
  asn_list* args = app->args;
  if (args == nullptr || args->tail == nullptr || args->tail->tail != nullptr) return nullptr;
  return k == 0 ? args->head : args->tail->head;
}

// A part taken from a known value may stand for the variable only when it cannot change in
// between: a constant, a lambda, or a variable that is defined once.
bool stable_part(asn* part) {
  if (part == nullptr) return false;
  if (asn_variable* v = part->as_variable()) return v->record->sole_definition();
  return part->as_literal() != nullptr || part->as_lambda() != nullptr;
}

asn* known_part(asn_variable* v, bool unit) {
  variable_record* r = v->record;
  if (!r->sole_definition() || r->known_value == nullptr || r->known_value == v) return nullptr;
  asn* part = unit ? r->known_value->unit_part(true) : r->known_value->value_part(true);
  return stable_part(part) ? part : nullptr;
}

asn* part_application(int index, asn* node, bool no_build) {
  if (no_build) return nullptr;
  return make_apply1(core_operator(index), node, node->location());
}

// Fresh parameters named prefix + the old name, with the old flags (plus `extra`).
asn_varlist* renamed_parameters(asn_varlist* params, const char* prefix, uint32_t extra) {
  if (params == nullptr) return nullptr;
  asn_variable* p = params->var();
  asn_variable* fresh = make_variable(p->identifier()->with_affix(prefix, true),
                                      p->record->binding->source, p->record->flags | extra,
                                      p->location());
  return make_varlist(fresh, renamed_parameters(params->next(), prefix, extra));
}

asn_list* as_arguments(asn_varlist* params) {
  if (params == nullptr) return nullptr;
  return make_list(params->var(), as_arguments(params->next()));
}

}  // namespace

asn* asn::value_part(bool no_build) {
  switch (kind_) {
    case asn_kind::united_value: return static_cast<asn_united_value*>(this)->value_literal;
    case asn_kind::stdcall_function: return as_stdcall_function()->value_function;
    case asn_kind::lambda: return value_lambda(as_lambda());
    case asn_kind::variable: {
      asn_variable* v = as_variable();
      if ((v->record->flags & VAR_PLAIN_VALUE) != 0) return v;
      if (asn* part = known_part(v, false)) return part;
      return part_application(CORE_value_of, v, no_build);
    }
    case asn_kind::apply:
      if (asn* value = uv_argument(this, 1)) return value;
      return part_application(CORE_value_of, this, no_build);
    default:
      if (as_literal() != nullptr) return this;
      return part_application(CORE_value_of, this, no_build);
  }
}

asn* asn::unit_part(bool no_build) {
  switch (kind_) {
    case asn_kind::united_value: return static_cast<asn_united_value*>(this)->unit_literal;
    case asn_kind::stdcall_function: return as_stdcall_function()->unit_function;
    case asn_kind::lambda: return unit_lambda(as_lambda(), zero_literal());
    case asn_kind::variable: {
      asn_variable* v = as_variable();
      if ((v->record->flags & VAR_UNIT) != 0) return v;
      if ((v->record->flags & VAR_PLAIN_VALUE) != 0) return dimensionless_unit_literal();
      if (asn* part = known_part(v, true)) return part;
      return part_application(CORE_unit_of, v, no_build);
    }
    case asn_kind::apply:
      if (asn* unit = uv_argument(this, 0)) return unit;
      return part_application(CORE_unit_of, this, no_build);
    default:
      if (as_literal() != nullptr) {
        if (as_unit() != nullptr) return this;
        if (is_literal_number(this, 0.0)) return indeterminate_unit_literal();
        return dimensionless_unit_literal();
      }
      return part_application(CORE_unit_of, this, no_build);
  }
}

asn_lambda* value_lambda(asn_lambda* lambda) {
  if (lambda->units_off) return lambda;
  asn_varlist* params = renamed_parameters(lambda->parameters, "value_", VAR_PLAIN_VALUE);
  asn* body = substitute_checked(lambda->body, lambda->parameters, as_arguments(params));
  if (body == nullptr) body = lambda->body;
  asn_lambda* l =
      make_like_lambda(lambda, params != nullptr ? params : lambda->parameters, body);
  l->units_off = 1;
  return l;
}

asn_lambda* unit_lambda(asn_lambda* lambda, asn* v) {
  asn_varlist* params = renamed_parameters(lambda->parameters, v != nullptr ? "unit_" : "uv_", 0);
  asn* copy = substitute_checked(lambda, nullptr, nullptr);
  asn_lambda* c = copy != nullptr ? copy->as_lambda() : nullptr;
  if (c == nullptr) return lambda;
  asn_list* args = nullptr;
  for (asn_list* p = as_arguments(params); p != nullptr; p = p->tail) {
    asn* a = p->head;
    if (v != nullptr) a = make_apply2(core_operator(CORE_uv), a, v);
    args = make_list(a, args);
  }
  // The arguments were consed in reverse.
  asn_list* ordered = nullptr;
  for (; args != nullptr; args = args->tail) ordered = make_list(args->head, ordered);
  asn* body = make_apply(c, ordered, 0, lambda->location())->unit_part(false);
  asn_lambda* l = make_lambda(lambda->location(), params, body);
  l->captured = lambda->captured;
  l->locals = lambda->locals;
  l->source = lambda->source;
  l->immediate = lambda->immediate;
  return l;
}

asn* pair_call(asn* value_function, asn* unit_function, asn_list* args, bool vectorized,
               int32_t location, int implicit_count) {
  const asn_signature* s = value_function->signature();
  if (s == nullptr) s = signature_at(SIG_VALUE_SIDE);
  asn* value_call = make_apply(value_function, s->map_arguments(args),
                               vectorized && s->vectorizable() ? 1 : 0, location);
  if (cstate().units_off || unit_function == nullptr) return value_call;
  const asn_signature* t = unit_function->signature();
  if (t == nullptr) t = signature_at(SIG_UNIT_SIDE);
  asn_list* unit_args = nullptr;
  if (args != nullptr) {
    const int keep = args->length() - implicit_count;
    asn_list* kept = nullptr;
    asn_list** end = &kept;
    int k = 0;
    for (asn_list* a = args; a != nullptr && k < keep; a = a->tail, ++k) {
      *end = make_list(a->head, nullptr);
      end = &(*end)->tail;
    }
    asn* copy = substitute_checked(kept, nullptr, nullptr);
    unit_args = t->map_arguments(copy != nullptr ? copy->as_list() : nullptr);
  }
  asn* unit_call;
  if (asn_lambda* l = unit_function->as_lambda())
    unit_call = bind_arguments(l, unit_args, location);
  else
    unit_call = make_apply(unit_function, unit_args, vectorized && t->vectorizable() ? 1 : 0,
                           location);
  return make_apply2(core_operator(CORE_uv), unit_call, value_call, location);
}

asn_lambda* function_as_lambda(asn_stdcall_function* node, int count, bool vectorized,
                               int32_t location) {
  if (count == 0) count = node->arity();
  if (count <= 0) return nullptr;
  asn_varlist* params = nullptr;
  for (int k = 0; k < count; ++k) params = make_varlist(make_temporary(VAR_PARAMETER), params);
  asn* body = pair_call(node->value_function, node->unit_function, as_arguments(params),
                        vectorized, location, implicit_argument_count(node->function));
  return make_lambda(location, params, body);
}

asn* builtin_call_node(aFunction* f) {
  if (plain_unit_rule(f))
    return arena_new<asn_stdcall_function>(find_builtin_node(f, nullptr),
                                           unit_function_from_rule(f), f);
  const asn_signature* typed = typed_signature(f);
  if (typed != nullptr || valcall_rule(f)) return find_builtin_node(f, typed);
  if (inline_rule(f)) return unit_function_from_rule(f);
  if (special_case_rule(f))
    return arena_new<asn_stdcall_function>(find_builtin_node(f, nullptr),
                                           core_operator(CORE_EqDims), f);
  throw keys::INTERNAL_COMPILE_FAILURE;
}

void record_known_value(variable_record* r, asn* value) {
  if (value == r->known_value) return;
  r->known_value = value;
  r->known_rewritten = nullptr;
  if (value == nullptr || !r->sole_definition()) return;
  if (asn_apply* app = value->as_apply()) {
    // Every core operator answers null to the definition-replacement query.
    if (const asn_signature* s = app->callee->signature()) r->flags |= s->result_kind;
  }
}
