// Symbolic solve blocks: the constraint and variable functions of a (-Solve ...) request as
// one call of the library's tsry_solve, its answer read back and shaped as a matrix.
#include <cstring>
#include <string>

#include "kernel_link.h"
#include "maple_expression.h"
#include "platform/class_table.h"
#include "symbridge/names.h"
#include "symbridge/symbolic_classes.h"
#include "value_of.h"
#include "valuehelpers/engine_values.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"
#include "whole_number.h"
#include "valueops/nested_matrix.h"

namespace symbridge {
namespace {

// The translator of kernel answers, made on first use and kept for the process.
ITsxComponent* answer_translator() {
  static ITsxComponent* translator = nullptr;
  if (translator == nullptr) {
    void* object = nullptr;
    if (SUCCEEDED(ts::create_object(PROGID_MapleToAnyvalTranslator, ITsxComponent::iid, &object))) {
      translator = static_cast<ITsxComponent*>(object);
      translator->Initialize(nullptr);
    }
  }
  return translator;
}

bool all_strings(const sCons* chain) {
  for (; chain != nullptr; chain = chain->_tl)
    if (chain->_hd == nullptr || chain->_hd->type != Str) return false;
  return true;
}

bool holds_text(const sCons* chain, const char* text) {
  for (; chain != nullptr; chain = chain->_tl)
    if (chain->_hd && chain->_hd->type == Str && std::strcmp(as<sString>(chain->_hd)->data.val, text) == 0)
      return true;
  return false;
}

}  // namespace

Anyval* CSolveBlock::symbolic_parameter_value(Anyval* function) {
  if (function == nullptr || function->type != Lam) return nullptr;
  ItsAllocator* gc = allocator();
  Cons* params = nullptr;
  Cons* last = nullptr;
  for (const sCons* c = as<sLambda>(function)->_bvs; c != nullptr; c = c->_tl) {
    Anyval* p = static_cast<Anyval*>(c->_hd);
    if (p != nullptr && p->type == Id) {
      std::string name = as<aIdentifier>(p)->name() ? as<aIdentifier>(p)->name() : "";
      if (name.rfind("value_", 0) == 0) name.erase(0, 6);
      p = value_of(aSymbolicExpression::mk(gc, fix_name_for_maple(name.empty() ? "value_" : name).c_str(), 0));
    }
    Cons* cell = Cons::mk(gc, p, nullptr);
    if (last) last->_tl = cell;
    else params = cell;
    last = cell;
  }
  sAnyval* result = nullptr;
  XfnCallContext* ctx = translator_->context();
  if (ctx->callback) ctx->callback->EvalLambda(as<sLambda>(function), params, &result);
  if (result != nullptr && result->type == Err) throw result;
  return static_cast<Anyval*>(result);
}

Anyval* CSolveBlock::translate_answer_text(const char* text) {
  ItsAllocator* gc = allocator();
  sAnyval* expression = value_of(aSymbolicExpression::mk(gc, text, 0));
  ITsxComponent* translator = answer_translator();
  if (translator == nullptr) return static_cast<Anyval*>(expression);
  XfnCallContext ctx{gc, nullptr};
  sAnyval* value = nullptr;
  if (FAILED(translator->Eval(&ctx, 1, &expression, &value))) return static_cast<Anyval*>(expression);
  return static_cast<Anyval*>(value);
}

Anyval* CSolveBlock::evaluate() {
  Anyval* item[16] = {};
  if (!anyval_matches(request_, "(-Solve %a %a %a %a %a %l %l %a %a %a %a %a %l %a %a)", &item[1],
                      &item[2], &item[3], &item[4], &item[5], &item[6], &item[7], &item[8], &item[9],
                      &item[10], &item[11], &item[12], &item[13], &item[14], &item[15]))
    return error(keys::KERNEL_FAIL);
  const char* flag = whole_number(item[4], true) != 0 ? "true" : "false";
  const sCons* kinds = as<sList>(item[7])->_list;
  if (item[5]->type != Str || !all_strings(kinds)) return error(keys::KERNEL_FAIL);
  if (holds_text(kinds, "E")) return error(keys::SLV_ILLEGAL_CONSTRAINT);

  // Each function's symbolic text; strings and names in their escaped kernel forms.
  auto text_of = [&](Anyval* function) -> std::string {
    const sAnyval* v = symbolic_parameter_value(function);
    if (v == nullptr) return "";
    if (v->type == SymExpr) return as<sSymbolicExpression>(v)->data.val;
    if (v->type == Str || v->type == Id) return translator_->translate_value(v, false).text();
    return "";
  };
  std::string variables, constraints;
  for (const sCons* c = as<sList>(item[13])->_list; c != nullptr; c = c->_tl) {
    if (c != as<sList>(item[13])->_list) variables += ",";
    variables += text_of(static_cast<Anyval*>(c->_hd));
  }
  for (const sCons* c = as<sList>(item[6])->_list; c != nullptr; c = c->_tl) {
    if (c != as<sList>(item[6])->_list) constraints += "=0,";
    constraints += text_of(static_cast<Anyval*>(c->_hd));
  }
  if (as<sList>(item[6])->_list != nullptr) constraints += "=0";

  const std::string statement =
      std::string("tsry_solve(") + flag + ",{" + constraints + "}," + variables + ");";
  const char* answer = evaluate_statement(statement.c_str());
  if (answer == nullptr) return error(kernel_interrupted() ? keys::INTERRUPTED : keys::KERNEL_FAIL);

  ItsAllocator* gc = allocator();
  Anyval* solution = nested_to_matrix(gc, translate_answer_text(answer));
  if (solution == nullptr) return error(keys::KERNEL_FAIL);
  const auto* m = as<sMatrix>(solution);
  if (m->data.dims[0] == 1 && m->data.dims[1] == 1) {
    const double cell = m->data.rvp ? m->data.rvp[0] : 0.0;
    if (sAnyval* inner = embedded_value(cell)) solution = static_cast<Anyval*>(inner);
    else solution = reinterpret_cast<Anyval*>(make_number(gc, plain_number(cell), m->data.ivp ? m->data.ivp[0] : 0.0));
  }
  if (solution->type == Mat) solution = anyval_format(gc, "%m", solution);

  // The extended shape: the solution above a 0, when the last item answers 1.
  sAnyval* extended = nullptr;
  XfnCallContext* ctx = translator_->context();
  if (item[15]->type == Lam && ctx->callback) ctx->callback->EvalLambda(as<sLambda>(item[15]), nullptr, &extended);
  Anyval* single = nullptr;
  if (anyval_matches(extended, "(%a)", &single)) extended = single;
  if (extended != nullptr && extended->type != List && whole_number(extended, true) == 1)
    return anyval_format(gc, "(-mkMatrix 2 1 '%a 0)", solution);
  return solution;
}

}  // namespace symbridge
