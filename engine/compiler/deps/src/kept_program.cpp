#include "kept_program.h"

#include <cstring>

#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace {

// Notes each name asked for and what `inner` answered, newest first.
class KeptNotingEnv final : public Environment {
 public:
  KeptNotingEnv(ItsAllocator* gc, Environment* inner) : gc_(gc), inner_(inner) {}
  Anyval* lookup(const char* name) override {
    Anyval* answer = inner_->lookup(name);
    // The built-ins' names are fixed: a name none of them has stays unknown to them.
    if (answer == nullptr) return answer;
    for (const Cons* n = noted; n != nullptr; n = n->tl())
      if (is_named(as<sPair>(n->hd())->_first, name)) return answer;  // noted once
    Anyval* id = value_of(aIdentifier::mk(gc_, name));
    noted = Cons::mk(gc_, value_of(aPair::mk(gc_, id, answer)), noted);
    return answer;
  }
  Cons* noted = nullptr;

 private:
  ItsAllocator* gc_;
  Environment* inner_;
};

// Operators whose calls answer the same for the same arguments and touch nothing else.
constexpr const char* KEPT_DETERMINISTIC_OPERATORS[] = {
    "-plus",  "-sub",   "-mult", "-div",  "-NEG",        "-lthan",  "-gthan",
    "-LTEQ",  "-GTEQ",  "-EQUALS", "-NOTEQUALS", "-mkList", "-mkListOfUV", "-mkListAllowAllUnits",
    "sin",    "cos",    "tan",   "exp",   "ln",          "-sqrt"};

// The same built-in (function values are made afresh by each look-up), or the same value.
bool kept_same_answer(const sAnyval* a, const sAnyval* b) {
  if (a == b) return true;
  if (!is_kind(a, Fun) || !is_kind(b, Fun)) return false;
  const auto* f = as<aFunction>(a);
  const auto* g = as<aFunction>(b);
  return f->_arity == g->_arity && f->builtins == g->builtins &&
         f->data.fun_info == g->data.fun_info && f->data._hidden_args == g->data._hidden_args &&
         f->data._flags == g->data._flags && f->data.english_name == g->data.english_name &&
         f->data._ignore_vectorize == g->data._ignore_vectorize &&
         f->data.Execute == g->data.Execute && f->data._Unit == g->data._Unit;
}

bool kept_same_identifier_text(const sAnyval* a, const sAnyval* b) {
  const char* x = identifier_name(a);
  const char* y = identifier_name(b);
  return x != nullptr && y != nullptr && std::strcmp(x, y) == 0;
}

bool kept_same_names(const Cons* a, const Cons* b) {
  if (a == b) return true;
  for (; a != nullptr && b != nullptr; a = a->tl(), b = b->tl()) {
    const auto* p = as<sPair>(a->hd());
    const auto* q = as<sPair>(b->hd());
    if (!kept_same_identifier_text(p->_first, q->_first) ||
        !kept_same_identifier_text(p->_second, q->_second))
      return false;
  }
  return a == nullptr && b == nullptr;
}

bool kept_same_values(GlobalValues a, const Cons* b) {
  int32_t k = 0;
  for (; k < a.count && b != nullptr; ++k, b = b->tl())
    if (!kept_same_answer(a.values[k], b->hd())) return false;
  return k == a.count && b == nullptr;
}

}  // namespace

bool kept_deterministic(const sAnyval* v) {
  if (!is_kind(v, Fun)) return true;
  const sString* name = as<aFunction>(v)->data.english_name;
  if (name == nullptr) return false;
  for (const char* op : KEPT_DETERMINISTIC_OPERATORS)
    if (std::strcmp(name->data.val, op) == 0) return true;
  return false;
}

void KeptProgram::adopt(Anyval* program, const KeptProgram& other) {
  recorder_ = nullptr;
  program_ = other.program_ != nullptr ? program : nullptr;
  globals_ = other.globals_;
  values_ = other.values_;
  looked_up_ = other.looked_up_;
}

Environment* KeptProgram::recording(ItsAllocator* gc, Environment* functions) {
  auto* noting = new_environment<KeptNotingEnv>(gc, gc, functions);
  recorder_ = noting;
  return noting;
}

void KeptProgram::keep(ItsAllocator* gc, Anyval* program, const Cons* globals,
                       GlobalValues values) {
  program_ = nullptr;
  auto* noting = static_cast<KeptNotingEnv*>(recorder_);
  recorder_ = nullptr;
  if (noting == nullptr || program == nullptr) return;
  for (int32_t k = 0; k < values.count; ++k)
    if (!kept_deterministic(values.values[k])) return;
  for (const Cons* n = noting->noted; n != nullptr; n = n->tl())
    if (!kept_deterministic(as<sPair>(n->hd())->_second)) return;
  Cons* kept = nullptr;
  for (int32_t k = values.count - 1; k >= 0; --k) kept = Cons::mk(gc, values.values[k], kept);
  program_ = program;
  globals_ = globals;
  values_ = kept;
  looked_up_ = noting->noted;
}

bool KeptProgram::same_globals(const Cons* globals, GlobalValues values) const {
  return kept_same_names(globals, globals_) && kept_same_values(values, values_);
}

bool KeptProgram::same_answers(Environment* functions) const {
  for (const Cons* n = looked_up_; n != nullptr; n = n->tl()) {
    const auto* noted = as<sPair>(n->hd());
    if (!kept_same_answer(functions->lookup(identifier_name(noted->_first)), noted->_second))
      return false;
  }
  return true;
}
