// CAnyvalToStr: engine values written as one statement of the kernel's command language.
// Failures are thrown as message keys (const char*): "MapleFail", "MapleIncomplete",
// "InvalMatrix", "IllegalFunctionValue", "InvalKeyword" or the key of an error value met.
#pragma once

#include "trans_result.h"
#include "values/allocator.h"
#include "values/views.h"

namespace symbridge {

class CAnyvalToStr {
 public:
  CAnyvalToStr() = default;
  virtual ~CAnyvalToStr() = default;
  CAnyvalToStr(const CAnyvalToStr&) = delete;
  CAnyvalToStr& operator=(const CAnyvalToStr&) = delete;

  // The call context of the evaluation in progress: its allocator makes number values of
  // matrix elements and symbolic parameters, its callback evaluates lambdas.
  XfnCallContext* context() const { return ctx_; }
  XfnCallContext* set_context(XfnCallContext* ctx) {
    XfnCallContext* previous = ctx_;
    ctx_ = ctx;
    return previous;
  }

  // The kernel text of one value; `infix` matters only for lists (comparisons written infix).
  TransResult translate_value(const sAnyval* value, bool infix);
  // A name; `applied` when it stands before arguments, where a kernel command's name calls
  // the command (everywhere else every name the kernel knows is quoted).
  TransResult translate_identifier(const aIdentifier* id, bool applied = false);
  // The values of a chain joined by ",".
  TransResult translate_arguments(const sCons* chain);
  static TransResult format_real(double x);

  // Operator and function applications.
  TransResult translate_list(const sList* list, bool infix);
  // The function operand of the derivative, integral, limit and sum operators.
  TransResult function_argument_text(const sAnyval* value);
  // The bound variables of a lambda value or of a list (-lambda (params) body); null otherwise.
  static const sCons* bound_variables(const sAnyval* value);

 private:
  TransResult number_text(const scalar_val& z);
  TransResult big_number_text(const sAnyval* value);
  TransResult matrix_text(const sMatrix* m);
  TransResult lambda_text(sLambda* lambda);
  TransResult parameter_text(const sAnyval* param);
  TransResult matrix_from_arguments(const sCons* args);
  TransResult chained_comparison(const sCons* args);
  TransResult keyword_expression(const sCons* args);
  TransResult operator_row(const char* name, const sCons* args, int n, bool& matched);

  XfnCallContext* ctx_ = nullptr;
};

}  // namespace symbridge
