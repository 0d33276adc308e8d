// Function application: applications of the tree-walking evaluator, calls by the kind of the
// function, pack calls, lambda calls in frames on the value stack, and the conditions that
// carry errors, break and continue.
#include <cassert>
#include <cmath>
#include <cstring>

#include "compiler/environments.h"
#include "call_frame.h"
#include "interpreter_run.h"
#include "machine_stack.h"
#include "plain_program.h"
#include "runtime/execute.h"
#include "core/number_rules.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/pack_protocol.h"

namespace {

constexpr uint32_t LAMBDA_EXTRA_ARGUMENTS = 0x20;

Anyval* count_error(ItsAllocator* gc, int32_t given, int32_t wanted) {
  return value_of(aError::mk(gc,
                             given < wanted ? keys::TOO_FEW_ARGUMENTS : keys::TOO_MANY_ARGUMENTS, 0,
                             0, nullptr, nullptr));
}

}  // namespace

void Execute::evaluate_application() {
  const auto* application = as<sApply>(top());
  Word* const slot = &top();
  const int32_t n = list_length(application->_a);
  make_room(static_cast<size_t>(n) + 1);
  // The function deepest, then the arguments with the first on top.
  Word* base = sp_ - n;
  base[n] = static_cast<Anyval*>(application->_f);
  int32_t k = 0;
  for (const sCons* c = application->_a; c != nullptr; c = c->_tl)
    base[k++] = static_cast<Anyval*>(c->_hd);
  Word* const saved = sp_;
  sp_ = base - 1;
  base[n] = evaluate(base[n]);
  for (k = 0; k < n; ++k) base[k] = evaluate(base[k]);
  context_->location = application->_error;
  Anyval* result = apply_by_flag(base[n], base, n);
  sp_ = saved;
  *slot = result;
}

Anyval* Execute::apply(Anyval* f, Word* args, int32_t n) {
  if (f == nullptr || is_pseudo_pointer(f)) raise_error(keys::ILLEGAL_FUNCTION_VALUE, 0, 0);
  switch (f->type) {
    case Id:
    case SymExpr: return symbolic_apply_function(f, args, n);
    case Fun: return call_builtin(f, args, n);
    case Lam: return call_lambda(as<sLambda>(f), args, n);
    case Component: return apply_component(f, args, n);
    case Unit: return f;
    default: raise_error(keys::ILLEGAL_FUNCTION_VALUE, 0, 0);
  }
}

Anyval* Execute::apply_by_flag(Anyval* f, Word* args, int32_t n) {
  return vectorise ? apply_vectorised(f, args, n) : apply(f, args, n);
}

Anyval* Execute::call_builtin(Anyval* f, Word* args, int32_t n) {
  const sXfnFuncInfo& record = as<sFunction>(f)->data;
  Anyval* result = nullptr;
  try {
    result = xfn_invoke(record, &ctx_, n, args);
  } catch (const char* key) {
    result = value_of(mkError(&ctx_, key, 0));
  } catch (aError* error) {
    result = value_of(error);
  } catch (Anyval* thrown) {
    if (!is_kind(thrown, Err)) throw LoopExit{thrown};
    result = thrown;
  }
  if (result == nullptr) {
    const int wanted = xfn_arity(record);
    result = wanted != n && !xfn_is_variable_arity(record)
                 ? count_error(gc_, n, wanted)
                 : value_of(aError::mk(gc_, keys::UNKNOWN_ERROR, 0, 0, nullptr, nullptr));
  }
  if (result->type == Err) raise_error_value(result);
  return result;
}

