#include "closure/compile_entry.h"

#include "compiler/compile_state.h"

// Until the closure compiler's passes exist, the translated value is the program itself.
Anyval* compile_to_code(Anyval* value, IFunctionManager*, ItsAllocator*, int32_t, Compiler*) {
  if (closure_compilation_in_progress()) return value;
  set_closure_compilation_in_progress(true);
  Anyval* result = value;
  set_closure_compilation_in_progress(false);
  return result;
}
