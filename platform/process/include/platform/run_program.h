// Runs a program to its end and waits for it: its standard output and errors are captured
// where a string is given and stay on ours otherwise.
#pragma once

#include <string>
#include <vector>

namespace ts {

struct ProgramRun {
  // Empty when the program ran to its end; else why it could not be started or waited for.
  std::string problem;
  // How it ended: by exit with `code`, or by `signal`.
  bool exited = false;
  int code = 0;
  int signal = 0;

  bool succeeded() const { return problem.empty() && exited && code == 0; }
};

// argv[0] is found on PATH when it holds no "/".
ProgramRun run_program(const std::vector<std::string>& argv, std::string* output, std::string* errors);

}  // namespace ts
