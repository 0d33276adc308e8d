// Every giac command called with file names: none that the command filter lets through may
// try to open, create or remove a file, start a program or open a socket. A giac release
// that adds such a command fails here until the filter refuses it by name.
#include <giac/config.h>
#include <giac/giac.h>
#include <giac/input_lexer.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "giac_commands.h"
#include "giac_evaluator.h"
#include "kernel_sandbox.h"

namespace tskernel::testing {
namespace {

std::vector<std::string> giac_command_names() {
  std::set<std::string> names;
  for (auto* p = giac::builtin_lexer_functions_begin(); p != giac::builtin_lexer_functions_end(); ++p)
    if (p->first != nullptr) names.insert(p->first);
  return {names.begin(), names.end()};
}

bool is_plain_name(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_';
  });
}

// Evaluates statements[from...] one after the other in a forked process with a statement's
// filter, until they are done or the process ends (a crash, its CPU limit, 10 s without
// progress). Adds the index of every statement that made refused attempts to `found`; answers
// the index to go on from (past a statement that ended the process).
size_t sweep_from(GiacEvaluator& evaluator, const std::vector<std::string>& statements, size_t from,
                  std::vector<size_t>& found) {
  int fds[2];
  if (pipe(fds) != 0) return statements.size();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const rlimit cpu{1, 2};
    setrlimit(RLIMIT_CPU, &cpu);
    std::string reason;
    if (!install_statement_sandbox(fds[1], reason)) _exit(1);
    for (size_t i = from; i < statements.size(); ++i) {
      const long before = refused_outside_attempts();
      evaluator.evaluate(statements[i]);
      const std::string record = std::to_string(i) + " " +
                                 std::to_string(refused_outside_attempts() - before) + "\n";
      if (write(fds[1], record.data(), record.size()) < 0) _exit(1);
    }
    _exit(0);
  }
  close(fds[1]);
  size_t next = from;
  std::string pending;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 10000) == 0) {
      kill(pid, SIGKILL);
      continue;
    }
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      const size_t index = std::stoul(line);
      if (std::stol(line.substr(line.find(' ') + 1)) > 0) found.push_back(index);
      next = index + 1;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return finished ? statements.size() : next + 1;  // past the statement that ended it
}

TEST(KernelCommandSweep, NoCommandLetThroughTriesFilesProgramsOrSockets) {
  const std::vector<std::string> names = giac_command_names();
  ASSERT_GT(names.size(), 1000u);
  GiacEvaluator evaluator({});  // installs the command filter
  const auto& refused = refused_command_names();
  // Each command with a file name alone and with two (the shapes that found every such command
  // of giac 1.9).
  const std::string file = "\"/tmp/tskernel-sweep-no-such-folder/f.txt\"";
  std::vector<std::string> statements;
  for (const std::string& name : names)
    if (is_plain_name(name) && !std::binary_search(refused.begin(), refused.end(), name))
      for (const std::string& arguments : {"(" + file + ");", "(" + file + "," + file + ");"})
        statements.push_back(name + arguments);

  std::vector<size_t> found;
  for (size_t from = 0; from < statements.size();)
    from = sweep_from(evaluator, statements, from, found);
  std::string list;
  for (size_t i : found) list += "  " + statements[i] + "\n";
  EXPECT_TRUE(found.empty()) << "commands that tried files, programs or sockets:\n" << list;
}

}  // namespace
}  // namespace tskernel::testing
