#include "platform/atomic_file.h"

#include <unistd.h>

#include "platform/safe_write.h"

namespace ts {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
  if (file_) std::fclose(file_);
}

FILE* AtomicFile::open() {
  if (file_) return file_;
  safe_ = std::make_unique<SafeWrite>(target_);
  if (!safe_->ok()) return nullptr;
  // A second descriptor of the same open file: the temporary keeps its lock until renamed.
  const int fd = ::dup(safe_->fd());
  if (fd < 0) return nullptr;
  file_ = ::fdopen(fd, "wb");
  if (!file_) ::close(fd);
  return file_;
}

bool AtomicFile::commit() {
  if (!file_ || !safe_) return false;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) safe_->fail("not written");
  return safe_->commit();
}

std::string AtomicFile::problem() const { return safe_ ? safe_->problem() : target_ + ": not written"; }

}  // namespace ts
