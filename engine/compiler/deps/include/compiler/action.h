// Deferred computations registered with the dependency manager (collected objects, never
// deleted), and the compile action that request nodes build for their definitions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // The texts of the names of those lists (the identifiers among them, copied); an action may
  // answer them without making the lists.
  virtual void defined_name_texts(std::vector<std::string>& out);
  virtual void used_name_texts(std::vector<std::string>& out);

 protected:
  ~Action() = default;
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

class ProgramShape;

// The evaluation action: runs the compiled lambda through the evaluator component in the
// position's environment (the defaults' table environment value behind it; may be null). A
// result lambda marked as a top-level program continues as another evaluation action; an
// "interrupted" error value is thrown (the error value itself), so nothing is cached. The
// program of a shape (null: none) gets the definition's location codes back in its result.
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
