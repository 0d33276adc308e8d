#include "tsrysheet/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sheetcore/worksheet_files.h"

namespace tsrysheet {
namespace {

std::string kind_problem(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "a pipe (FIFO), not a file";
  if (S_ISSOCK(st.st_mode)) return "a socket, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (st.st_size > kLargestWorksheetFile)
    return "too large (" + std::to_string(st.st_size) + " bytes; the largest is " +
           std::to_string(kLargestWorksheetFile) + ")";
  return {};
}

}  // namespace

bool check_input_file(const std::string& path, std::string& problem) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    problem = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  problem = kind_problem(st);
  return problem.empty();
}

bool read_input_file(const std::string& path, std::string& bytes, std::string& problem) {
  if (!check_input_file(path, problem)) return false;
  // O_NONBLOCK: a file swapped for a FIFO after the check still never blocks the open.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !(problem = kind_problem(opened)).empty()) {
    if (problem.empty()) problem = std::strerror(errno);
    close(fd);
    return false;
  }
  bytes.clear();
  bytes.reserve(static_cast<size_t>(opened.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("cannot read: ") + std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    // A file that grows while it is read stops at the limit.
    if (bytes.size() + static_cast<size_t>(n) > static_cast<size_t>(kLargestWorksheetFile)) {
      problem = "too large (more than " + std::to_string(kLargestWorksheetFile) + " bytes)";
      close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

}  // namespace tsrysheet
