// What the request walker tells the request processor at the fixed points of its grammar.
// Calls arrive only outside trial parses; values passed are the ones the walk built.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

class WalkActions {
 public:
  // The allocator that the walk builds its lists, cells and lambda forms with.
  virtual ItsAllocator* allocator() = 0;

  virtual void onDefinition(Anyval* lhs, Anyval* rhs) = 0;
  virtual void onGlobalDefinition(Anyval* lhs, Anyval* rhs) = 0;
  virtual void onEvaluation(Anyval* expression) = 0;
  virtual void onGiven() = 0;
  virtual void onFirstOperand(Anyval* value) = 0;
  virtual void onComparison(Anyval* op, Anyval* rhs) = 0;
  virtual void onConstraintEnd() = 0;
  // Answers the expression that replaces the block-closing call in the walked value.
  virtual Anyval* onBlockClose(int32_t location, Anyval* keyword, Cons* arguments) = 0;
  virtual void onOther() = 0;
  virtual void onParameters(Anyval* parameters) = 0;
  virtual void onSubscriptIndices(Anyval* lhs) = 0;

 protected:
  ~WalkActions() = default;
};
