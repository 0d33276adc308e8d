#include <cstring>

#include "closure/closure_state.h"
#include "closure/operators.h"
#include "closure/unit_parts.h"
#include "compiler/interning.h"
#include "core/builtin_lookup.h"
#include "valuehelpers/value_kinds.h"

namespace {

asn_operator* table() {
  static asn_operator operators[CORE_OPERATOR_COUNT] = {
#define TS_CORE_OP_OBJECT(index, name, internal, signature, flags, rule) \
  asn_operator(index, #name, internal, signature, flags, RULE_##rule),
      TS_CORE_OPERATORS(TS_CORE_OP_OBJECT)
#undef TS_CORE_OP_OBJECT
  };
  return operators;
}

constexpr int NAMED[NAMED_OPERATOR_COUNT] = {
    CORE_uv,          CORE_value_of,        CORE_unit_of,      CORE_Dimless,
    CORE_Dimless1,    CORE_EqDims,          CORE_EqDimsDimless, CORE_DimsLikeMult,
    CORE_uvDimsLikePower, CORE_uvDimsLikeRoot, CORE_sqrt,      CORE_mult,
    CORE_power,       CORE_plus,            CORE_minus,        CORE_ref,
    CORE_setAref1,    CORE_aref_1,          CORE_aref_2,       CORE_colref,
    CORE_setArefDims, CORE_StripUnit,       CORE_Neg,          CORE_div,
    CORE_sin,         CORE_sinc,            CORE_cos,          CORE_tan,
    CORE_exp,         CORE_abs,             CORE_DimsLikeDiv,  CORE_uvAbsUnit,
    CORE_DimsLikeSolveHack, CORE_mkMatrix,  CORE_mkList,       CORE_mkListOfUV,
    CORE_DimsLikeMkMatrix, CORE_SmartInteg, CORE_FirstOf,      CORE_setAref2,
    CORE_setSymAref,  CORE_LambdaUnitOf,
};

}  // namespace

asn_identifier* asn_operator::identifier() {
  if (identifier_ == nullptr) identifier_ = intern_identifier(internal_name);
  return identifier_;
}

sXfnFuncInfo* asn_operator::bound_record() {
  if (lookup_done_ != 0 && record_ != nullptr) return record_;
  sXfnFuncInfo* found = nullptr;
  if (SUCCEEDED(lookup_function_info(cstate().manager, internal_name, &found)) &&
      found != nullptr) {
    record_ = found;
    lookup_done_ = 1;
  }
  return record_;
}

asn_operator* core_operator(int index) {
  return index >= 0 && index < CORE_OPERATOR_COUNT ? &table()[index] : nullptr;
}

asn_operator* named_operator(int position) {
  return position >= 0 && position < NAMED_OPERATOR_COUNT ? core_operator(NAMED[position])
                                                          : nullptr;
}

asn_operator* find_operator(const asn_identifier* id) {
  if (id == nullptr) return nullptr;
  for (int index : NAMED)
    if (core_operator(index)->identifier() == id) return core_operator(index);
  return nullptr;
}

asn_operator* find_operator_by_name(const char* text) {
  if (text == nullptr) return nullptr;
  for (int index : NAMED)
    if (std::strcmp(core_operator(index)->internal_name, text) == 0) return core_operator(index);
  return nullptr;
}

Anyval* operator_function_value(asn_operator* op, ItsAllocator* gc) {
  const sXfnFuncInfo* record = op->bound_record();
  const sXfnFuncInfo empty{};
  return value_of(aFunction::mk(gc, record != nullptr ? *record : empty, nullptr));
}

asn* operator_call_node(int index) {
  asn_operator* op = core_operator(index);
  if (op->bound_record() == nullptr) return op;
  return builtin_call_node(as<aFunction>(operator_function_value(op, compile_allocator())));
}

void reset_operator_bindings() {
  for (int k = 0; k < CORE_OPERATOR_COUNT; ++k) table()[k].unbind();
}
