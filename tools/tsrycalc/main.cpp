// tsrycalc: calculates a request script through the engine's front end, as a worksheet would.
// `tsrycalc --help` says how; the exit statuses are in src/options.h.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "calculator.h"
#include "name_lists.h"
#include "options.h"
#include "save_worksheet.h"
#include "platform/registry.h"
#include "script.h"
#include "script_names.h"
#include "typed_requests.h"

namespace {

int fail(const std::string& message, int status) {
  std::cout.flush();
  std::fprintf(stderr, "tsrycalc: %s\n", tsrycalc::printable(message).c_str());
  return status;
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

// The script's text is let go once read.
int calculate(const tsrycalc::CommandLine& command, std::string text) {
  tsrycalc::LinkSettings settings;
  settings.engine = tsrycalc::engine_version(command.options);
  tsrycalc::EngineLink link(settings);
  if (!command.list.empty()) {
    std::string listing;
    if (!tsrycalc::list_names(link, command.list, listing))
      return fail("--list takes forms, operators, units, names, functions or readme", tsrycalc::EXIT_SCRIPT);
    std::cout << listing;
    return tsrycalc::EXIT_CALCULATED;
  }
  tsrycalc::Script script;
  try {
    // A typed script's requests come from tsrysheet in the exact form.
    script = tsrycalc::read_script(link.allocator(), text,
                                   command.typed ? tsrycalc::ValueForm::exact : tsrycalc::ValueForm::text);
    std::string().swap(text);
  } catch (const tsrycalc::ScriptError& e) {
    std::fprintf(stderr, "%s\n", tsrycalc::printable(e.what()).c_str());
    return tsrycalc::EXIT_SCRIPT;
  }
  tsrycalc::Calculator calculator(link, command.options, std::cout);
  try {
    calculator.run(script);
  } catch (const tsrycalc::TimeUp& e) {
    calculator.clear();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", *command.options.timeout);
    return fail(std::string("stopped: the --timeout of ") + seconds + " s ran out " + e.what(),
                tsrycalc::EXIT_TIMEOUT);
  }
  calculator.clear();
  std::cout.flush();
  if (calculator.failures() > 0)
    return fail(std::to_string(calculator.failures()) + " call(s) of the engine answered a failure",
                tsrycalc::EXIT_ENGINE);
  return tsrycalc::EXIT_CALCULATED;
}

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  const tsrycalc::CommandLine command = tsrycalc::read_command_line(argc, argv);
  if (command.help) {
    std::cout << tsrycalc::help_text();
    return tsrycalc::EXIT_CALCULATED;
  }
  if (!command.problem.empty()) {
    fail(command.problem, tsrycalc::EXIT_SCRIPT);
    std::fprintf(stderr, "usage: tsrycalc [OPTION]... [FILE | -]   (tsrycalc --help says more)\n");
    return tsrycalc::EXIT_SCRIPT;
  }
  std::string text;
  if (command.typed && command.list.empty()) {
    std::string problem;
    bool timed_out = false;
    if (!tsrycalc::typed_script_requests(command.file, command.options, text, problem, timed_out))
      return fail(problem, timed_out ? tsrycalc::EXIT_TIMEOUT : tsrycalc::EXIT_SCRIPT);
  } else if (command.list.empty()) {
    if (command.file.empty() || command.file == "-") {
      if (!read_all(std::cin, text)) return fail("cannot read the standard input", tsrycalc::EXIT_SCRIPT);
    } else {
      std::ifstream in(command.file, std::ios::binary);
      if (!in || !read_all(in, text)) return fail("cannot read " + command.file, tsrycalc::EXIT_SCRIPT);
    }
  }
  int status = tsrycalc::EXIT_CALCULATED;
  try {
    status = calculate(command, std::move(text));
  } catch (const std::exception& e) {
    return fail(e.what(), tsrycalc::EXIT_ENGINE);
  }
  if (status != tsrycalc::EXIT_CALCULATED || command.save.empty()) return status;
  std::string problem;
  const int saved = tsrycalc::save_worksheet(command.file, command.save, command.options, problem, command.typed);
  if (saved < 0) return fail(problem, tsrycalc::EXIT_ENGINE);
  return saved;
}
