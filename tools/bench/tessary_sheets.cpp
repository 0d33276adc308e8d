#include "tessary_sheets.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tsbench {

namespace fs = std::filesystem;

std::string equations_script(int regions) {
  std::string script;
  for (int i = 0; i < regions; ++i) {
    const std::string k = std::to_string(i / 2);
    if (i % 20 == 19)
      script += "(-EVAL (-mult a" + k + " (-mkMatrix 2 2 1 2 3 4)))\n";
    else if (i % 2 == 0)
      script += "(-DEFINE a" + k + " (-mult " + std::to_string(i + 1) + ".5 m))\n";
    else
      script += "(-EVAL (-div (-mult a" + k + " a" + k + ") (-mult 2 s)))\n";
  }
  return script;
}

std::string chain_script(int regions) {
  std::string script = "(-DEFINE w0 (-mult 1 m))\n";
  for (int i = 1; i < regions; ++i) {
    const std::string w = "w" + std::to_string(i / 2);
    if (i % 2 == 1)
      script += "(-EVAL (-mult " + w + " 2))\n";
    else
      script += "(-DEFINE " + w + " (-plus w" + std::to_string(i / 2 - 1) + " (-mult 3 cm)))\n";
  }
  return script;
}

fs::path sheet_folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tessary_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return fs::path();
    static const fs::path made = pattern;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(made, ignored);
    });
    return made;
  }();
  return folder;
}

fs::path sheet_from_script(const std::string& name, const std::string& script, std::string& problem) {
  const fs::path folder = sheet_folder();
  if (folder.empty()) {
    problem = "no temporary folder";
    return {};
  }
  const fs::path request = folder / (name + ".req");
  const fs::path sheet = folder / (name + ".tsd");
  std::ofstream(request) << script;
  const fs::path tsrycalc = fs::read_symlink("/proc/self/exe").parent_path() / "tsrycalc";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only the worksheet is wanted: the calculated lines go nowhere.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(127);
    ::execl(tsrycalc.c_str(), "tsrycalc", "--save", sheet.c_str(), request.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      !fs::exists(sheet)) {
    problem = tsrycalc.string() + " --save " + sheet.string() + " failed";
    return {};
  }
  return sheet;
}

}  // namespace tsbench
