// Evaluation runs: one at a time, on the value stack, with the floating-point guard.
#include <new>

#include "cengxfn/data_files.h"
#include "cengxfn/symbolic.h"
#include "evaluator.h"
#include "platform/fp_guard.h"
#include "valuehelpers/value_kinds.h"
#include "value_stack.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

bool running = false;

// Marks the run in progress and restores the value stack on every way out.
// The floating-point guard keeps traps masked during the run and gives the caller back its
// whole floating-point environment on every way out.
class RunScope {
 public:
  RunScope() : depth_(ValueStack::depth()) { running = true; }
  ~RunScope() {
    ValueStack::cut(depth_);
    running = false;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  size_t depth_;
  ts::FpGuard guard_;
};

}  // namespace

bool run_in_progress() { return running; }

Anyval* evaluate_run(const RunSettings& settings, Anyval* compiled) {
  if (running) return value_of(mkError(settings.gc, keys::UNKNOWN_ERROR, 0, 0));
  Anyval* result = nullptr;
  // "until" of an earlier run stops nothing in this one, and READ starts every data file
  // afresh: no end of file or open stream is left from an earlier run.
  set_the_stupid_until_global(0);
  reset_read_globals();
  try {
    RunScope scope;
    Evaluator evaluator(settings);
    result = evaluator.eval(compiled, nullptr);
  } catch (const std::bad_alloc&) {
    result = value_of(mkError(settings.gc, keys::OUT_OF_MEMORY, 0, 0));
  } catch (...) {
    result = value_of(mkError(settings.gc, keys::UNKNOWN_ERROR, 0, 0));
  }
  if (result == nullptr || is_named(result, "-not_available"))
    result = value_of(mkError(settings.gc, "invalid", 0, 0));
  return result;
}

void reset_run_state() {
  ValueStack::cut(0);
  running = false;
}

}  // namespace legacy
