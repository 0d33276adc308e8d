#include "closure/builtins.h"

#include <cstring>

#include "closure/closure_state.h"
#include "closure/form_compiler.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/signatures.h"
#include "compiler/compiler.h"
#include "compiler/interning.h"
#include "platform/fp_guard.h"
#include "core/builtin_lookup.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/pack_protocol.h"
#include "valueops/parse_anyval.h"

namespace {

const char* name_of(const aFunction* f) {
  return f != nullptr && f->data.english_name != nullptr ? f->data.english_name->data.val
                                                         : nullptr;
}

const char* rule_of(const aFunction* f) {
  return f != nullptr && f->data._Unit != nullptr ? f->data._Unit->data.val : nullptr;
}

bool starts_with(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

constexpr const char* REDUCTION_OPERATORS[] = {"-range_sum", "-range_product", "-sum_op",
                                               "-originate", "-prod_op"};

// The function node a unit rule names (a variable or identifier of a built-in's name).
asn* named_unit_function(asn_identifier* id) {
  sXfnFuncInfo* record = nullptr;
  if (FAILED(lookup_function_info(cstate().manager, id->name(), &record)) || record == nullptr)
    throw keys::INTERNAL_COMPILE_FAILURE;
  if (asn_operator* op = find_operator(id)) return op;
  return find_builtin_node(aFunction::mk(compile_allocator(), *record, nullptr),
                           signature_at(SIG_UNIT_RULE));
}

}  // namespace

asn* find_builtin_node(aFunction* f, const asn_signature* default_signature) {
  const char* name = name_of(f);
  if (asn_operator* op = find_operator_by_name(name)) return op;
  const asn_signature* signature = signature_by_name(rule_of(f), nullptr);
  if (signature == nullptr) signature = default_signature;
  if (signature == nullptr) signature = signature_at(SIG_BUILTIN_DEFAULT);
  return arena_new<asn_xfn_function>(intern_identifier(name != nullptr ? name : ""), f,
                                     signature);
}

asn* unit_function_from_rule(aFunction* f) {
  const char* rule = rule_of(f);
  if (rule == nullptr) return core_operator(CORE_StripUnit);
  if (starts_with(rule, "-special_case")) throw keys::INTERNAL_COMPILE_FAILURE;
  const asn_signature* signature = nullptr;
  const char* text = rule;
  for (const char* prefix : {"unit_", "inline_"}) {
    if (starts_with(rule, prefix)) {
      int consumed = 0;
      text = rule + std::strlen(prefix);
      signature = signature_by_name(text, &consumed);
      text += consumed;
      break;
    }
  }
  ItsAllocator* gc = compile_allocator();
  Anyval* form = parseAnyval(gc, text);
  if (form == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
  if (!is_kind(form, Id)) {
    Anyval* translated = nullptr;
    if (cstate().compiler == nullptr ||
        Compiler::translate_for_unit_rule(cstate().compiler, cstate().translator_argument, form,
                                          &translated) == 0 ||
        translated == nullptr)
      throw keys::INTERNAL_COMPILE_FAILURE;
    form = translated;
  }
  asn* node = compile_constant(form);
  if (node == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
  if (asn_variable* v = node->as_variable()) return named_unit_function(v->identifier());
  if (asn_identifier* id = node->as_identifier()) return named_unit_function(id);
  asn* function = node->as_function();
  if (function == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
  if (signature != nullptr) function->set_signature(signature);
  return function;
}

bool plain_unit_rule(const aFunction* f) {
  const char* rule = rule_of(f);
  return rule == nullptr || !(starts_with(rule, "valcall") || starts_with(rule, "-special_case") ||
                              starts_with(rule, "typed_") || starts_with(rule, "inline_"));
}
bool valcall_rule(const aFunction* f) { return starts_with(rule_of(f), "valcall"); }
bool inline_rule(const aFunction* f) { return starts_with(rule_of(f), "inline_"); }
bool special_case_rule(const aFunction* f) { return starts_with(rule_of(f), "-special_case"); }

const asn_signature* typed_signature(const aFunction* f) {
  const char* rule = rule_of(f);
  return starts_with(rule, "typed_") ? signature_by_name(rule + 6, nullptr) : nullptr;
}

bool is_reduction_operator(const sAnyval* v) {
  if (!is_kind(v, Fun)) return false;
  const char* name = name_of(as<aFunction>(v));
  if (name == nullptr) return false;
  for (const char* r : REDUCTION_OPERATORS)
    if (std::strcmp(name, r) == 0) return true;
  return false;
}

int implicit_argument_count(const aFunction* f) {
  return f != nullptr ? list_length(f->data._hidden_args) : 0;
}

asn* fold(const sXfnFuncInfo* record, asn_list* args) {
  if (record == nullptr || record->Execute == nullptr || record->fun_info == nullptr ||
      !closure_optimizer_enabled())
    return nullptr;
  Anyval* values[7] = {};
  int n = 0;
  for (; args != nullptr && n < 7; args = args->tail) {
    asn_anyval* literal = args->head != nullptr ? args->head->as_anyval() : nullptr;
    if (literal == nullptr || literal->value == nullptr) return nullptr;
    values[n++] = literal->value;
  }
  if (args != nullptr) return nullptr;  // more than 7
  const int arity = xfn_is_variable_arity(*record) ? 0 : xfn_arity(*record);
  if (arity != 0 && arity != n) return nullptr;
  if (n < 1 || n > 6) return nullptr;
  Anyval* result = nullptr;
  try {
    ts::FpGuard guard;
    XfnCallContext ctx{compile_allocator(), nullptr};
    result = xfn_invoke(*record, &ctx, n, values);
    if (ts::any_fault(guard.check())) return nullptr;
  } catch (...) {
    return nullptr;
  }
  if (result == nullptr || is_kind(result, Err)) return nullptr;
  return compile_constant(result);
}
