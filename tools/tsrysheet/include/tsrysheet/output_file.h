// An output written under a temporary name beside its target and renamed over it only when
// complete: a failure or an interruption leaves the target as it was and no partial file.
#pragma once

#include <string>

namespace tsrysheet {

class OutputFile {
 public:
  // Creates the temporary file in the target's folder; `ok()` false with `problem()` when the
  // folder cannot take it.
  explicit OutputFile(const std::string& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  // Where the writer writes.
  const std::string& partial() const { return partial_; }
  // Renames the finished file over the target; false with `problem()` when that fails.
  bool commit();

 private:
  std::string target_;
  std::string partial_;
  std::string problem_;
  bool committed_ = false;
};

}  // namespace tsrysheet
