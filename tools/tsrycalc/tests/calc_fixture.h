// Scripts calculated in process, as tsrycalc calculates them: a fresh engine for each script.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "calculator.h"
#include "engine_link.h"
#include "script.h"
#include "platform/class_table.h"
#include "values/function_manager.h"

namespace tsrycalc_test {

struct Calculation {
  std::string output;
  // "K" -> the text printed for request K (the last print wins; a matrix printed a row a line
  // keeps its line feeds).
  std::map<int, std::string> values;
};

// The text printed for request K, or "(not printed)".
inline std::string printed(const Calculation& run, int k) {
  return run.values.count(k) ? run.values.at(k) : "(not printed)";
}

inline Calculation calculate(const std::string& script, const tsrycalc::CalcOptions& options = {},
                     bool symbolic = false) {
  tsrycalc::LinkSettings settings;
  settings.symbolic = symbolic;
  settings.seconds = 60;  // a runaway calculation fails the test instead of hanging it
  settings.engine = options.engine.value_or(10);
  tsrycalc::EngineLink link(settings);
  std::ostringstream out;
  {
    tsrycalc::Calculator calculator(link, options, out);
    calculator.run(tsrycalc::read_script(link.allocator(), script));
    calculator.clear();
  }
  Calculation run{out.str(), {}};
  std::istringstream lines(run.output);
  int last = 0;  // the request whose value a line that starts with blanks continues
  for (std::string line; std::getline(lines, line);) {
    if (last != 0 && line.compare(0, 2, "  ") == 0) {
      run.values[last] += "\n" + line;
      continue;
    }
    last = 0;
    const size_t colon = line.find(": ");
    if (colon == std::string::npos || line.compare(0, 8, "changed ") == 0) continue;
    last = std::atoi(line.substr(0, colon).c_str());
    run.values[last] = line.substr(colon + 2);
  }
  return run;
}

// The script calculated with engine version `engine` and default options.
inline Calculation calculate_on(int engine, const std::string& script) {
  tsrycalc::CalcOptions options;
  options.engine = engine;
  return calculate(script, options);
}

// The number at the start of a printed value (NaN when there is none).
inline double number(const std::string& text) {
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? std::nan("") : x;
}

// True when a built-in of that name is registered (some cases wait for packs still to come).
inline bool has_builtin(const char* name) {
  void* made = nullptr;
  if (FAILED(ts::create_object(PROGID_FunctionManager, IFunctionManager::iid, &made))) return false;
  auto* manager = static_cast<IFunctionManager*>(made);
  int32_t count = 0;
  manager->LoadAllFunctions(&count);
  sXfnFuncInfo* record = nullptr;
  const bool found = manager->LookupN(name, &record) == S_OK && record != nullptr;
  manager->Release();
  return found;
}

}  // namespace tsrycalc_test
