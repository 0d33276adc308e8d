// Runs the tsrycalc program as a user does: arguments, standard input, output and status.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace tsrycalc_test {

struct ProgramRun {
  int status;
  std::string out;  // standard output and error, in order
};

inline std::string shell_quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program with the arguments; `input` goes to its standard input.
inline ProgramRun run(const std::vector<std::string>& args, const std::string& input = {},
               const std::string& environment = {}) {
  // A file of its own: test programs run side by side.
  std::string in_file = ::testing::TempDir() + "tsrycalc_input_XXXXXX";
  const int fd = mkstemp(in_file.data());
  if (fd < 0) return {-1, "no temporary file"};
  close(fd);
  std::ofstream(in_file, std::ios::binary) << input;
  std::string command = environment + " " + shell_quoted(TSRYCALC_PROGRAM);
  for (const std::string& a : args) command += ' ' + shell_quoted(a);
  command += " < " + shell_quoted(in_file) + " 2>&1";
  ProgramRun result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::remove(in_file.c_str());
  return result;
}

}  // namespace tsrycalc_test
