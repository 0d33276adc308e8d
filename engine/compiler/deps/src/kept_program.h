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

// The values of a compile's globals, in the globals' order (held where the collector sees
// them).
struct GlobalValues {
  Anyval* const* values;
  int32_t count;
};

class KeptProgram {
 public:
  // An environment over `functions` that notes every name asked for that it knows, with its
  // answer.
  Environment* recording(ItsAllocator* gc, Environment* functions);
  // Keeps the program compiled through the last recording environment with these globals
  // ((name . compiled name) pairs) and their values, when it can be used again.
  void keep(ItsAllocator* gc, Anyval* program, const Cons* globals, GlobalValues values);
  // The kept program when the globals and their values are the same and every noted name
  // answers the same in the environment `functions()` makes (each asked again, so the
  // look-ups are recorded as the compile would record them; made only when there are any);
  // else null.
  template <class Functions>
  Anyval* find(const Cons* globals, GlobalValues values, Functions&& functions) const {
    if (program_ == nullptr || !same_globals(globals, values)) return nullptr;
    return looked_up_ == nullptr || same_answers(functions()) ? program_ : nullptr;
  }
  // Keeps `program` under what `other` holds (its globals, values and look-ups).
  void adopt(Anyval* program, const KeptProgram& other);
  void forget() { program_ = nullptr; }
  bool holds() const { return program_ != nullptr; }

 private:
  bool same_globals(const Cons* globals, GlobalValues values) const;
  bool same_answers(Environment* functions) const;

  Anyval* program_ = nullptr;
  const Cons* globals_ = nullptr;
  const Cons* values_ = nullptr;  // in the globals' order
  Cons* looked_up_ = nullptr;        // (name . answer) pairs of the compile, newest first
  Environment* recorder_ = nullptr;  // the recording environment of the compile under way
};
