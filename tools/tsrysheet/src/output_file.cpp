#include "tsrysheet/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tsrysheet {

OutputFile::OutputFile(const std::string& target) : target_(std::filesystem::absolute(target).string()) {
  const std::filesystem::path path(target_);
  std::string name = (path.parent_path() / ("." + path.filename().string() + ".partial-XXXXXX")).string();
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    problem_ = "cannot write into " + path.parent_path().string() + ": " + std::strerror(errno);
    return;
  }
  // The permissions a new file gets (mkstemp makes it private).
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  partial_ = name;
}

OutputFile::~OutputFile() {
  if (!partial_.empty() && !committed_) ::unlink(partial_.c_str());
}

bool OutputFile::commit() {
  if (!ok()) return false;
  if (std::rename(partial_.c_str(), target_.c_str()) != 0) {
    problem_ = std::string("cannot replace the file: ") + std::strerror(errno);
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace tsrysheet
