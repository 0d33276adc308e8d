#include "save_worksheet.h"

#include <unistd.h>

#include <vector>

#include "number_text.h"
#include "platform/run_program.h"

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
  const ts::ProgramRun run = ts::run_program(args, nullptr, nullptr);
  if (!run.problem.empty()) {
    problem = run.problem;
    return -1;
  }
  if (run.exited) return run.code;
  problem = program + " ended by signal " + std::to_string(run.signal);
  return -1;
}

}  // namespace tsrycalc
