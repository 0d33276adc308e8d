// The kernel text of every value kind except lists (operator applications, list_writer.cpp).
#include <cmath>
#include <cstring>
#include <string>

#include "anyval_to_str.h"
#include "name_pairs.h"
#include "platform/crt_format.h"
#include "symbridge/names.h"
#include "value_of.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "whole_number.h"

namespace symbridge {
namespace {

const char* name_of(const aIdentifier* id) {
  const char* name = id->name();
  return name ? name : "";
}

// Big-number texts are inserted into the kernel text as they stand: only number characters.
bool is_number_text(const sString* s) {
  if (s == nullptr || s->data.val == nullptr || s->data.val[0] == '\0') return false;
  for (const char* p = s->data.val; *p; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == '-' || *p == '+' || *p == 'e' ||
          *p == 'E' || *p == ' '))
      return false;
  return true;
}

}  // namespace

TransResult CAnyvalToStr::format_real(double x) {
  if (std::fabs(x - 3.141592653589793) < 1e-13) return "Pi";
  if (std::fabs(x - 2.718281828459045) < 1e-13) return "E";
  if (x > 1e306) return "infinity";
  if (x < -1e306) return "(-infinity)";
  if (std::fabs(x) < 2147483647.0) {
    const int32_t n = static_cast<int32_t>(x);
    if (std::fabs(x - n) < 1e-13) return std::to_string(n);
  }
  return ts::crt_format("%.14f", x);
}

TransResult CAnyvalToStr::number_text(const scalar_val& z) {
  if (std::fabs(z.ip) <= 1e-13) return "(" + format_real(z.rp) + ")";
  return "(" + format_real(z.rp) + "+((" + format_real(z.ip) + ")*I)" + ")";
}

TransResult CAnyvalToStr::big_number_text(const sAnyval* value) {
  const BigNumberTexts texts = big_number_texts(value);
  if ((texts.real && !is_number_text(texts.real)) ||
      (texts.imaginary && !is_number_text(texts.imaginary)))
    throw keys::KERNEL_FAIL;
  std::string text = "(";
  if (texts.real) text += texts.real->data.val;
  if (texts.imaginary) {
    if (texts.real) text += "+";
    text += std::string("((") + texts.imaginary->data.val + ")*I" + ")";
  }
  return text + ")";
}

TransResult CAnyvalToStr::matrix_text(const sMatrix* m) {
  const int rows = m->data.dims[0], cols = m->data.dims[1];
  if (rows <= 0 || cols <= 0) throw keys::INVAL_MATRIX;
  TransResult text = "MATRIX([";
  for (int i = 0; i < rows; ++i) {
    text += i ? ",[" : "[";
    for (int j = 0; j < cols; ++j) {
      if (j) text += ",";
      const int64_t at = i + static_cast<int64_t>(m->_anr) * j;
      const double cell = m->data.rvp ? m->data.rvp[at] : 0.0;
      if (const sAnyval* inner = embedded_value(cell)) {
        text += translate_value(inner, false);
        continue;
      }
      if (ctx_ == nullptr || ctx_->gc == nullptr) throw keys::KERNEL_FAIL;
      text += number_text({plain_number(cell), m->data.ivp ? m->data.ivp[at] : 0.0});
    }
    text += "]";
  }
  return text + "])";
}

// A parameter of a procedure text: its escaped name, or the text of a symbolic expression.
TransResult CAnyvalToStr::parameter_text(const sAnyval* param) {
  if (param == nullptr) return "";
  switch (param->type) {
    case SymExpr: return TransResult(as<sSymbolicExpression>(param)->data.val);
    case Str: return fix_name_for_maple(as<sString>(param)->data.val);
    case Id: return translate_identifier(as<aIdentifier>(param));
    default: return "";
  }
}

// "proc (params) body end": the engine applies the lambda to symbolic parameters, the
// escaped names of its bound variables, and the result is the body.
TransResult CAnyvalToStr::lambda_text(sLambda* lambda) {
  ItsAllocator* gc = ctx_ ? ctx_->gc : nullptr;
  if (gc == nullptr && lambda->_bvs != nullptr) throw keys::KERNEL_FAIL;
  Cons* params = nullptr;  // built in order: the last cell is kept to append behind it
  Cons* last = nullptr;
  for (const sCons* c = lambda->_bvs; c != nullptr; c = c->_tl) {
    Anyval* p = static_cast<Anyval*>(c->_hd);
    if (p != nullptr && p->type == Id)
      p = value_of(aSymbolicExpression::mk(gc, fix_name_for_maple(name_of(as<aIdentifier>(p))).c_str(), 0));
    Cons* cell = Cons::mk(gc, p, nullptr);
    if (last) last->_tl = cell;
    else params = cell;
    last = cell;
  }
  sAnyval* result = nullptr;
  if (ctx_ && ctx_->callback) ctx_->callback->EvalLambda(lambda, params, &result);
  TransResult text = "proc (";
  bool first = true;
  for (const sCons* c = params; c != nullptr; c = c->_tl) {
    if (!first) text += ",";
    first = false;
    text += parameter_text(c->_hd);
  }
  return text + ") " + translate_value(result, false) + " end";
}

TransResult CAnyvalToStr::translate_identifier(const aIdentifier* id, bool applied) {
  const std::string name = name_of(id);
  if (name == "-PLACEHOLDER") throw keys::KERNEL_INCOMPLETE;
  if (name == "e") return TransResult("E", kBaseEFlag);
  if (name == "-div") return TransResult("tsry_divide", kDivideNameFlag);
  if (name == "Evaluate") return "eval";
  if (name == "-opholder_mult") return "tsry_multiply";
  if (auto kernel = kernel_name_of(name)) return *kernel;
  if (name.empty()) throw keys::KERNEL_FAIL;
  return applied ? fix_applied_name_for_maple(name) : fix_name_for_maple(name);
}

TransResult CAnyvalToStr::translate_arguments(const sCons* chain) {
  TransResult text;
  for (const sCons* c = chain; c != nullptr; c = c->_tl) {
    if (c != chain) text += ",";
    text += translate_value(c->_hd, false);
  }
  return text;
}

TransResult CAnyvalToStr::translate_value(const sAnyval* value, bool infix) {
  if (value == nullptr) throw keys::KERNEL_FAIL;
  switch (value->type) {
    case List: return translate_list(as<sList>(value), infix);
    case Lam: return lambda_text(const_cast<sLambda*>(as<sLambda>(value)));
    case Fun: {
      const sString* name = as<sFunction>(value)->data.english_name;
      return fix_name_for_maple(std::string(name && name->data.val ? name->data.val : "") + "-bi-");
    }
    case Id: return translate_identifier(as<aIdentifier>(value));
    case Str: return "__STRING__(" + fix_name_for_maple(std::string("-") + as<sString>(value)->data.val) + ")";
    case Num: return number_text(as<sComplex>(value)->data);
    case BigComplex: return big_number_text(value);
    case SymExpr: {
      const auto* s = as<sSymbolicExpression>(value);
      const char* text = s->data.val ? s->data.val : "";
      if (std::strstr(text, ":=") != nullptr) return TransResult(text, s->_flags);
      return TransResult(std::string("(") + text + ")", s->_flags);
    }
    case Mat: return matrix_text(as<sMatrix>(value));
    case Err: {
      const sString* key = as<sError>(value)->description;
      throw static_cast<const char*>(key && key->data.val ? key->data.val : keys::UNKNOWN_ERROR);
    }
    case UnitedValue: return translate_value(as<sPair>(value)->_first, false);
    default: throw keys::KERNEL_FAIL;
  }
}

}  // namespace symbridge
