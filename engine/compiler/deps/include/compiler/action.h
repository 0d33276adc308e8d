// Deferred computations registered with the dependency manager (collected objects, never
// deleted), and the compile action that request nodes build for their definitions.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "valuehelpers/environment.h"
#include "values/engine_callback.h"

class Action {
 public:
  // What running an action gives: completed 1 with the final value, or completed 0 with the
  // next Action (as the value) that continues the computation.
  struct Result {
    int32_t completed;
    void* value;
  };

  virtual void execute(Result* out, Environment* environment) = 0;
  // The names (Cons chain of identifiers) the action defines; none by default.
  virtual Cons* defined_names() { return nullptr; }
  // The names the action is known to read before it runs; none by default.
  virtual Cons* used_names() { return nullptr; }
  // Told the texts of an action's names one after the other (a text lives for its call).
  class NameSink {
   public:
    virtual void name(std::string_view text) = 0;

   protected:
    ~NameSink() = default;
  };
  // The texts of the names of those lists (the identifiers among them), in their order; an
  // action may tell them without making the lists.
  virtual void defined_name_texts(NameSink& out);
  virtual void used_name_texts(NameSink& out);

 protected:
  ~Action() = default;
};

// A NameSink that hands each text to a callable.
template <class F>
class NameSinkOf final : public Action::NameSink {
 public:
  explicit NameSinkOf(F f) : f_(std::move(f)) {}
  void name(std::string_view text) override { f_(text); }

 private:
  F f_;
};

class SharedPrograms;

// The compile action of a definition (left side and right side) or of an evaluation (no left
// side); definitions of one shape share their programs through `shared` (null: none shared).
// A twin is the symbolic twin of the definition of these sides: its right side is
// (-SYMBOLIC_EVAL right side), or e for a right side (-SYMBOLIC_EVAL e), made when first read.
// Throws gc_alloc_failure.
Action* new_compile_action(ItsAllocator* gc, ITsxComponent* compiler, ITsxComponent* evaluator,
                           Environment* environment, Anyval* left_side, Anyval* right_side,
                           bool optimise, SharedPrograms* shared = nullptr, bool twin = false);

class CENode;

// The symbolic twin of the node's definition of these sides (as new_compile_action's twin);
// for a left side that is a name, its compile action is made when first needed.
Action* new_twin_action(CENode* node, Anyval* left_side, Anyval* right_side, bool optimise);

// The names a run binds a program's parameters by, in place of the parameters' own: a
// definition runs the program its shape shares (whose parameters are numbered) under its own
// names, found, reported and located as its own.
class ParameterNames {
 public:
  struct Buffer {
    char text[64];
  };
  // The name of the parameter (an identifier of the program's parameters), marks kept; a
  // joined name lives in the buffer when it fits, else in collected memory.
  virtual const char* name(ItsAllocator* gc, const sAnyval* parameter, Buffer& buffer) const = 0;
  // The parameter's location code.
  virtual int32_t location(const sAnyval* parameter) const = 0;

 protected:
  ~ParameterNames() = default;
};

// The engine's evaluation of a compiled program in an environment, as its evaluator
// component's Eval does it (null where Eval fails), its parameters bound by `names` (null:
// their own).
class ProgramEvaluator {
 public:
  virtual Anyval* evaluate_program(Anyval* lambda, Environment* environment,
                                   const ParameterNames* names) = 0;

 protected:
  ~ProgramEvaluator() = default;
};

class ProgramShape;

// The evaluation action: runs the compiled lambda through the evaluator component in the
// position's environment (the defaults' table environment value behind it; may be null). A
// result lambda marked as a top-level program continues as another evaluation action; an
// "interrupted" error value is thrown (the error value itself), so nothing is cached. The
// program of a shape (null: none) is its shared program in numbered form: it runs under the
// definition's names (through the shape's evaluator, else as a copy under those names) and
// gets the definition's location codes back in its result.
Action* new_eval_action(ItsAllocator* gc, Anyval* lambda, ITsxComponent* evaluator,
                        Anyval* defaults, const ProgramShape* shape = nullptr);

// A value's list and pair structure rebuilt with every other value v replaced by
// convert(gc, v).
Anyval* map_value_leaves(ItsAllocator* gc, Anyval* (*convert)(ItsAllocator*, Anyval*),
                         Anyval* value);

// What a compile action was built from.
struct CompileActionSource {
  ITsxComponent* compiler;
  ITsxComponent* evaluator;
  Environment* environment;
  Anyval* left_side;
  Anyval* right_side;
  bool optimise;
};
// The source of an action made by new_compile_action (a twin's right side made now); null for
// any other action.
const CompileActionSource* compile_action_source(Action* action);
