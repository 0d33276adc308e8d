// The request objects of the symbolic engine: one per Eval, chosen by the request's head.
#pragma once

#include "anyval_to_str.h"

namespace symbridge {

class CZedorEvoine;

// A plain expression: written as kernel text, evaluated, answered as a symbolic expression.
class CMapleExpression {
 public:
  CMapleExpression(CZedorEvoine* engine, CAnyvalToStr* translator, Anyval* request)
      : engine_(engine), translator_(translator), request_(request) {}
  virtual ~CMapleExpression() = default;
  CMapleExpression(const CMapleExpression&) = delete;
  CMapleExpression& operator=(const CMapleExpression&) = delete;

  // The answer value; failures are thrown as message keys or error values (sAnyval*).
  virtual Anyval* evaluate();
  // The answer text as the kernel gave it.
  virtual const char* post_process_answer(const char* text) { return text; }

 protected:
  ItsAllocator* allocator() const;
  // An error value with the key and no argument position.
  Anyval* error(const char* key) const;

  CZedorEvoine* engine_;
  CAnyvalToStr* translator_;
  Anyval* request_;
};

// (-is_keyword v): 1 when v names a symbolic keyword, else 0.
class CKeywordTest : public CMapleExpression {
 public:
  using CMapleExpression::CMapleExpression;
  Anyval* evaluate() override;
};

// (-Solve ...): a symbolic solve block, answered as a value or matrix expression.
class CSolveBlock : public CMapleExpression {
 public:
  using CMapleExpression::CMapleExpression;
  Anyval* evaluate() override;

 private:
  Anyval* symbolic_parameter_value(Anyval* function);
  Anyval* translate_answer_text(const char* text);
};

}  // namespace symbridge
