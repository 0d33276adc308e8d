// tsrycalc: calculates a request script through the engine's front end, as a worksheet would.
//
//   tsrycalc [--tol X] [--ctol X] [--origin N] [--trace] [FILE | -]
//
// The script (see src/script.h) comes from FILE or standard input. Exit status: 0 when the
// script was calculated (errors of requests are printed values), 2 for a line that cannot be
// read ("line L: MESSAGE" on standard error), a usage problem or an engine that cannot start.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "calculator.h"
#include "options.h"
#include "platform/registry.h"
#include "script.h"
#include "value_printer.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "tsrycalc: %s\n", xfncall::escape_controls(message).c_str());
  return 2;
}

// The whole stream; false when it cannot be read (a folder, a read error).
bool read_all(std::istream& in, std::string& text) {
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return false;
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  const tsrycalc::CommandLine command = tsrycalc::read_command_line(argc, argv);
  if (!command.problem.empty()) {
    fail(command.problem);
    std::fprintf(stderr, "usage: tsrycalc [--tol X] [--ctol X] [--origin N] [--trace] [FILE | -]\n");
    return 2;
  }
  std::string text;
  if (command.file.empty() || command.file == "-") {
    if (!read_all(std::cin, text)) return fail("cannot read the standard input");
  } else {
    std::ifstream in(command.file, std::ios::binary);
    if (!in || !read_all(in, text)) return fail("cannot read " + command.file);
  }
  try {
    tsrycalc::EngineLink link;
    tsrycalc::Script script;
    try {
      script = tsrycalc::read_script(link.allocator(), text);
    } catch (const tsrycalc::ScriptError& e) {
      std::fprintf(stderr, "%s\n", xfncall::escape_controls(e.what()).c_str());
      return 2;
    }
    tsrycalc::Calculator calculator(link, command.options, std::cout);
    calculator.run(script);
    calculator.clear();
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  std::cout.flush();
  return 0;
}
