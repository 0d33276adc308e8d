// A file or folder reached through the gate of the running worksheet (platform/access_gate.h):
// the name is walked to what it really names, the gate decides on that, and what is opened is
// what was decided on, relative to the folder the walk holds open, never by the name again.
// A file to be written by replacement (a temporary file renamed over it) gets that folder and
// its name in it; code that opens by name is given a name that leads there without links
// (path(), through /proc/self/fd).
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/access_gate.h"

namespace ts::access {

class Reached {
 public:
  Reached() = default;
  ~Reached();
  Reached(Reached&& other) noexcept;
  Reached& operator=(Reached&& other) noexcept;
  Reached(const Reached&) = delete;
  Reached& operator=(const Reached&) = delete;

  // Whether the worksheet may, and the file could be reached (and opened, when asked).
  bool ok() const { return verdict.allowed && error == 0; }

  Verdict verdict;      // the gate's answer; its message when refused
  int error = 0;        // the errno that stopped the walk or the open; 0 when none
  std::string real;     // the real path the name leads to
  // The file or folder opened (-1 for a file to be written by replacement); the caller may take it.
  int fd = -1;
  int folder = -1;      // the folder holding it (O_PATH), owned
  std::string leaf;     // its name there

  // A name that opens what was reached: /proc/self/fd/N for what is open, else the held
  // folder's /proc/self/fd/N followed by the leaf.
  std::string path() const;
  // Gives up the opened descriptor (-1 when none) to the caller.
  int release();
};

// How `reach` opens: `flags` for open(2) (O_NOFOLLOW and O_CLOEXEC are always added), or
// kByReplacement: nothing is opened (the caller writes by replacement through path()).
// kDefault: O_RDONLY (without waiting for a FIFO's writer) for reads, a folder opened to list
// for listings, kByReplacement for writes.
constexpr int kDefault = -1;
constexpr int kByReplacement = -2;

// Walks `posix_path`, decides with `gate` (null: full access, still without following a link
// once it was decided) and opens. Inside the gate's folder (its real path) is allowed at once,
// except the program's own folders (refused whatever the grants while a gate is installed),
// the hidden files and folders of the home folder, and, for reads, a regular file with more
// than one name (a hard link may lead anywhere): those are asked like any place outside.
Reached reach(Kind kind, const std::string& posix_path, int flags = kDefault, mode_t mode = 0666,
              Gate* gate = current_gate());

}  // namespace ts::access
