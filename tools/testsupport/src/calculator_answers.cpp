#include "testsupport/calculator_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ts::testing {

std::map<int, std::string> calculator_answers(const std::string& program, const std::vector<std::string>& requests) {
  std::string file = ::testing::TempDir() + "calculator_script_XXXXXX";
  const int fd = mkstemp(file.data());
  if (fd < 0) return {};
  close(fd);
  {
    std::ofstream out(file);
    for (const std::string& r : requests) out << r << '\n';
  }
  std::map<int, std::string> answers;
  FILE* pipe = popen(("'" + program + "' '" + file + "' 2>/dev/null").c_str(), "r");
  if (pipe != nullptr) {
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string s(line);
      if (!s.empty() && s.back() == '\n') s.pop_back();
      const size_t colon = s.find(": ");
      if (colon != std::string::npos) answers[std::atoi(s.substr(0, colon).c_str())] = s.substr(colon + 2);
    }
    pclose(pipe);
  }
  std::remove(file.c_str());
  return answers;
}

}  // namespace ts::testing
