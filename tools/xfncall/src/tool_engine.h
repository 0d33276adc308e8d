// The engine behind the tool: the real evaluator as the call-back that built-ins receive (so
// built-ins that take functions evaluate them), over the built-in functions of the function
// manager, with no unit system and exact equality off. Function arguments written as
// (-lambda (params) body) are compiled by the engine's compiler component.
#pragma once

#include <string>
#include <string_view>

#include "collector/garbage_collector.h"
#include "runtime/execute.h"
#include "values/function_manager.h"

namespace xfncall {

class ToolEngine {
 public:
  ToolEngine(IGarbageCollector* collector, ItsAllocator* gc, IFunctionManager* functions);
  ToolEngine(const ToolEngine&) = delete;
  ToolEngine& operator=(const ToolEngine&) = delete;

  IXfnToCore* callback() { return &evaluator_; }

  // True for a text that names a function to compile.
  static bool is_function_text(std::string_view text);
  // The function value of a (-lambda ...) text; throws std::runtime_error with the reason.
  Anyval* compile_function(std::string_view text);

 private:
  ItsAllocator* gc_;
  int32_t seed_ = 0;
  Execute evaluator_;
};

}  // namespace xfncall
