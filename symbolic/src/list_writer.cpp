// Operator and function applications: a list (head arguments...) as kernel text.
#include <cstring>
#include <string>
#include <vector>

#include "anyval_to_str.h"
#include "gcext/gc_containers.h"
#include "keyword_set.h"
#include "symbridge/keywords.h"
#include "symbridge/names.h"
#include "value_of.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "whole_number.h"

namespace symbridge {
namespace {

const char* identifier_name(const sAnyval* v) {
  if (v == nullptr || v->type != Id) return nullptr;
  return as<aIdentifier>(v)->name();
}

const sAnyval* nth(const sCons* chain, int n) {
  for (; chain != nullptr && n > 0; --n) chain = chain->_tl;
  return chain ? chain->_hd : nullptr;
}

int length(const sCons* chain) {
  int n = 0;
  for (; chain != nullptr; chain = chain->_tl) ++n;
  return n;
}

bool named(const sAnyval* v, const char* text) {
  const char* name = identifier_name(v);
  return name != nullptr && std::strcmp(name, text) == 0;
}

// The first bound variable of a function operand; `identifier` asks for an identifier.
const sAnyval* first_bound(const sAnyval* function, bool identifier) {
  const sCons* bvs = CAnyvalToStr::bound_variables(function);
  const sAnyval* x = bvs ? bvs->_hd : nullptr;
  if (x == nullptr || (identifier && x->type != Id)) throw keys::KERNEL_FAIL;
  return x;
}

}  // namespace

const sCons* CAnyvalToStr::bound_variables(const sAnyval* value) {
  if (value == nullptr) return nullptr;
  if (value->type == Lam) return as<sLambda>(value)->_bvs;
  if (value->type == List) {
    const sCons* items = as<sList>(value)->_list;
    if (items && named(items->_hd, "-lambda")) {
      const sAnyval* params = nth(items, 1);
      if (params && params->type == List) return as<sList>(params)->_list;
    }
  }
  return nullptr;
}

TransResult CAnyvalToStr::function_argument_text(const sAnyval* value) {
  if (value != nullptr && value->type == Lam) return lambda_text(const_cast<sLambda*>(as<sLambda>(value)));
  if (value != nullptr && value->type == List) {
    const sCons* items = as<sList>(value)->_list;
    if (items && named(items->_hd, "-lambda")) {
      const sAnyval* params = nth(items, 1);
      const sAnyval* body = nth(items, 2);
      if (params == nullptr || params->type != List || body == nullptr) throw keys::KERNEL_FAIL;
      // Parameters are spelled as the body spells them, so that the two match.
      TransResult text = "(";
      for (const sCons* c = as<sList>(params)->_list; c != nullptr; c = c->_tl) {
        if (c != as<sList>(params)->_list) text += ",";
        text += parameter_text(c->_hd);
      }
      return text + ")->" + translate_value(body, false);
    }
  }
  throw keys::KERNEL_FAIL;
}

TransResult CAnyvalToStr::matrix_from_arguments(const sCons* args) {
  const int rows = whole_number(nth(args, 0), true);
  const int cols = whole_number(nth(args, 1), true);
  if (rows <= 0 || cols <= 0) throw keys::INVAL_MATRIX;
  const sCons* element = args->_tl->_tl;
  TransResult text = "MATRIX([";
  for (int i = 0; i < rows; ++i) {
    text += i ? ",[" : "[";
    for (int j = 0; j < cols; ++j) {
      if (element == nullptr) throw keys::KERNEL_FAIL;
      if (j) text += ",";
      text += translate_value(element->_hd, false);
      element = element->_tl;
    }
    text += "]";
  }
  return text + "])";
}

// Operators are held last first: operator k joins operands k and k+1 after reversal.
TransResult CAnyvalToStr::chained_comparison(const sCons* args) {
  const sAnyval* ops = nth(args, 0);
  if (ops == nullptr || ops->type != List) throw keys::KERNEL_FAIL;
  ts::gc_vector<const sAnyval*> reversed;
  for (const sCons* c = as<sList>(ops)->_list; c != nullptr; c = c->_tl) reversed.insert(reversed.begin(), c->_hd);
  const sCons* operands = args->_tl;
  TransResult text;
  for (size_t k = 0; k < reversed.size(); ++k) {
    const sAnyval* left = nth(operands, static_cast<int>(k));
    const sAnyval* right = nth(operands, static_cast<int>(k) + 1);
    if (left == nullptr || right == nullptr) throw keys::KERNEL_FAIL;
    if (k) text += "*";
    text += translate_value(reversed[k], false) + "(" + translate_value(left, false) + "," +
            translate_value(right, false) + ")";
  }
  return text;
}

TransResult CAnyvalToStr::keyword_expression(const sCons* args) {
  const sAnyval* items = nth(args, 1);
  if (items == nullptr || items->type != List) throw keys::KERNEL_FAIL;
  if (ctx_ == nullptr || ctx_->gc == nullptr) throw keys::KERNEL_FAIL;
  Cons* flat = flatten_keyword_list(ctx_->gc, static_cast<Cons*>(as<sList>(items)->_list));
  if (flat == nullptr || keyword_name(flat->hd()) == nullptr) throw keys::INVAL_KEYWORD;
  return "ts_eval(" + translate_value(nth(args, 0), false) + "," + translate_keyword_items(*this, flat) + ")";
}

// The rows of the operator table; `matched` stays false when no row applies.
TransResult CAnyvalToStr::operator_row(const char* name, const sCons* args, int n, bool& matched) {
  matched = true;
  const std::string N = name;
  auto a = [&](int i) { return translate_value(nth(args, i), false); };
  auto fn = [&](int i) { return function_argument_text(nth(args, i)); };
  auto x_name = [&](int i) { return translate_identifier(as<aIdentifier>(first_bound(nth(args, i), true))); };
  auto x_value = [&](int i) { return translate_value(first_bound(nth(args, i), false), false); };
  if (n == 1) {
    if (N == "-NEG") return "_ts_negate(" + a(0) + ")";
    if (N == "-FACTORIAL") return "((" + a(0) + ")!)";
    if (N == "log") return "_ts_log(" + a(0) + ",10)";
    if (N == "-sqrt") return TransResult("tsry_power(", kRootFlag) + a(0) + ",1/2)";
    if (N == "-INDEFINTEG") {
      TransResult f = fn(0);
      return "indef_int(" + f + "," + x_name(0) + ")";
    }
    if (N == "-maple_unit") {
      const char* unit = identifier_name(nth(args, 0));
      if (unit == nullptr) throw keys::KERNEL_FAIL;
      // The raw unit name in back quotes, escaped like every other quoted name.
      std::string quoted = fix_name_for_maple(std::string("-") + unit);
      return "`%-" + quoted.substr(4, quoted.size() - 5) + "`";
    }
    if (N == "-COMPILE_LITERAL") return "'" + a(0) + "'";
    if (N == "-maple_eval") return a(0);
    if (N == "exp") return TransResult("exp(", kExpFlag) + a(0) + ")";
  } else if (n == 2) {
    if (N == "-POWER" || N == "-better_POWER") {
      const sAnyval* base = nth(args, 0);
      const sAnyval* exponent = nth(args, 1);
      TransResult text = "tsry_power(" + a(0) + "," + a(1) + ")";
      if (anyval_matches(exponent, "(-div *%a *%a)") ||
          (exponent && exponent->type == SymExpr &&
           (as<sSymbolicExpression>(exponent)->_flags & kDivideNameFlag)))
        text.add_flags(kQuotientPowerFlag);
      if (named(base, "e") || (base && base->type == Str && std::strcmp(as<sString>(base)->data.val, "e") == 0))
        text.add_flags(kBaseEFlag);
      return text;
    }
    if (N == "log") return "_ts_log(" + a(0) + "," + a(1) + ")";
    if (N == "KEYWORD_EXPR") return keyword_expression(args);
    if (N == "-LIMIT" || N == "-LIMITPLUS" || N == "-LIMITMIN") {
      const char* kernel = N == "-LIMIT" ? "tsry_limit" : N == "-LIMITPLUS" ? "limitplus" : "limitminus";
      TransResult f = fn(0);
      return kernel + ("(" + f) + "," + x_name(0) + "=" + a(1) + ")";
    }
    if (N == "-subs_assign") return a(0) + "=" + a(1);
    if (N == "-sum_op") return "ts_sum(" + a(1) + "," + a(0) + ")";
    if (N == "-prod_op") return "ts_product(" + a(1) + "," + a(0) + ")";
    if (N == "-NTHROOTOP") {
      if (whole_number(nth(args, 0), true) == 2) return TransResult("tsry_power(", kRootFlag) + a(1) + ",1/2)";
      return TransResult("tsry_nthroot(", kRootFlag) + a(0) + "," + a(1) + ")";
    }
    if (N == "-DERIVATIVE") {
      TransResult f = fn(0);
      return "tsry_diff_at_pt(" + f + "," + x_value(0) + "," + a(1) + ")";
    }
    if (N == "atan2") return "arctan(" + a(1) + "," + a(0) + ")";
  } else if (n == 3) {
    if (N == "-range_sum" || N == "-range_product") {
      const sAnyval* f = nth(args, 2);
      if (f == nullptr || f->type != Lam) throw keys::KERNEL_FAIL;
      TransResult p = lambda_text(const_cast<sLambda*>(as<sLambda>(f)));
      return (N == "-range_sum" ? "ts_sum(" : "ts_product(") + p + "," + x_name(2) + "=" + a(0) + ".." + a(1) + ")";
    }
    if (N == "NthDerivative") {
      const sAnyval* f = nth(args, 0);
      const sAnyval* order = nth(args, 1);
      if (f == nullptr) throw keys::KERNEL_FAIL;
      if (order && (order->type == Num || order->type == BigComplex) && whole_number(order, false) == 0)
        throw keys::KERNEL_FAIL;
      TransResult text = fn(0);
      return "tsry_nth_deriv_at_pt(" + text + "," + x_value(0) + "," + a(1) + "," + a(2) + ")";
    }
  } else if (n == 7 && N == "SmartInteg") {
    TransResult f = fn(0);
    TransResult x = x_name(0);
    return "int((" + f + ")(" + x + ")," + x + "=" + a(1) + ".." + a(2) + ")";
  }
  if ((n == 7 || n == 11) && N == "Solve") return "";
  matched = false;
  return "";
}

TransResult CAnyvalToStr::translate_list(const sList* list, bool infix) {
  const sCons* items = list->_list;
  if (items == nullptr) throw keys::KERNEL_FAIL;
  const sAnyval* head = items->_hd;
  const sCons* args = items->_tl;
  const char* name = identifier_name(head);
  if (name == nullptr) return "((" + translate_value(head, false) + ")(" + translate_arguments(args) + "))";
  if (std::strncmp(name, "MATRIX(", 7) == 0) throw keys::ILLEGAL_FUNCTION_VALUE;
  const std::string N = name;
  if (N == "-maple_quote" || N == "-maple_quote_r") {
    if (args == nullptr || args->_hd == nullptr) throw keys::KERNEL_FAIL;
    TransResult t = translate_value(args->_hd, false);
    t.add_flags(kQuotedFlag);
    return N == "-maple_quote" ? "'" + t + "'" : t;
  }
  if (N == "-mkMatrix" || N == "-mkMatrixNotNested") return matrix_from_arguments(args);
  if (N == "-EvalBoolSequence") return chained_comparison(args);
  if (N == "-SUBSCRIPT" || N == "-symbolic_subscript") {
    // (-SUBSCRIPT m i j...); (-symbolic_subscript m origin i j...) with the indexes already
    // counted from 0.
    const sCons* first = args == nullptr || N == "-SUBSCRIPT" ? args : args->_tl;
    const sCons* indexes = first ? first->_tl : nullptr;
    if (indexes == nullptr) throw keys::KERNEL_FAIL;
    return "ts_subscript(" + translate_value(nth(args, 0), false) + "," + translate_value(indexes->_hd, false) +
           ",[" + translate_arguments(indexes->_tl) + "])";
  }
  const int n = length(args);
  if (infix && n == 2) {
    if (const char* op = translate_as_infix_binary(static_cast<Anyval*>(const_cast<sAnyval*>(head))))
      return translate_value(nth(args, 0), false) + op + translate_value(nth(args, 1), false);
  }
  bool matched = false;
  TransResult row = operator_row(name, args, n, matched);
  if (matched) return row;
  TransResult arguments = translate_arguments(args);
  return translate_identifier(as<aIdentifier>(head), true) + "(" + arguments + ")";
}

}  // namespace symbridge
