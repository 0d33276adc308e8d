// A temporary Tessary home folder for one test: TESSARY_HOME points at it while the
// object lives, and the registry forgets its hives on entry and exit.
#pragma once

#include <string>

namespace ts::testing {

class ScopedHome {
 public:
  // copy_from: a home folder whose hive files are copied in first (e.g. the build's).
  explicit ScopedHome(const std::string& copy_from = {});
  ~ScopedHome();
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string saved_;
  bool had_saved_ = false;
};

}  // namespace ts::testing
