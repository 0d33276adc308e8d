#include "closure/emit.h"

#include <cstring>

#include "closure/closure_state.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/signatures.h"
#include "core/instruction_builders.h"
#include "core/opcodes.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

Anyval* error_value(const char* key) {
  return value_of(mkError(compile_allocator(), key, 0, 0));
}

int32_t location_word(const Anyval* v) {
  if (is_kind(v, List)) return as<sList>(v)->_error;
  if (is_kind(v, Id)) return as<sIdentifier>(v)->_error;
  return 0;
}

Cons* emit_chain(asn_list* list) {
  if (list == nullptr) return nullptr;
  Cons* rest = emit_chain(list->tail);
  Anyval* head = emit(list->head);
  return head != nullptr ? Cons::mk(compile_allocator(), head, rest) : rest;
}

// The statements of a body with nested bodies spliced in, in order.
void flatten(asn* node, plain_list<asn>*& reversed) {
  if (asn_body* b = node->as_body()) {
    for (asn_list* c = b; c != nullptr; c = c->tail) flatten(c->head, reversed);
    return;
  }
  reversed = cons_front(node, reversed);
}

Anyval* emit_body(asn* node) {
  ItsAllocator* gc = compile_allocator();
  plain_list<asn>* reversed = nullptr;
  flatten(node, reversed);
  plain_list<asn>* statements = nullptr;
  for (; reversed != nullptr; reversed = reversed->next)
    statements = cons_front(reversed->item, statements);
  plain_list<sComplex>* placed = nullptr;  // the label values placed in this body
  Cons* steps = nullptr;
  Cons** end = &steps;
  int32_t count = 0;
  for (; statements != nullptr; statements = statements->next) {
    asn* s = statements->item;
    if (asn_label* label = s->as_label()) {
      label->identity->data.rp = count;
      placed = cons_front(label->identity, placed);
      continue;
    }
    Anyval* v = emit(s);
    if (v == nullptr) continue;
    if (!is_kind(v, tByteCode)) v = value_of(make_opcode_value(gc, v, nullptr, location_word(v), 0, 0));
    *end = Cons::mk(gc, v, nullptr);
    end = reinterpret_cast<Cons**>(&(*end)->_tl);
    ++count;
  }
  // Every jump must land in this body.
  for (Cons* c = steps; c != nullptr; c = c->tl()) {
    const auto* op = as<sOpCode>(c->hd());
    if (is_jump_opcode(op->iparam2) && is_kind(op->Params[0], Num) &&
        !contains(placed, reinterpret_cast<const sComplex*>(op->Params[0])))
      throw keys::INTERNAL_COMPILE_FAILURE;
  }
  return make_program_vector(gc, steps);
}

Anyval* emit_variable(asn_variable* v) {
  const binding_record* b = v->record->binding;
  if ((v->record->flags & VAR_GLOBAL) != 0 || b->slot == 0)
    return error_value(keys::COULD_NOT_COMPILE);
  sLocalDef where{};
  where.frame_offset = static_cast<int16_t>(b->slot);
  where.chain_offset = static_cast<int16_t>(cstate().emit_depth - b->level);
  return value_of(aIdentifier::mk(compile_allocator(), b->identifier->name(), where, v->location()));
}

Anyval* emit_callee(asn* callee) {
  if (asn_operator* op = callee->as_operator())
    if (int32_t opcode = operator_opcode(op)) return operand_word(opcode);
  return emit(callee);
}

Anyval* emit_apply(asn_apply* app) {
  Anyval* callee = emit_callee(app->callee);
  // A built-in whose record was not found has no entry point: calling it fails at run time
  // with an error, never through a null entry.
  if (is_kind(callee, Fun) && as<sFunction>(callee)->data.Execute == nullptr)
    return value_of(mkError(compile_allocator(), keys::MUST_BE_FUNCTION, 0, app->location()));
  Cons* args = emit_chain(app->args);
  const asn_signature* s = app->callee->signature();
  if (s == nullptr) s = signature_at(SIG_NONE);
  return make_call_instruction(compile_allocator(), callee, args, nullptr, app->location(),
                               app->vectorized, app->keep, s->produces_unit() ? 1 : 0);
}

Anyval* emit_setf(asn_setf* s) {
  asn_variable* target = s->target->as_variable();
  if (target == nullptr) return error_value(keys::ILLEGAL_ASSIGNMENT);
  if (target->record->dead) {
    if (s->value->effect_free()) return nullptr;
    return emit(s->value);
  }
  Anyval* destination = emit(target);
  Anyval* value = emit(s->value);
  if (is_kind(value, tByteCode)) {
    set_instruction_destination(as<sOpCode>(value), destination);
    return value;
  }
  return value_of(make_opcode_value(compile_allocator(), value, destination, s->location(), 0, 0));
}

// The source body of a lambda, with parameters renamed on the way (the value or unit part of
// a function) renamed in it too, so that parameters and source body still belong together.
Anyval* source_body(ItsAllocator* gc, const aLambda* source, const Cons* params) {
  if (source == nullptr) return nullptr;
  auto* body = static_cast<Anyval*>(source->_uncompiled_body);
  Cons* renamed = nullptr;
  bool differ = false;
  const sCons* p = params;
  for (const sCons* q = source->_bvs; p != nullptr && q != nullptr; p = p->_tl, q = q->_tl) {
    const char* name = identifier_name(p->_hd);
    const char* old = identifier_name(q->_hd);
    if (name == nullptr || old == nullptr) return body;
    differ = differ || std::strcmp(name, old) != 0;
    renamed = Cons::mk(gc, value_of(aIdentifier::mk(gc, name)), renamed);
  }
  if (!differ || p != nullptr) return body;
  return replace_identifiers(gc, body, static_cast<const Cons*>(source->_bvs),
                             engine_cons_reverse_copy(gc, renamed));
}

