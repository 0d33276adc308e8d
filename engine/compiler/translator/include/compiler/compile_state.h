// Process-wide state of the translator: the name counters and the two engine flags. One
// compilation runs at a time, on the engine's thread; nothing here is locked.
#pragma once

#include <cstdint>

// Next numbers of the generated names "-templocal%d": parameters of function-value wrappers and
// temporaries of matrix assignments. Each counter gives 1, 2, 3 ... for the life of the process.
int32_t next_wrapper_number();
int32_t next_matrix_number();

// Set while the closure compiler's compile entry runs.
bool closure_compilation_in_progress();
void set_closure_compilation_in_progress(bool on);

// Set once by the engine object's initialisation.
bool engine_initialised();
void set_engine_initialised(bool on);

// Tests: counters to 0, flags off, the process's scope stack emptied and made current.
void reset_translator_state();
