// A name followed the way the system's open would follow it, one component at a time from the
// root: every folder opened by a descriptor (O_PATH, never through a link) and each symbolic
// link read and its text walked in its place, at most 40 of them. What the walk ends on is a
// folder held open and the name of the last component in it, so that what is decided on the
// real path is what a later open relative to that folder touches.
#pragma once

#include <string>
#include <vector>

namespace ts::access {

// A descriptor closed with its owner.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd();
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.release()) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;

  int get() const { return fd_; }
  int release();

 private:
  int fd_ = -1;
};

struct Walked {
  OwnedFd folder;     // the real folder that holds the last component
  std::string leaf;   // the last component's name in it; "." for the folder itself
  std::string real;   // the real absolute path the name leads to (no link, no "." or "..")
  bool exists = false;
  int error = 0;      // why the walk stopped before the last component (errno); 0 otherwise
};

// Walks `path` (relative: against the current folder). `follow_last`: a link in the last
// component is followed as well. When a component before the last is missing (or no folder),
// `error` tells why and `real` is the path reached with the rest of the name added lexically.
Walked walk(const std::string& path, bool follow_last = true);

// The parts of an absolute real path ("/a/b" -> {"a", "b"}).
std::vector<std::string> parts_of(const std::string& real);

// Whether the real path `path` is `folder` or lies below it (both real absolute paths).
bool real_below(const std::string& path, const std::string& folder);

}  // namespace ts::access
