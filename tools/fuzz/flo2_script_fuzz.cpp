// Script text: compiled line by line into a module and run for a bounded number of steps.
// Nothing may crash, leak past the sanitizers or hang; every parse answers one of its codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "flo2/execute.h"
#include "flo2/module.h"
#include "flo2/parser.h"
#include "flowvalues/value_codes.h"
#include "fuzz_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small values keep every run short: at most 256 elements a value, 5000 steps.
  static const bool setup = (fuzz::Home::get(), flowvalues::set_element_limit(256), true);
  (void)setup;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CModule root;
  CParser parser(&in, "fuzz");
  int debug = 0;
  for (int lines = 0; lines < 10000; ++lines) {
    const int r = parser.lineParse(&root, &debug);
    if (r != 1 && r != 0 && r != -1 && r != 2) std::abort();
    if (r != 1) break;
  }
  CExecute exec(&root, [](const char* text, void*) { (void)text; }, nullptr);
  for (int steps = 0; steps < 5000 && exec.step(); ++steps) {
  }
  if (exec.checkErrorState() && !exec.getErrorString()) std::abort();
  return 0;
}
