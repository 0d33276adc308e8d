// Request scripts through the script reader and the whole request path: the front end, the
// engine core and the packs. Reading either refuses the script with a line number or gives
// steps; calculating them never crashes and takes every request out again. Calculations stop
// after 0.2 seconds a step ("interrupted"). No symbolic engine (the outside kernel). The low bit
// of the first byte chooses the engine: set, the engine of version 9; clear, the current one.
// The engine is created through the registry: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "calculator.h"
#include "engine_link.h"
#include "script.h"

namespace {

tsrycalc::EngineLink* start(int version) {
  try {
    tsrycalc::LinkSettings settings;
    settings.symbolic = false;
    settings.seconds = 0.2;
    settings.engine = version;
    return new tsrycalc::EngineLink(settings);  // kept for the whole run
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot start the engine (is TESSARY_HOME the build home?): %s\n",
                 e.what());
    std::abort();
  }
}

tsrycalc::EngineLink* current = nullptr;

tsrycalc::EngineLink& link() { return *current; }

tsrycalc::EngineLink& link(int version) {
  static tsrycalc::EngineLink* const legacy = start(9);
  static tsrycalc::EngineLink* const newest = start(10);
  current = version == 9 ? legacy : newest;
  return *current;
}

// The built-in variables back at the values every worksheet starts with.
void reset_variables(const tsrycalc::Script& script) {
  IBuiltInEx* b = link().builtins();
  b->put_TOL(0.001);
  b->put_CTOL(0.001);
  b->put_ORIGIN(0);
  b->put_PRNPRECISION(4);
  b->put_PRNCOLWIDTH(8);
  for (const tsrycalc::Step& step : script) {
    if (step.kind != tsrycalc::StepKind::Set) continue;
    const std::string& n = step.name;
    if (n != "TOL" && n != "CTOL" && n != "ORIGIN" && n != "PRNPRECISION" && n != "PRNCOLWIDTH")
      b->RemoveVariable(n.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tsrycalc::EngineLink& engine = link(size > 0 && (data[0] & 1) != 0 ? 9 : 10);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tsrycalc::Script script;
  try {
    script = tsrycalc::read_script(engine.allocator(), text);
  } catch (const tsrycalc::ScriptError& e) {
    if (e.line() < 1) {
      std::fprintf(stderr, "a refused script names no line: %s\n", e.what());
      std::abort();
    }
    return 0;
  }
  std::ostringstream out;
  {
    tsrycalc::Calculator calculator(engine, {}, out);
    calculator.run(script);
    calculator.clear();
  }
  reset_variables(script);
  return 0;
}
