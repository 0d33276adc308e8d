#include "tool_engine.h"

#include <stdexcept>

#include "compiler/environments.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "valueops/parse_anyval.h"

namespace xfncall {

namespace {

const int32_t NO_UNIT_SYSTEM = 0;

Environment* builtins(ItsAllocator* gc, IFunctionManager* functions) {
  static int32_t system = NO_UNIT_SYSTEM;
  return new_built_in_env(gc, functions, nullptr, &system);
}

std::string error_key(const sAnyval* v) {
  return is_kind(v, Err) && as<sError>(v)->description != nullptr
             ? as<sError>(v)->description->data.val
             : "not a function";
}

}  // namespace

ToolEngine::ToolEngine(IGarbageCollector* collector, ItsAllocator* gc, IFunctionManager* functions)
    : gc_(gc),
      evaluator_(collector, gc, nullptr, nullptr, nullptr, &seed_, 0, NO_UNIT_SYSTEM,
                 builtins(gc, functions), nullptr) {}

bool ToolEngine::is_function_text(std::string_view text) {
  return text.substr(0, 8) == "(-lambda";
}

Anyval* ToolEngine::compile_function(std::string_view text) {
  const std::string source_text(text);
  Anyval* source = parseAnyval(gc_, source_text.c_str());
  if (source == nullptr) throw std::runtime_error("unreadable function text");
  sAnyval* program = nullptr;
  if (evaluator_.Compile(nullptr, source, &program) != S_OK || !is_kind(program, Lam))
    throw std::runtime_error("cannot compile the function: " + error_key(program));
  // The compiled program's parameters are its free names, bound to the built-ins.
  sAnyval* function = nullptr;
  evaluator_.EvalLambdaInEnv(as<sLambda>(program), nullptr, &function);
  if (!is_kind(function, Lam) && !is_kind(function, Fun))
    throw std::runtime_error("cannot compile the function: " + error_key(function));
  return static_cast<Anyval*>(function);
}

}  // namespace xfncall
