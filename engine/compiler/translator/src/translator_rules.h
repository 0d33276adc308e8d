// The translation rules of the request forms, one function a form, and what they share.
#pragma once

#include <cstdint>

#include "compiler/compiler.h"
#include "compiler/scope_stack.h"
#include "valuehelpers/value_kinds.h"

// One request list being translated: its head, operands and location code.
struct Form {
  Anyval* list;
  Anyval* head;
  aIdentifier* head_id;  // the head when it is an identifier, else null
  Cons* operands;
  int n;                 // number of operands
  int32_t location;      // the list's location code

  // Operand k (0-based); null past the end.
  Anyval* operand(int k) const;
};

// The location code of a list, identifier, application, graphics list or error value; 0 else.
int32_t location_of(const sAnyval* v);
// The name after a leading font prefix "_FONT_<digits>_" (the name itself when it has none).
const char* without_font_prefix(const char* name);
// A new chain of the chain's elements with `last` appended.
Cons* appended(ItsAllocator* gc, const sCons* chain, Anyval* last);
// A list value over the chain with the location code.
Anyval* list_of(ItsAllocator* gc, Cons* chain, int32_t location);

using FormRule = Anyval* (*)(Compiler& c, const Form& f);

struct TranslatorRules {
  // Raises CompileError of the key.
  [[noreturn]] static void raise(Compiler& c, const char* key, int32_t location, int argno = 0);

  // Forms, names and applications.
  static Anyval* parens(Compiler& c, const Form& f);
  static Anyval* compile_error(Compiler& c, const Form& f);
  static Anyval* compile_literal(Compiler& c, const Form& f);
  static Anyval* compile_literal_with_deps(Compiler& c, const Form& f);
  static Anyval* eval_literal(Compiler& c, const Form& f);
  static Anyval* func_literal(Compiler& c, const Form& f);
  static Anyval* united_value(Compiler& c, const Form& f);
  static Anyval* application(Compiler& c, Anyval* head, const sCons* operands, int32_t location);

  // Programs.
  static Anyval* lambda(Compiler& c, const Form& f);
  static Anyval* let(Compiler& c, const Form& f);
  static Anyval* local_assign(Compiler& c, const Form& f);
  static Anyval* for_loop(Compiler& c, const Form& f);
  static Anyval* while_loop(Compiler& c, const Form& f);
  static Anyval* conditional(Compiler& c, const Form& f);
  static Anyval* if_block(Compiler& c, const Form& f);
  static Anyval* on_error(Compiler& c, const Form& f);
  static Anyval* return_form(Compiler& c, const Form& f);
  static Anyval* sequence(Compiler& c, const Form& f);
  static Anyval* first_operand(Compiler& c, const Form& f);

  // Evaluation modes and operator rewrites.
  static Anyval* symbolic_eval(Compiler& c, const Form& f);
  static Anyval* symbolic_quote(Compiler& c, const Form& f);
  static Anyval* symbolic_optimize(Compiler& c, const Form& f);
  static Anyval* numeric_eval(Compiler& c, const Form& f);
  static Anyval* pop_mode(Compiler& c, const Form& f);
  static Anyval* vectorize(Compiler& c, const Form& f);
  static Anyval* raw_error(Compiler& c, const Form& f);
  static Anyval* matrix_def(Compiler& c, const Form& f);
  static Anyval* in_environment(Compiler& c, const Form& f);
  static Anyval* symbolic_switch(Compiler& c, const Form& f);
  static Anyval* unit_switch(Compiler& c, const Form& f);
  static Anyval* logical(Compiler& c, const Form& f);
  static Anyval* subscript(Compiler& c, const Form& f);
  static Anyval* column_reference(Compiler& c, const Form& f);
  // The "-EvalBoolSequence" form of a chain of two or more comparisons, else null.
  static Anyval* comparison_chain(Compiler& c, const Form& f);

  // Ranges, range-loop protection, iterated sums and products.
  static Anyval* range(Compiler& c, const Form& f);
  static Anyval* range_for_loop(Compiler& c, const Form& f);
  static Anyval* range_loop_protect(Compiler& c, const Form& f);
  static Anyval* range_loop_protect_names(Compiler& c, const Form& f);
  static Anyval* iterated(Compiler& c, const Form& f);

  // Plot requests.
  static Anyval* plot(Compiler& c, const Form& f);

  // The rule of the form, or null for the general application.
  static FormRule rule_for(const Form& f);

 private:
  static Anyval* evaluation(Compiler& c, const Form& f, int32_t mode, int flags);
  // A trace's description for the plot pack, and the check of its units (x and y with every
  // range or plot variable bound to a sample value that keeps its unit).
  struct Trace {
    Anyval* description;
    Anyval* unit_check;
  };
  // `unit` is the expression of the plot variable's unit, or null.
  static Trace trace_description(Compiler& c, Anyval* x, Anyval* y, bool infer, Anyval* unit);
  static Anyval* protected_range(Compiler& c, Anyval* r);
};

// Saves a member of the compiler and puts it back when the scope ends (also on a throw).
template <class T>
class Restore {
 public:
  explicit Restore(T& slot) : slot_(slot), saved_(slot) {}
  ~Restore() { slot_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& slot_;
  T saved_;
};
