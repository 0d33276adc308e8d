// A file written under a temporary name beside its target and renamed over it only when
// complete, so that a failed write leaves no half-written file under the target's name.
#pragma once

#include <cstdio>
#include <string>

namespace webimages {

class AtomicFile {
 public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();  // removes the temporary file unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; null when it cannot be created.
  FILE* open();
  // Closes the file and renames it over the target; false when anything failed.
  bool commit();

 private:
  std::string target_;
  std::string temporary_;
  FILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace webimages
