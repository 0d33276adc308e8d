#include "closure/compile_entry.h"

#include <new>

#include "closure/closure_state.h"
#include "closure/dump.h"
#include "closure/emit.h"
#include "closure/form_compiler.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/passes.h"
#include "compiler/compile_arena.h"
#include "compiler/compile_state.h"
#include "compiler/compiler.h"
#include "compiler/interning.h"
#include "valuehelpers/debug_output.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

bool pass_through = false;

void trace(const char* stage, asn* node) {
  if (debug_switch() == 0) return;
  debug_output() << "closure compiler, " << stage << ":\n" << closure_text(node) << "\n";
}

Anyval* pipeline(Anyval* value, ItsAllocator* gc) {
  asn* node = compile_top(value);
  if (node == nullptr) return nullptr;
  trace("closure nodes", node);
  node = to_continuation_form(node);
  trace("continuation form", node);
  node = optimize_closure(node);
  trace("simplified", node);
  return emit_root(gc, node);
}

// Every failure becomes an error value; nothing allocates between a catch and the copy of the
// value it carries.
Anyval* guarded_pipeline(Anyval* value, ItsAllocator* gc) {
  try {
    return pipeline(value, gc);
  } catch (const char* text) {
    return value_of(mkError(gc, text, 0, 0));
  } catch (asn* node) {
    asn_anyval* literal = node != nullptr ? node->as_anyval() : nullptr;
    return literal != nullptr ? literal->value : nullptr;
  } catch (Anyval* thrown) {
    return thrown;
  } catch (aError* thrown) {
    return value_of(thrown);
  } catch (const CompileError& e) {
    aError* error = e.error();
    return value_of(error);
  } catch (const std::bad_alloc&) {
    return value_of(sError_OutOfMemory);
  } catch (...) {
  }
  try {
    return value_of(mkError(gc, keys::UNKNOWN_ERROR, 0, 0));
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

Anyval* compile_to_code(Anyval* value, IFunctionManager* manager, ItsAllocator* gc,
                        int32_t translator_argument, Compiler* compiler) {
  if (closure_compilation_in_progress() || pass_through) return value;
  set_closure_compilation_in_progress(true);
  closure_state& st = cstate();
  IFunctionManager* saved_manager = st.manager;
  const int32_t saved_argument = st.translator_argument;
  st.manager = manager;
  st.allocator = gc;
  st.translator_argument = translator_argument;
  st.compiler = compiler;
  Anyval* result = nullptr;
  {
    ArenaScope arena;
    reset_variable_state();
    reset_fresh_names();
    result = guarded_pipeline(value, gc);
  }
  try {
    if (result == nullptr) result = value_of(mkError(gc, keys::COULD_NOT_COMPILE_CAPITAL, 0, 0));
    if (is_kind(value, Lam) && !is_kind(result, Lam)) {
      const auto* input = as<sLambda>(value);
      const int size = list_length(input->_bvs);
      const int level = 0;
      const unsigned flags = 0;
      result = value_of(aLambda::mk(gc, static_cast<Cons*>(input->_bvs), result, value, nullptr,
                                    size, level, flags, nullptr));
    }
  } catch (...) {
  }
  st.manager = saved_manager;
  st.translator_argument = saved_argument;
  set_closure_compilation_in_progress(false);
  return result;
}

void set_compile_entry_pass_through(bool on) { pass_through = on; }

void reset_closure_compiler() {
  reset_closure_state();
  reset_variable_state();
  reset_operator_bindings();
  pass_through = false;
}
