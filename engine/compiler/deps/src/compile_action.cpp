// The compile action as far as request nodes need it: it records what it was built from and
// defines its left side's name. The analysis, rewriting and compilation of definitions join it
// with the dependency manager.
#include "compiler/action.h"

#include "valuehelpers/engine_values.h"

namespace {

class CompileAction final : public Action {
 public:
  CompileAction(ItsAllocator* gc, ITsxComponent* compiler, ITsxComponent* evaluator,
                Environment* environment, Anyval* left_side, Anyval* right_side, bool optimise)
      : gc_(gc), source_{compiler, evaluator, environment, left_side, right_side, optimise} {}

  void execute(Result* out, Environment*) override {
    out->completed = 1;
    out->value = source_.right_side;
  }
  Cons* defined_names() override {
    const sAnyval* lhs = source_.left_side;
    if (lhs == nullptr || is_pseudo_pointer(lhs) || lhs->type != Id) return nullptr;
    return Cons::mk(gc_, source_.left_side, nullptr);
  }
  const CompileActionSource& source() const { return source_; }

 private:
  ItsAllocator* gc_;
  CompileActionSource source_;
};

}  // namespace

Action* new_compile_action(ItsAllocator* gc, ITsxComponent* compiler, ITsxComponent* evaluator,
                           Environment* environment, Anyval* left_side, Anyval* right_side,
                           bool optimise) {
  return new (gc_alloc_checked(sizeof(CompileAction), gc))
      CompileAction(gc, compiler, evaluator, environment, left_side, right_side, optimise);
}

const CompileActionSource* compile_action_source(const Action* action) {
  const auto* compile = dynamic_cast<const CompileAction*>(action);
  return compile != nullptr ? &compile->source() : nullptr;
}
