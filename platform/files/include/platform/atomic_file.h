// A file written through the shared safe write (platform/safe_write.h) as a C stream: under a
// temporary name beside its target, renamed over it only when complete, so that a failed write
// leaves the target as it was.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace ts {

class SafeWrite;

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
  // What failed, after the file's path.
  std::string problem() const;

 private:
  std::string target_;
  std::unique_ptr<ts::SafeWrite> safe_;
  FILE* file_ = nullptr;
};

}  // namespace ts
