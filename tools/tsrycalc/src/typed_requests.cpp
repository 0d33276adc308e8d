#include "typed_requests.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <vector>

#include "platform/run_program.h"
#include "options.h"
#include "save_worksheet.h"

namespace tsrycalc {

bool is_typed_script_file(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".tsk";
}

bool typed_script_requests(const std::string& file, const CalcOptions& options, std::string& requests,
                           std::string& problem, bool& timed_out) {
  const std::string program = sibling_program("tsrysheet");
  std::vector<std::string> args{program, file, "--from-script", "--typed", "--requests"};
  if (options.engine) {
    args.emplace_back("--engine");
    args.push_back(std::to_string(*options.engine));
  }
  // Typing the lines calculates too: the time limit holds there as well.
  if (options.timeout) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.17g", *options.timeout);
    args.emplace_back("--timeout");
    args.emplace_back(seconds);
  }
  std::string err;
  const ts::ProgramRun run = ts::run_program(args, &requests, &err);
  timed_out = false;
  if (!run.problem.empty()) {
    problem = run.problem;
    return false;
  }
  if (run.succeeded()) return true;
  timed_out = run.exited && run.code == EXIT_TIMEOUT;
  while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
  // tsrysheet names the file itself ("FILE: line L: ..."): its message as it stands.
  problem = !err.empty()               ? err
            : run.exited               ? program + " failed with status " + std::to_string(run.code)
                                       : program + " ended by signal " + std::to_string(run.signal);
  return false;
}

}  // namespace tsrycalc
