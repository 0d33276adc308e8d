// Differential-equation blocks: the closing call ODESolve (or PDESolve) replaced by an
// expression that solves the block. One equation in one unknown function takes the built-in
// path (the highest derivative found, the equation solved for it, a first-order system built
// for the engine pack's ODE run time); a block whose unknowns are a vector asks the rules of
// "odesolvers.txt" for the call to build.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

class CProcessor;

// A rewriting walk over values: each value that rewrite() replaces is replaced, lists are
// rebuilt around replaced items (keeping their location), anything else is kept.
class CAnyvalProcessor {
 public:
  explicit CAnyvalProcessor(ItsAllocator* gc) : gc_(gc) {}
  virtual Anyval* rewrite(Anyval* value) = 0;
  virtual ~CAnyvalProcessor() = default;

  Anyval* walk(Anyval* value);

 protected:
  ItsAllocator* gc_;
};

// Finds the derivatives of one function with respect to one variable and replaces them (and,
// once the function is known, its plain calls) by the state components
// (-SUBSCRIPT f ((-plus k ORIGIN))). Raises "ODEInconsistent" for another function or variable.
class derivProcessor final : public CAnyvalProcessor {
 public:
  derivProcessor(ItsAllocator* gc, Anyval** variableSlot, Anyval* functionName = nullptr)
      : CAnyvalProcessor(gc), functionName(functionName), variableSlot(variableSlot) {}
  Anyval* rewrite(Anyval* value) override;

  Anyval* functionName;
  Anyval** variableSlot;
  int32_t maxOrder = 0;
  Anyval* highestTerm = nullptr;
  bool found = false;  // a derivative was met
};

// The expression that replaces the closing call; errors of the block become
// (-mkError "key"). A missing rule file ("Missing Configuration File") is thrown.
Anyval* odeClose(CProcessor& processor, int32_t location, Cons* arguments, bool partial);

// body = 0 solved for the term (found by identity), or null when the inversions cannot reach it.
Anyval* solve_for_term(ItsAllocator* gc, Anyval* body, const sAnyval* term);

// Forgets the rule engine of the rule path (tests).
void reset_ode_rules();
