#include "save_worksheet.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "number_text.h"

extern char** environ;

namespace tsrycalc {

std::string sibling_program(const char* name) {
  std::string self(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) return name;
  self.resize(static_cast<size_t>(n));
  const size_t slash = self.rfind('/');
  return slash == std::string::npos ? name : self.substr(0, slash + 1) + name;
}

int save_worksheet(const std::string& script, const std::string& out, const CalcOptions& options,
                   std::string& problem, bool typed) {
  const std::string program = sibling_program("tsrysheet");
  std::vector<std::string> args{program, script, "--from-script", "--save", out};
  if (typed) args.emplace_back("--typed");
  if (options.engine) {
    args.emplace_back("--engine");
    args.push_back(std::to_string(*options.engine));
  }
  // The script's settings of the command line become the worksheet's.
  const auto setting = [&](const char* option, const std::optional<double>& value) {
    if (!value) return;
    args.emplace_back(option);
    args.push_back(number_text(*value));
  };
  setting("--tol", options.tol);
  setting("--ctol", options.ctol);
  setting("--origin", options.origin ? std::optional<double>(*options.origin) : std::nullopt);
  if (options.reduce_units) args.emplace_back("--reduce-units");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    problem = "cannot start " + program + ": " + std::strerror(spawned);
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      problem = std::string("lost ") + program + ": " + std::strerror(errno);
      return -1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  problem = program + " ended by signal " + std::to_string(WTERMSIG(status));
  return -1;
}

}  // namespace tsrycalc
