// A definition's program compiled with its globals' values, kept for the runs after a reset:
// it is used again while the globals have the same values and every function the compile
// looked up answers as it did. Only programs whose functions are all of the deterministic
// operators are kept (compiling evaluates calls with literal arguments, so a random number
// or a file read would be frozen in a kept program).
#pragma once

#include "valuehelpers/environment.h"
#include "values/views.h"

// True for every value but a built-in function that is not one of the deterministic operators.
bool kept_deterministic(const sAnyval* v);

class KeptProgram {
 public:
  // An environment over `functions` that notes every name asked for that it knows, with its
  // answer.
  Environment* recording(ItsAllocator* gc, Environment* functions);
  // Keeps the program compiled through the last recording environment with these globals
  // ((name . compiled name) pairs) and their values, when it can be used again.
  void keep(Anyval* program, const Cons* globals, const Cons* values);
  // The kept program when the globals and their values are the same and every noted name
  // answers the same in `functions` (each asked again, so the look-ups are recorded as the
  // compile would record them); else null.
  Anyval* find(const Cons* globals, const Cons* values, Environment* functions) const;
  // Keeps `program` under what `other` holds (its globals, values and look-ups).
  void adopt(Anyval* program, const KeptProgram& other);
  void forget() { program_ = nullptr; }
  bool holds() const { return program_ != nullptr; }

 private:
  Anyval* program_ = nullptr;
  const Cons* globals_ = nullptr;
  const Cons* values_ = nullptr;
  Cons* looked_up_ = nullptr;        // (name . answer) pairs of the compile, newest first
  Environment* recorder_ = nullptr;  // the recording environment of the compile under way
};