Anyval* emit_lambda(asn_lambda* l) {
  ItsAllocator* gc = compile_allocator();
  closure_state& st = cstate();
  const int32_t depth = ++st.emit_depth;
  for (asn_varlist* v = l->locals; v != nullptr; v = v->next()) v->var()->record->binding->slot = 0;
  int32_t k = 0;
  for (asn_varlist* v = l->locals; v != nullptr; v = v->next()) {
    binding_record* b = v->var()->record->binding;
    if (b->slot != 0) continue;  // listed twice
    b->slot = static_cast<uint16_t>(++k);
    b->level = depth;
  }
  int32_t n = 0;
  for (asn_varlist* p = l->parameters; p != nullptr; p = p->next(), ++n) {
    binding_record* b = p->var()->record->binding;
    b->slot = static_cast<uint16_t>(k + 2 + n);
    b->level = depth;
  }
  if (k + 2 + n >= static_cast<int32_t>(REGISTER_LIMIT)) throw keys::INTERNAL_COMPILE_FAILURE;
  Cons* params = nullptr;
  for (asn_varlist* p = l->parameters; p != nullptr; p = p->next()) {
    if (params == nullptr) {
      params = Cons::mk(gc, emit(p->var()), nullptr);
    } else {
      Cons* last = params;
      while (last->tl() != nullptr) last = last->tl();
      last->_tl = Cons::mk(gc, emit(p->var()), nullptr);
    }
  }
  Anyval* body = emit_body(l->body != nullptr ? l->body : zero_literal());
  Cons* closure = nullptr;
  for (asn_varlist* c = l->captured; c != nullptr; c = c->next())
    closure = Cons::mk(gc, emit(c->var()), closure);
  --st.emit_depth;
  const int size = n + k;
  const int level = 0;
  aLambda* source = l->source;
  if (l->immediate) {
    const unsigned flags = 0;
    aLambda* value = aLambda::mk(gc, params, body, value_of(source), nullptr, size, level, flags,
                                 closure);
    return value_of(aApply::mk(gc, value_of(value), nullptr, 0));
  }
  const unsigned flags = (source != nullptr ? source->_flags : 0u) | (l->variadic ? 0x20u : 0u);
  return value_of(aLambda::mk(
      gc, params, body, source_body(gc, source, params),
      source != nullptr ? static_cast<GlobalList*>(source->_compilation_environment) : nullptr,
      size, level, flags, closure));
}

}  // namespace

int32_t operator_opcode(const asn_operator* op) {
  switch (op->index) {
    case CORE_branch: return OP_BRANCH;
    case CORE_branch_if: return OP_TEST;
    case CORE_branch_if_not: return OP_TEST_NOT;
    case CORE_branch_else: return OP_TEST_ELSE;
    case CORE_iterate: return OP_ITERATE;
    case CORE_iterator: return OP_ITERATOR;
    case CORE_FirstOf: return OP_FIRST;
    case CORE_final_iterand: return OP_FINAL_ITER;
    case CORE_set_trap: return OP_TRAP_SET;
    case CORE_clr_trap: return OP_TRAP_POP;
    case CORE_return: return OP_RETURN;
    case CORE_set_origin: return OP_SET_ORIGIN;
    case CORE_quote: return OP_MOVE_LIT;
    case CORE_ref: return OP_MOVE_VAR;
    case CORE_value_of: return OP_VALUE_OF;
    case CORE_unit_of: return OP_UNIT_OF;
    case CORE_Dimless1: return OP_DIMLESS;
    case CORE_aref_1:
    case CORE_aref_2: return OP_AREF;
    default: return 0;
  }
}

Anyval* emit(asn* node) {
  pass_depth guard;
  switch (node->kind()) {
    case asn_kind::list:
    case asn_kind::varlist:
      return value_of(aList::mk(compile_allocator(), emit_chain(node->as_list()), 0));
    case asn_kind::body: return emit_body(node);
    case asn_kind::apply: return emit_apply(node->as_apply());
    case asn_kind::op:
      return operator_function_value(node->as_operator(), compile_allocator());
    case asn_kind::xfn_function: return value_of(node->as_xfn_function()->function);
    case asn_kind::stdcall_function: {
      asn* vf = node->as_stdcall_function()->value_function;
      return vf != nullptr ? emit(vf) : value_of(node->as_stdcall_function()->function);
    }
    case asn_kind::unit: {
      Anyval* u = node->as_anyval()->value;
      return u != nullptr ? u : value_of(sUnitZero);
    }
    case asn_kind::anyval:
    case asn_kind::complex:
    case asn_kind::error:
    case asn_kind::united_value: return node->as_anyval()->value;
    case asn_kind::label: return value_of(node->as_label()->identity);
    case asn_kind::label_ref: return value_of(node->as_label_ref()->label->identity);
    case asn_kind::variable: return emit_variable(node->as_variable());
    case asn_kind::setf:
    case asn_kind::var_setf: return emit_setf(node->as_setf());
    case asn_kind::lambda: return emit_lambda(node->as_lambda());
    default: throw keys::INTERNAL_COMPILE_FAILURE;
  }
}

Anyval* emit_root(ItsAllocator* gc, asn* node) {
  closure_state& st = cstate();
  st.allocator = gc;
  st.emit_depth = 0;
  return emit(node);
}
