#include "lwfc/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool is_runnable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string find_program_on_path(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return is_runnable_file(program) ? program : "";
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  const std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty() && folder[0] == '/' && is_runnable_file(folder + "/" + program)) return folder + "/" + program;
    start = end + 1;
  }
  return {};
}
