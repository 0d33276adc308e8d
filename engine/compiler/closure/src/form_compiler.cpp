#include "closure/form_compiler.h"

#include <cstring>

#include "closure/builtins.h"
#include "closure/closure_state.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/passes.h"
#include "closure/unit_parts.h"
#include "compiler/interning.h"
#include "core/opcode_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

// ---- contexts ----

compile_context::compile_context() = default;

compile_context::compile_context(compile_context* outer, context_kind kind)
    : root_(outer->root()),
      locals_(outer->locals_),
      kind_(kind),
      outer_(kind == CTX_TOP ? nullptr : outer) {
  symbolic = outer->symbolic;
  if (kind == CTX_LET || kind == CTX_VECTORIZE || kind == CTX_EVAL) vectorize = outer->vectorize;
  if (kind == CTX_LOOP) loop_ = make_label();
}

compile_context& compile_context::owner() {
  compile_context* c = this;
  while ((c->kind_ == CTX_LET || c->kind_ == CTX_VECTORIZE || c->kind_ == CTX_EVAL) &&
         c->outer_ != nullptr)
    c = c->outer_;
  return *c;
}

asn_variable* compile_context::result_variable() {
  compile_context& o = owner();
  if (o.result_ == nullptr) {
    o.exit_ = make_label();
    o.result_ = make_variable(o.exit_->variable->identifier()->with_affix("%%", true), nullptr,
                              VAR_LABEL, 0);
  }
  return o.result_;
}

asn_label* compile_context::exit_label() {
  result_variable();
  return owner().exit_;
}

bool compile_context::has_result_variable() { return owner().result_ != nullptr; }
bool compile_context::jump() { return owner().jump_; }
void compile_context::set_jump(bool on) { owner().jump_ = on; }
bool compile_context::in_loop() { return owner().kind_ == CTX_LOOP; }

asn_label* compile_context::loop_label() {
  if (!in_loop()) raise_compile_error(keys::NO_LOOP, 0);
  return owner().loop_;
}

asn_label* compile_context::continue_label() {
  if (!in_loop()) raise_compile_error(keys::NO_LOOP, 0);
  compile_context& o = owner();
  if (o.continue_ == nullptr) o.continue_ = make_label();
  return o.continue_;
}

asn_variable* compile_context::lookup(asn_identifier* id, bool create) {
  for (plain_list<asn_variable>* l = locals_; l != nullptr; l = l->next)
    if (l->item->identifier() == id) return l->item;
  compile_context* r = root();
  if (r != this)
    for (plain_list<asn_variable>* l = r->locals_; l != nullptr; l = l->next)
      if (l->item->identifier() == id) return l->item;
  if (!create) return nullptr;
  asn_variable* v = make_variable(id, nullptr, 0, 0);
  v->record->use_count = 0;
  r->locals_ = cons_front(v, r->locals_);
  return v;
}

asn_variable* compile_context::lookup_declared(const Anyval* source) {
  for (plain_list<asn_variable>* l = locals_; l != nullptr; l = l->next)
    if (l->item->record->binding->source == source) return l->item;
  return nullptr;
}

asn_variable* compile_context::declare(aIdentifier* id, uint32_t flags, int32_t location) {
  const char* name = identifier_name(value_of(id));
  if (name == nullptr || std::strcmp(name, dotdot_STRING) == 0)
    raise_compile_error(keys::CANNOT_BE_DEFINED_CAPITAL, 0);
  asn_variable* v = make_variable(intern_identifier(name), value_of(id), flags, location);
  v->record->use_count = 0;
  locals_ = cons_front(v, locals_);
  return v;
}

// ---- helpers ----

void raise_compile_error(const char* text, int32_t position) {
  throw static_cast<asn*>(make_error_literal(text, position));
}

