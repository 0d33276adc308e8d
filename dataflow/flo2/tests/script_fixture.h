// Compiles script text into a root module and runs it, collecting the printed texts.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flo2/execute.h"
#include "flo2/module.h"
#include "flo2/parser.h"
#include "flowvalues/value.h"

namespace flo2_test {

struct Script {
  CModule root;
  std::vector<std::string> texts;  // one entry per callback
  std::string compile_error;
  std::unique_ptr<CExecute> exec;
  int debug = 0;

  // Compiles the whole text; answers the last lineParse result (0 at a clean end).
  int compile(const std::string& text, const char* name = "script") {
    std::istringstream in(text);
    CParser parser(&in, name);
    int r;
    while ((r = parser.lineParse(&root, &debug)) == 1) {
    }
    compile_error = parser.getErrorString();
    return r;
  }

  static void collect(const char* text, void* user) {
    static_cast<Script*>(user)->texts.emplace_back(text);
  }

  // Runs from the start; true when the run ended without error within max_steps.
  bool run(long max_steps = 10000000) {
    exec = std::make_unique<CExecute>(&root, &Script::collect, this);
    long steps = 0;
    while (exec->step() && ++steps < max_steps) {
    }
    return !exec->checkErrorState();
  }

  bool compile_and_run(const std::string& text) { return compile(text) == 0 && run(); }

  std::string error() { return exec ? exec->getErrorString() : std::string(); }

  std::string output() const {
    std::string all;
    for (const auto& t : texts) all += t;
    return all;
  }

  CValue* value(const char* name) const { return root.getDataValuefromSymbol(name); }

  double scalar(const char* name) const {
    const CValue* v = value(name);
    return v ? v->getReElement(0) : -12345.678;
  }

  std::vector<double> elements(const char* name) const {
    std::vector<double> out;
    if (const CValue* v = value(name))
      for (long i = 0; i < v->getLength(); ++i) out.push_back(v->getReElement(i));
    return out;
  }

  // Opcodes of the root module without line information and first mentions.
  std::vector<int> opcodes() const {
    std::vector<int> ops;
    for (int i = 0; i < root.numInstructions(); ++i) {
      int p0, p1, p2;
      const int op = root.getInstruction(i, p0, p1, p2);
      if (op != 61 && op != 25) ops.push_back(op);
    }
    return ops;
  }
};

}  // namespace flo2_test