Anyval* Execute::call_lambda(sLambda* lambda, Word* args, int32_t n, PendingRun pending) {
  ExecuteState saved(*this);
  if (args != sp_ + 1) {
    make_room(static_cast<size_t>(n));
    sp_ -= n;
    std::memmove(sp_ + 1, args, static_cast<size_t>(n) * sizeof(Word));
    args = sp_ + 1;
  }
  const int32_t arity = lambda->_arity;
  if (n != arity && !((lambda->_flags & LAMBDA_EXTRA_ARGUMENTS) != 0 && n > arity))
    return count_error(gc_, n, arity);
  CallDepth depth{++thread_state_->call_depth};
  if (depth.calls > MAX_CALL_DEPTH)
    return value_of(aError::mk(gc_, keys::STACK_OVERFLOW, context_->location, 0, nullptr, nullptr));
  try {
    const int32_t locals = lambda->_size > arity ? lambda->_size - arity : 0;
    if (machine_stack_low()) throw keys::STACK_OVERFLOW;
    make_room(1 + static_cast<size_t>(locals) + CALL_RECORD_WORDS);
    auto* const program =
        is_kind(lambda->_body, tAnyvalVec) ? as<sAnyvalVec>(lambda->_body) : nullptr;
    // Over plain-number arguments the body runs without their unit steps.
    bool plain = pending.plain_arguments;
    for (int32_t k = 0; k < n && !plain; ++k) {
      if (!is_kind(args[k], Num)) break;
      plain = k == n - 1;
    }
    const PlainProgramRecord* record =
        program != nullptr && (locals > 0 || (n > 0 && plain))
            ? plain_program_record(gc_, program, locals, n)
            : nullptr;
    open_frame(lambda, n, locals, record);
    if (program == nullptr) return evaluate(static_cast<Anyval*>(lambda->_body));
    push(value_of(program));
    if (n > 0 && plain)
      return Interpreter::run_call(*this, plain_argument_program(record, program, locals, n),
                                   plain_argument_steps(record, locals, n), pending);
    return Interpreter::run_call(*this, program, nullptr, pending);
  } catch (const ErrorCondition& c) {
    return c.value;
  } catch (const char* key) {
    return value_of(aError::mk(gc_, key, context_->location, 0, nullptr, nullptr));
  }
}

void Execute::raise_error(const char* key, int32_t location, int32_t argument) {
  Anyval* error = make_error_at(key, location, argument);
  words_[0] = error;
  throw ErrorCondition{{CONDITION_ERROR, error}};
}

void Execute::raise_error_value(Anyval* error) {
  Anyval* adopted = attach_error_location(error, static_cast<int32_t>(context_->location));
  throw ErrorCondition{{CONDITION_ERROR, adopted}};
}

void Execute::raise_break() { throw ExitCondition{{CONDITION_BREAK, current_value()}}; }

void Execute::raise_continue() { throw ExitCondition{{CONDITION_CONTINUE, current_value()}}; }

int32_t Execute::apply_callable(Anyval* f, Word* args, int32_t n, Anyval** out) {
  if (is_kind(f, Lam))
    *out = call_lambda(as<sLambda>(f), args, n);
  else if (is_kind(f, Fun))
    *out = call_builtin(f, args, n);
  else
    *out = value_of(aError::mk(gc_, keys::MUST_BE_FUNCTION, 0, 0, nullptr, nullptr));
  return interrupted;
}

int32_t Execute::copying_apply(Anyval* f, Word* args, int32_t n, Anyval** out) {
  struct Restore {
    Execute& e;
    uint8_t units;
    intptr_t location;
    ~Restore() {
      e.units_suspended = units;
      e.call_record()->location = location;
    }
  } restore{*this, units_suspended, context_->location};
  units_suspended = 1;
  for (int32_t i = 0; i < n; ++i) {
    if (is_kind(args[i], Mat)) {
      auto* m = as<sMatrix>(args[i]);
      ++m->_copy_on_write_info;
      m->_flags |= MATRIX_SHARED;
    }
  }
  context_->location = 0;
  Anyval* result = nullptr;
  apply_callable(f, args, n, &result);
  *out = united_value_of(result);
  return interrupted;
}

Anyval* Execute::environment_argument(Anyval* selector) {
  Environment* environment = current_environment();
  if (selector != nullptr && !is_pseudo_pointer(selector)) {
    if (selector->type != Num) return selector;
    const scalar_val& z = as<sComplex>(selector)->data;
    if (std::fabs(z.ip) < 1e-10 && integer_of_number(z.rp, nullptr) == 1)
      environment = second_environment();
  }
  return make_env_value(gc_, environment);
}

Environment* Execute::behind_table(Environment* table, bool functions_only) {
  Environment* current = current_environment();
  if (table == nullptr || current == nullptr) return table;
  if (functions_only) current = new_filtering_env(gc_, current, &FilterFunctions::instance());
  return new_env_chain(gc_, current, table);
}
