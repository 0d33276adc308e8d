// CRequestWalker: the tree parser of requests. It walks a request tree by the request grammar
// and calls the processor at its fixed points:
//
//   request         : GIVEN                         -> onGiven
//                   | PLACEHOLDER | UNIT_MODIFY
//                   | #(DEF l=lhs r=expr)           -> onDefinition(l, r)
//                   | #(GLOBDEF l=lhs r=expr)       -> onGlobalDefinition(l, r)
//                   | #(EVAL e=expr)                -> onEvaluation(e)
//                   | (#(LIST BOOL_OP))=> constraint  -> onConstraintEnd
//                   | expr                          -> onOther
//   constraint      : #(LIST op:BOOL_OP constraintOperand e=expr)  -> onComparison(op, e)
//   constraintOperand : (#(LIST BOOL_OP))=> constraint | e=expr   -> onFirstOperand(e)
//   lhs             : v=list -> onSubscriptIndices(v) | expr
//   expr            : atom | (#(LIST BLOCK_CLOSE))=> blockClose | (#(LIST LAMBDA))=> lambda
//                   | list
//   blockClose      : #(l:LIST k:BLOCK_CLOSE a=elements)  -> onBlockClose(l's location, k, a)
//   lambda          : #(LIST LAMBDA [o=expr] p=list b=expr) -> onParameters(p) after p;
//                     (-lambda [o] p b)
//   list            : #(l:LIST e=elements)         a new list of e with l's location
//   elements        : expr elements | NULL_NODE
//   atom            : BOOL_OP | LAMBDA | ID | COMPLEX | ANY  (the value itself)
//
// A node that fits no alternative is reported on standard error, the rule gives no value (null)
// and the walk goes on after that node. A PPError from the processor ends the walk.
#pragma once

#include <string>

#include "request_tree.h"
#include "walk_actions.h"

class CRequestWalker {
 public:
  // Walks the request tree (null: nothing to walk).
  void request(AnyvalAST* tree, WalkActions& actions);

  // Recognition problems met by the last walk (each also reported on standard error).
  int recognition_errors() const { return errors_; }

 private:
  struct Mismatch {
    std::string message;
  };

  Anyval* expr(AnyvalAST* t);
  Anyval* lhs(AnyvalAST* t);
  void def(AnyvalAST* t, bool global);
  void eval(AnyvalAST* t);
  void constraint(AnyvalAST* t);
  void constraintOperand(AnyvalAST* t);
  Anyval* blockClose(AnyvalAST* t);
  Anyval* lambda(AnyvalAST* t);
  Anyval* list(AnyvalAST* t);
  // The elements' values as a chain; with `same` (the original list's first cell) the
  // original chain itself while every element comes back as it was, else a new chain and
  // *same set to null.
  Cons* elements(AnyvalAST* t, const sCons** same);

  [[noreturn]] static void mismatch(const AnyvalAST* t, const char* expected);
  void report(const Mismatch& m);

  WalkActions* actions_ = nullptr;
  int errors_ = 0;
};
