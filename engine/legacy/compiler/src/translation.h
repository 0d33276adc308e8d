// What the translation's files share: the state of one translation and the steps that every
// form's rule calls back into.
#pragma once

#include <cstdint>

#include "legacy/compiler.h"

namespace legacy {

struct Translation {
  ItsAllocator* gc;
  IFunctionManager* functions;
  GlobalList* entry;
  // Initial values of locals that element assignments copy from a global or a free name: each
  // a local assignment, run when the innermost frame is entered (one list per frame).
  Cons* frame_prelude = nullptr;
  // Range variables read only as the range of a range sum or product: no loop runs over them.
  Cons* operator_ranges = nullptr;
  UnitNames unit_names{};
  // A unit expression: (-ExtractUnit (-EVAL_LITERAL g)) reads the unit of g's value.
  bool unit_part = false;
  // Inside the operand of "-vectorize": logical operators take both operands as values.
  bool inside_vectorize = false;
};

// Where a name stands: its lookup differs in function position.
enum class Position { Value, Function };

[[noreturn]] void fail(ItsAllocator* gc, const char* key, int32_t location);

Anyval* translate(Translation& t, Anyval* v);
Cons* translate_chain(Translation& t, const sCons* c);
Anyval* translate_identifier(Translation& t, Anyval* v, Position position);

// The nearest entry before `entry` that defines `name`; `entry` itself when it defines `name`.
GlobalList* defining_entry(GlobalList* entry, const char* name);
GlobalList* own_entry(GlobalList* entry, const char* name);

// A global found for a name, bound as a global identifier; the dependency is recorded.
Anyval* global_identifier(Translation& t, const char* name, GlobalList* global, int32_t location);

// (-redef h): the entry of handle h read as it stands (its value, or the unit of its value).
Anyval* translate_redef_handle(Translation& t, Anyval* handle, int32_t location, bool is_unit);

// (-plot a1 ... a22) rewritten into the call of the plot evaluator (-DoPlot ...), untranslated.
// Throws CompileError "undefined" for a trace whose x variable cannot be found.
Anyval* plot_call(Translation& t, const sList* plot);

// (-RANGE_DEFINE (-SUBSCRIPT x (i [j])) rhs): the elements of x over the range variables that
// the subscripts and rhs read, as the range-assignment op code.
Anyval* translate_range_definition(Translation& t, const sList* list);

// a < b <= c ... (a comparison of a comparison) as (-EvalBoolSequence (-NUMERIC_EVAL (-mkList
// ops...)) a b c ...), untranslated; null for anything else, a single comparison included.
Anyval* comparison_chain_form(ItsAllocator* gc, const Anyval* v);

// (-and a b) and (-or a b) as the built-in calls that compute them, untranslated; null for
// anything else.
Anyval* logical_form(Translation& t, const sList* list);

// A call of built-in `*f` given its explicit arguments: `args` followed by the values of its
// implicit arguments (TOL, ORIGIN ... as the worksheet defines them where the call stands),
// and `*f` the function that takes them as given. Any other call is left as it is.
Cons* with_implicit_arguments(Translation& t, Anyval** f, Cons* args);

// A built-in that takes implicit arguments, used as a value: the function of its explicit
// arguments that calls it with them (untranslated); null for any other value.
Anyval* builtin_value_form(Translation& t, Anyval* f);

// The program forms: null when `head` names none of them.
Anyval* translate_program_form(Translation& t, const char* head, const sList* list);

// `body` preceded by the frame's prelude (the initial copies of its locals), which is emptied.
Anyval* with_frame_prelude(Translation& t, Anyval* body);

// Keeps the enclosing frame's prelude aside while a frame of its own is translated.
class FramePrelude {
 public:
  explicit FramePrelude(Translation& t) : t_(t), kept_(t.frame_prelude) { t.frame_prelude = nullptr; }
  ~FramePrelude() { t_.frame_prelude = kept_; }
  FramePrelude(const FramePrelude&) = delete;
  FramePrelude& operator=(const FramePrelude&) = delete;

 private:
  Translation& t_;
  Cons* kept_;
};

}  // namespace legacy
