#include "platform/access_reach.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "file_decision.h"
#include "path_walk.h"

namespace ts::access {
namespace {

int default_flags(Kind kind) {
  switch (kind) {
    // A FIFO or a device is not waited for: what reads by name looks at the file first.
    case Kind::read_file: return O_RDONLY | O_NONBLOCK | O_NOCTTY;
    case Kind::list_folder: return O_RDONLY | O_DIRECTORY;
    default: return kByReplacement;
  }
}

std::string fd_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

Reached::~Reached() {
  if (fd >= 0) ::close(fd);
  if (folder >= 0) ::close(folder);
}

Reached::Reached(Reached&& other) noexcept
    : verdict(std::move(other.verdict)),
      error(other.error),
      real(std::move(other.real)),
      fd(std::exchange(other.fd, -1)),
      folder(std::exchange(other.folder, -1)),
      leaf(std::move(other.leaf)) {}

Reached& Reached::operator=(Reached&& other) noexcept {
  if (this == &other) return *this;
  if (fd >= 0) ::close(fd);
  if (folder >= 0) ::close(folder);
  verdict = std::move(other.verdict);
  error = other.error;
  real = std::move(other.real);
  fd = std::exchange(other.fd, -1);
  folder = std::exchange(other.folder, -1);
  leaf = std::move(other.leaf);
  return *this;
}

std::string Reached::path() const {
  if (fd >= 0) return fd_path(fd);
  if (folder >= 0) return leaf == "." ? fd_path(folder) : fd_path(folder) + "/" + leaf;
  return real;
}

int Reached::release() { return std::exchange(fd, -1); }

Reached reach(Kind kind, const std::string& posix_path, int flags, mode_t mode, Gate* gate) {
  if (flags == kDefault) flags = default_flags(kind);
  const bool opens = flags != kByReplacement;
  Walked walked = walk(posix_path, !opens || (flags & O_NOFOLLOW) == 0);
  Reached out;
  out.real = walked.real;
  out.verdict = decide_walked(kind, walked, gate);
  if (!out.verdict.allowed) return out;
  if (walked.error != 0) {
    out.error = walked.error;
    return out;
  }
  out.folder = walked.folder.release();
  out.leaf = walked.leaf;
  if (!opens) return out;
  if (!walked.exists && (flags & O_CREAT) == 0) {
    out.error = ENOENT;
    return out;
  }
  // A file opened in place may prove to be a hard link: it is not emptied before that is known.
  const bool truncates = (flags & O_TRUNC) != 0;
  out.fd = ::openat(out.folder, out.leaf.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_CLOEXEC, mode);
  if (out.fd < 0) {
    out.error = errno;
    return out;
  }
  struct stat st {};
  if (::fstat(out.fd, &st) != 0) {
    out.error = errno;
  } else if (gate != nullptr && S_ISREG(st.st_mode) && st.st_nlink > 1 && covered_by_folder(walked, *gate)) {
    out.verdict = decide_hard_link(kind, out.real, st, *gate);
  }
  if (out.ok() && truncates && S_ISREG(st.st_mode) && ::ftruncate(out.fd, 0) != 0) out.error = errno;
  if (!out.ok()) {
    ::close(out.fd);
    out.fd = -1;
  }
  return out;
}

}  // namespace ts::access
