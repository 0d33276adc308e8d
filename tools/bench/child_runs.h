// Whole-process runs of the benchmarks that compare with a peer: a child run through
// child_usage (the program beside the benchmark) for its CPU seconds and peak resident set,
// its output lines, this process's CPU time and medians.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine_note.h"

extern char** environ;

namespace bench {

// CPU seconds of this process so far.
inline double process_cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The median; -1 for none.
inline double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct ChildRun {
  double cpu = -1;  // user + system seconds; below 0 when the run failed
  double rss_mb = 0;
  long faults = 0;  // minor page faults
  std::vector<std::string> lines;  // what it printed
};

// One run of argv through child_usage, its output in `out` and read back.
inline ChildRun run_child(const std::vector<std::string>& argv, const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  static const std::string launcher = (fs::read_symlink("/proc/self/exe").parent_path() / "child_usage").string();
  const fs::path usage_file = out.string() + ".usage";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> full = {launcher, usage_file.string()};
  full.insert(full.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (const std::string& a : full) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ChildRun run;
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  double kilobytes = 0;
  std::ifstream(usage_file) >> run.cpu >> kilobytes >> run.faults;
  run.rss_mb = kilobytes / 1024;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

// The text after `prefix` on the first line that begins with it; empty when none does.
inline std::string field(const ChildRun& run, const std::string& prefix) {
  for (const std::string& line : run.lines)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return {};
}

}  // namespace bench
