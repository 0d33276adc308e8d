#include "compiler/compile_state.h"

#include "compiler/scope_stack.h"

namespace {

int32_t wrapper_counter = 0;
int32_t matrix_counter = 0;
bool closure_compiling = false;
bool initialised = false;

}  // namespace

int32_t next_wrapper_number() { return ++wrapper_counter; }
int32_t next_matrix_number() { return ++matrix_counter; }

bool closure_compilation_in_progress() { return closure_compiling; }
void set_closure_compilation_in_progress(bool on) { closure_compiling = on; }

bool engine_initialised() { return initialised; }
void set_engine_initialised(bool on) { initialised = on; }

void reset_translator_state() {
  wrapper_counter = 0;
  matrix_counter = 0;
  closure_compiling = false;
  initialised = false;
  ScopeStack::install(nullptr);
  ScopeStack::process_stack().clear();
}
