// Runs the xfncall program and collects what it prints.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace xfncall_test {

struct ProgramRun {
  int status;
  std::string output;  // standard output and error
};

inline std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `environment`: assignments (NAME=value) for the program's environment.
inline ProgramRun run_program(const std::vector<std::string>& args,
                              const std::vector<std::string>& environment = {}) {
  std::string command;
  if (!environment.empty()) {
    command = "env";
    for (const std::string& assignment : environment) command += ' ' + quoted(assignment);
    command += ' ';
  }
  command += quoted(XFNCALL_PROGRAM);
  for (const std::string& arg : args) command += ' ' + quoted(arg);
  command += " 2>&1";
  ProgramRun result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[65536];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline ProgramRun run(std::initializer_list<std::string> args) { return run_program(args); }

}  // namespace xfncall_test
