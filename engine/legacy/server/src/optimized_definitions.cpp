// Definitions that ask to be optimised: (-OPT_DEFINE lhs (expression . region)) is compiled as
// (-DEFINE lhs (-UnitSwitch expression optimised)), the optimised form asked of the symbolic
// kernel through the engine pack; the region learns whether the optimised form is used.
#include <cstring>
#include <initializer_list>

#include "legacy/core_compute_eng.h"
#include "legacy/global_flags.h"
#include "legacy/interpreter.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"

namespace legacy {

namespace {

Anyval* named(ItsAllocator* gc, const char* name) { return value_of(aIdentifier::mk(gc, name)); }

Anyval* list_of(ItsAllocator* gc, std::initializer_list<Anyval*> items) {
  Cons* cells = nullptr;
  for (auto it = items.end(); it != items.begin();) cells = Cons::mk(gc, *--it, cells);
  return value_of(aList::mk(gc, cells, 0));
}

// True when the tree holds an identifier of that name.
bool holds_identifier(const sAnyval* v, const char* name, int depth = 0) {
  if (v == nullptr || depth > 10000) return false;
  if (is_kind(v, Id)) return std::strcmp(identifier_name(v), name) == 0;
  if (is_kind(v, APair))
    return holds_identifier(as<sPair>(v)->_first, name, depth + 1) || holds_identifier(as<sPair>(v)->_second, name, depth + 1);
  if (is_kind(v, ::List))
    for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
      if (holds_identifier(c->_hd, name, depth + 1)) return true;
  return false;
}

// True for an expression tree: lists of names, numbers and strings.
bool expression_tree(const sAnyval* v, int depth = 0) {
  if (v == nullptr || depth > 10000) return false;
  if (is_kind(v, Id) || is_kind(v, Num) || is_kind(v, Str) || is_kind(v, BigComplex)) return true;
  if (!is_kind(v, ::List)) return false;
  for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
    if (!expression_tree(c->_hd, depth + 1)) return false;
  return true;
}

}  // namespace

Anyval* CCoreComputeEng::run_through_compiler(sAnyval* context, Anyval* form) {
  sAnyval* inputs[2] = {context, form};
  sAnyval* compiled = nullptr;
  if (compiler_ == nullptr || FAILED(compiler_->Eval(nullptr, 2, inputs, &compiled)) || compiled == nullptr)
    return value_of(sError_Invalid);
  // The compiled form is the program itself: its value is the answer (applying that value
  // as a function failed whenever it was no function).
  return evaluate_run(run_settings(), static_cast<Anyval*>(compiled));
}

Anyval* CCoreComputeEng::optimized_source(GlobalList* entry) {
  const sAnyval* source = entry->_global->_source_value;
  const sCons* cells = is_kind(source, ::List) ? as<sList>(source)->_list : nullptr;
  if (cells == nullptr || !is_named(cells->_hd, "-OPT_DEFINE") || cells->_tl == nullptr || cells->_tl->_tl == nullptr ||
      cells->_tl->_tl->_tl != nullptr || !is_kind(cells->_tl->_tl->_hd, APair))
    return nullptr;
  ItsAllocator* gc = allocator_;
  Anyval* lhs = static_cast<Anyval*>(cells->_tl->_hd);
  const sPair* parts = as<sPair>(cells->_tl->_tl->_hd);
  Anyval* expression = static_cast<Anyval*>(parts->_first);
  Anyval* region = static_cast<Anyval*>(parts->_second);
  Anyval* literal = list_of(gc, {named(gc, "-COMPILE_LITERAL"), expression});
  Anyval* optimize = list_of(gc, {named(gc, "-Optimize"), named(gc, "-STATIC_ENV"), literal});
  auto chosen = [&](Anyval* target) {
    Anyval* later = list_of(gc, {named(gc, "-lambda"), value_of(aList::mk(gc, nullptr, 0)), optimize});
    return list_of(gc, {named(gc, "-IsOptimized"), named(gc, "-STATIC_ENV"), literal, later, target});
  };
  // The region is told whether the optimised form is used; the value is not.
  run_through_compiler(value_of(entry), list_of(gc, {named(gc, "Evaluate"),
                                                     list_of(gc, {named(gc, "Compile"), named(gc, "-STATIC_ENV"),
                                                                  chosen(region)})}));
  Anyval* optimized = run_through_compiler(value_of(list_.first), chosen(value_of(sComplexZero)));
  // Forms the engine cannot compute from, a kernel that gave no expression (an error, or a
  // value that is no expression tree) and one that left the optimisation undone (its request
  // comes back as it went) leave the expression.
  if (!expression_tree(optimized) || holds_identifier(optimized, "RootOf") || holds_identifier(optimized, "-range_sum") ||
      holds_identifier(optimized, "tsry_optimize"))
    optimized = expression;
  return list_of(gc, {named(gc, "-DEFINE"), lhs, list_of(gc, {named(gc, "-UnitSwitch"), expression, optimized})});
}

}  // namespace legacy