namespace {

asn_list* compile_chain(compile_context& ctx, const sCons* chain) {
  if (chain == nullptr) return nullptr;
  asn* head = compile_form(ctx, static_cast<Anyval*>(chain->_hd));
  return make_list(head != nullptr ? head : zero_literal(), compile_chain(ctx, chain->_tl));
}

asn* quote_of(Anyval* value) {
  return make_apply1(core_operator(CORE_quote), make_literal(value));
}

bool is_dotdot_marker(const sAnyval* v) {
  if (is_named(v, dotdot_STRING)) return true;
  return is_kind(v, eLit) && is_named(as<sEvalLiteral>(v)->_expression, dotdot_STRING);
}

asn* compile_identifier(compile_context& ctx, aIdentifier* id) {
  const char* name = id->name();
  if (name == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
  if (std::strcmp(name, dotdot_STRING) == 0) return quote_of(value_of(id));
  // The translator refers to a binding by the very identifier value that declared it; other
  // references go by name.
  asn_variable* v = ctx.lookup_declared(value_of(id));
  if (v == nullptr) v = ctx.lookup(intern_identifier(name), true);
  ++v->record->use_count;
  return make_reference(v, id->_error);
}

asn* compile_application(compile_context& ctx, sApply* app) {
  auto* function = static_cast<Anyval*>(app->_f);
  if (is_reduction_operator(function) && !ctx.symbolic)
    return compile_macro(ctx, as<aFunction>(function), static_cast<Cons*>(app->_a), app->_error);
  asn_list* args = compile_chain(ctx, app->_a);
  asn* f = compile_form(ctx, function);
  if (f == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
  const int given = args != nullptr ? args->length() : 0;
  const int required = f->arity();
  if (required > 0 && required != given) throw_argument_count(required, given, app->_error);
  if (asn_lambda* l = f->as_lambda()) return bind_arguments(l, args, app->_error);
  return make_apply(f, args, ctx.vectorize ? 1 : 0, app->_error, ctx.symbolic ? 1 : 0);
}

asn* compile_lambda(compile_context& ctx, sLambda* lambda) {
  if (is_kind(lambda->_body, tAnyvalVec) || is_kind(lambda->_body, tByteCode))
    return make_literal(value_of(lambda));
  compile_context function(&ctx, CTX_FUNCTION);
  asn_varlist* params = nullptr;
  asn_varlist** end = &params;
  for (const sCons* p = lambda->_bvs; p != nullptr; p = p->_tl) {
    if (!is_kind(p->_hd, Id)) raise_compile_error(keys::CANNOT_BE_DEFINED_CAPITAL, 0);
    asn_variable* v =
        function.declare(as<aIdentifier>(p->_hd), VAR_PARAMETER, as<sIdentifier>(p->_hd)->_error);
    *end = make_varlist(v, nullptr);
    end = reinterpret_cast<asn_varlist**>(&(*end)->tail);
  }
  plain_list<asn_variable>* locals = nullptr;
  for (const sCons* l = lambda->_local_vars; l != nullptr; l = l->_tl) {
    if (!is_kind(l->_hd, Id)) raise_compile_error(keys::CANNOT_BE_DEFINED_CAPITAL, 0);
    locals = cons_front(
        function.declare(as<aIdentifier>(l->_hd), VAR_LET_BOUND, as<sIdentifier>(l->_hd)->_error),
        locals);
  }
  asn* body;
  {
    compile_context block(&function, CTX_BLOCK);
    body = compile_form(block, static_cast<Anyval*>(lambda->_body));
    if (body == nullptr) body = zero_literal();
    body = wrap_block(block, body);
  }
  for (plain_list<asn_variable>* l = locals; l != nullptr; l = l->next) {
    asn_variable* outer = ctx.lookup(l->item->identifier(), false);
    asn* initial = zero_literal();
    if (outer != nullptr) {
      ++outer->record->use_count;
      initial = make_reference(outer, 0);
    }
    body = make_let(l->item, initial, body);
  }
  body = apply_origin(function, body);
  asn_lambda* node = make_lambda(0, params, body);
  node->source = as<aLambda>(value_of(lambda));
  node->variadic = (lambda->_flags & 0x20) != 0 ? 1 : 0;
  node->units_off = ctx.symbolic ? 1 : 0;
  return node;
}

asn* compile_let(compile_context& ctx, sLet* let) {
  compile_context inner(&ctx, CTX_LET);
  struct binding {
    asn_variable* variable;
    const sDefn* definition;
  };
  plain_list<binding>* bindings = nullptr;  // newest first
  for (const sCons* d = let->_defns; d != nullptr; d = d->_tl) {
    const auto* defn = as<sDefn>(d->_hd);
    if (defn == nullptr || !is_kind(defn->_lhs, Id))
      raise_compile_error(keys::CANNOT_BE_DEFINED_CAPITAL, 0);
    asn_variable* v = inner.declare(as<aIdentifier>(defn->_lhs), VAR_LET_BOUND,
                                    as<sIdentifier>(defn->_lhs)->_error);
    bindings = cons_front(arena_new<binding>(binding{v, defn}), bindings);
  }
  asn* body = compile_form(inner, static_cast<Anyval*>(let->_expr));
  if (body == nullptr) body = zero_literal();
  // The last definition innermost; each value sees every let variable.
  for (plain_list<binding>* b = bindings; b != nullptr; b = b->next) {
    asn* value = compile_form(inner, static_cast<Anyval*>(b->item->definition->_compiled_value));
    body = make_let(b->item->variable, value != nullptr ? value : zero_literal(), body);
  }
  return body;
}

// The setter of a subscript form: (operator, subscripts left after a ".." marker).
int setter_for_subscripts(const sCons*& subs) {
  if (subs != nullptr && is_dotdot_marker(subs->_hd)) {
    subs = subs->_tl;
    return CORE_setcol;
  }
  return list_length(subs) == 1 ? CORE_setAref1 : CORE_setAref2;
}

asn* assign_to(compile_context& ctx, Anyval* target, asn* value);

asn* assign_to_subscript(compile_context& ctx, sSubscript* target, asn* value) {
  const sCons* subs = target->subs != nullptr ? target->subs->_list : nullptr;
  const int setter = setter_for_subscripts(subs);
  asn* matrix = compile_form(ctx, static_cast<Anyval*>(target->matrix));
  asn_list* args = make_list(value, make_list(matrix, compile_chain(ctx, subs)));
  asn* update = make_apply(operator_call_node(setter), args, 0, target->_error);
  return assign_to(ctx, static_cast<Anyval*>(target->matrix), update);
}

// The setter of a compiled getter application, or -1.
int setter_for_getter(asn* callee) {
  if (asn_variable* v = callee->as_variable()) {
    const char* name = v->identifier()->name();
    if (std::strncmp(name, "-symbolic_subscript", 19) == 0) return CORE_setSymAref;
    if (std::strncmp(name, "-colref", 7) == 0) return CORE_setcol;
    return -1;
  }
  if (asn_stdcall_function* s = callee->as_stdcall_function()) callee = s->value_function;
  asn_operator* op = callee != nullptr ? callee->as_operator() : nullptr;
  if (op == nullptr) return -1;
  switch (op->index) {
    case CORE_aref_1: return CORE_setAref1;
    case CORE_aref_2: return CORE_setAref2;
    case CORE_colref: return CORE_setcol;
    default: return -1;
  }
}

asn* assign_to(compile_context& ctx, Anyval* target, asn* value) {
  if (is_kind(target, Id)) {
    asn* t = compile_identifier(ctx, as<aIdentifier>(target));
    asn_variable* v = t->as_variable();
    if (v == nullptr) return make_error_literal(keys::ILLEGAL_ASSIGNMENT, 0);
    if (value->as_variable() != nullptr) value = make_apply1(core_operator(CORE_ref), value);
    return make_assignment(v, value);
  }
  if (is_kind(target, Sub)) return assign_to_subscript(ctx, as<sSubscript>(target), value);
  compile_context numeric(&ctx, CTX_EVAL);
  numeric.symbolic = false;
  asn* getter = compile_form(numeric, target);
  asn_apply* app = getter != nullptr ? getter->as_apply() : nullptr;
  const int setter = app != nullptr ? setter_for_getter(app->callee) : -1;
  asn_variable* matrix = app != nullptr && app->args != nullptr ? app->args->head->as_variable()
                                                                : nullptr;
  if (setter < 0 || matrix == nullptr) return make_error_literal(keys::ILLEGAL_ASSIGNMENT, 0);
  asn* setter_node = app->callee->as_stdcall_function() != nullptr ? operator_call_node(setter)
                                                                   : core_operator(setter);
  return make_assignment(matrix,
                         make_apply(setter_node, make_list(value, app->args), 0, app->location()));
}

asn* compile_subscript(compile_context& ctx, sSubscript* sub) {
  asn* matrix = compile_form(ctx, static_cast<Anyval*>(sub->matrix));
  const sCons* subs = sub->subs != nullptr ? sub->subs->_list : nullptr;
  int getter = CORE_aref_2;
  if (subs != nullptr && is_dotdot_marker(subs->_hd)) {
    subs = subs->_tl;
    getter = CORE_colref;
  } else if (list_length(subs) == 1) {
    getter = CORE_aref_1;
  }
  return make_apply(operator_call_node(getter), make_list(matrix, compile_chain(ctx, subs)), 0,
                    sub->_error);
}

asn* compile_on_error(compile_context& ctx, sOnError* trap) {
  asn_label* b = make_label();
  asn_label* c = make_label();
  asn_variable* d =
      make_variable(c->variable->identifier()->with_affix("%%", true), nullptr, VAR_LABEL, 0);
  asn* guarded = compile_form(ctx, static_cast<Anyval*>(trap->_default));
  asn* handler = compile_form(ctx, static_cast<Anyval*>(trap->_onerror));
  asn_body* body = make_body_of({
      make_apply1(core_operator(CORE_set_trap), make_label_ref(b)),
      make_assignment(d, guarded != nullptr ? guarded : zero_literal()),
      make_apply1(core_operator(CORE_clr_trap), make_label_ref(c)),
      b,
      make_assignment(d, handler != nullptr ? handler : zero_literal()),
      c,
      d,
  });
  return make_let(d, not_available_literal(), body);
}

asn* error_application(Anyval* description, int32_t position) {
  return make_apply(operator_call_node(CORE_error), make_list(make_literal(description), nullptr),
                    0, position);
}

asn* compile_in(compile_context& ctx, context_kind kind, Anyval* value, bool vectorize,
                bool symbolic) {
  compile_context inner(&ctx, kind);
  if (kind == CTX_VECTORIZE) inner.vectorize = vectorize;
  if (kind == CTX_EVAL) inner.symbolic = symbolic;
  return compile_form(inner, value);
}

asn* detached(Anyval* value, bool top) {
  compile_context root;
  compile_context ctx(&root, CTX_TOP);
  asn* node = compile_form(ctx, value);
  if (node == nullptr) return nullptr;
  node = wrap_block(ctx, node);
  if (!top) return node;
  // A top-level program that is a lambda has set its origin in its own body; prefixing the
  // lambda itself would make the program answer the lambda instead of running it.
  if (asn_lambda* l = node->as_lambda()) {
    l->top_level = 1;
    return node;
  }
  return apply_origin(ctx, node);
}

}  // namespace

asn* wrap_block(compile_context& ctx, asn* body) {
  if (!ctx.has_result_variable()) return body;
  asn_variable* r = ctx.result_variable();
  return make_let(r, not_available_literal(),
                  make_body_of({make_assignment(r, body), ctx.exit_label(), r}));
}

asn* compile_top(Anyval* value) { return detached(value, true); }
asn* compile_constant(Anyval* value) { return detached(value, false); }

asn* compile_form(compile_context& ctx, Anyval* value) {
  if (value == nullptr) return nullptr;
  if (is_pseudo_pointer(value)) return make_literal(value);
  switch (value->type) {
    case Err:
      return error_application(value_of(as<sError>(value)->description), as<sError>(value)->_error);
    case Num: return make_literal(value);
    case Fun: return builtin_call_node(as<aFunction>(value));
    case List: {
      asn_list* elements = compile_chain(ctx, as<sList>(value)->_list);
      if (elements == nullptr) return make_literal(value);
      return elements;
    }
    case App: return compile_application(ctx, as<sApply>(value));
    case Lam: return compile_lambda(ctx, as<sLambda>(value));
    case Let: return compile_let(ctx, as<sLet>(value));
    case Id: return compile_identifier(ctx, as<aIdentifier>(value));
    case IfBlock: return compile_if(ctx, value);
    case Ass: {
      const auto* a = as<sLocalAssign>(value);
      asn* v = compile_form(ctx, static_cast<Anyval*>(a->_rhs));
      return assign_to(ctx, static_cast<Anyval*>(a->_lhs), v != nullptr ? v : zero_literal());
    }
    case Whl: return compile_while(ctx, value);
    case Seq: return compile_sequence(ctx, value);
    case Sub: return compile_subscript(ctx, as<sSubscript>(value));
    case For: return compile_for(ctx, value);
    case eLit: return quote_of(static_cast<Anyval*>(as<sEvalLiteral>(value)->_expression));
    case Break:
      ctx.set_jump(true);
      return make_goto(ctx.exit_label());
    case Continue:
      ctx.set_jump(true);
      if (!ctx.in_loop()) raise_compile_error(keys::CONTINUE_IN_ILLEGAL_CONTEXT, 0);
      return make_goto(ctx.continue_label());
    case OnError: return compile_on_error(ctx, as<sOnError>(value));
    case Return: {
      asn* v = compile_form(ctx, static_cast<Anyval*>(as<sReturn>(value)->_value));
      return make_apply1(core_operator(CORE_return), v != nullptr ? v : zero_literal());
    }
    case Vectorize:
      return compile_in(ctx, CTX_VECTORIZE, static_cast<Anyval*>(as<sVectorize>(value)->_vec_expr),
                        true, false);
    case Unit: return make_literal(value);
    case OpCode:
      if (is_conditional_opcode(value)) return compile_if(ctx, value);
      return make_literal(value);
    case SymEval:
      return compile_in(ctx, CTX_EVAL,
                        static_cast<Anyval*>(as<sSymbolicEval>(value)->_expression), false, true);
    case NumEval:
      return compile_in(ctx, CTX_EVAL,
                        static_cast<Anyval*>(as<sNumericEval>(value)->_expression), false, false);
    case tSymbolicSwitch: {
      const auto* pair = as<sPair>(value);
      return compile_form(ctx, static_cast<Anyval*>(ctx.symbolic ? pair->_first : pair->_second));
    }
    case UnitSymEval: {
      aString* text = aString::mk(compile_allocator(), keys::UNIT_SYMBOLIC_EVAL);
      return error_application(value_of(text), 0);
    }
    case UnitedValue: return make_literal(value);
    default: return make_literal(value);
  }
}
