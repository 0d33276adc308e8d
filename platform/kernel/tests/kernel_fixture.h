// One kernel for the whole test program (giac starts once), with the procedure library of
// the build loaded, and a helper that evaluates a statement and collects both texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/symbolic_kernel.h"

namespace tskernel::testing {

struct Reply {
  std::string output;
  std::string error;
};

// Started on first use; readlib(tessary) is its starting state.
int32_t shared_kernel();

// Evaluates `statement`; `interrupt` (may be null) is the interrupt callback.
Reply evaluate(int32_t kernel, const std::string& statement,
               TsKernelInterruptCallback interrupt = nullptr);
inline Reply evaluate(const std::string& statement) { return evaluate(shared_kernel(), statement); }
// Evaluates `statement` into the starting state of the kernel.
Reply prepare(int32_t kernel, const std::string& statement);

}  // namespace tskernel::testing
