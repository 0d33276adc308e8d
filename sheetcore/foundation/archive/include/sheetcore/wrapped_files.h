// `ItsFile` over the framework's files: a file (owned or not), a buffered archive, a memory
// file, and the safe save of a worksheet (a temporary file beside the target, renamed over it
// only when everything was written and synced).
#pragma once

#include <memory>
#include <string>

#include "sheetcore/archive_file.h"
#include "sheetcore/framework_files.h"

namespace ts {
class SafeWrite;
}

class tsWrappedCFile final : public ItsFile {
 public:
  explicit tsWrappedCFile(FrameworkFile* owned) : m_file(owned), m_owned(true) {}
  explicit tsWrappedCFile(FrameworkFile& borrowed) : m_file(&borrowed), m_owned(false) {}
  ~tsWrappedCFile() override;
  tsWrappedCFile(const tsWrappedCFile&) = delete;
  tsWrappedCFile& operator=(const tsWrappedCFile&) = delete;

  uint32_t Read(void* buffer, uint32_t count, const char* context) override;
  void Write(const void* buffer, uint32_t count, const char* context) override;
  uint32_t Length() const override;
  int32_t Seek(int32_t offset, uint32_t origin) override;

 private:
  FrameworkFile* m_file;
  bool m_owned;
};

class tsWrappedCArchive final : public ItsFile {
 public:
  explicit tsWrappedCArchive(FrameworkArchive& archive) : m_archive(&archive) {}

  uint32_t Read(void* buffer, uint32_t count, const char* context) override;
  void Write(const void* buffer, uint32_t count, const char* context) override;
  uint32_t Length() const override;
  // Flushes the archive, then seeks its file.
  int32_t Seek(int32_t offset, uint32_t origin) override;

 private:
  FrameworkArchive* m_archive;
};

class tsWrappedCMemFile final : public ItsFile {
 public:
  tsWrappedCMemFile() : m_file(1024) {}

  uint32_t Read(void* buffer, uint32_t count, const char* context) override;
  void Write(const void* buffer, uint32_t count, const char* context) override;
  uint32_t Length() const override;
  int32_t Seek(int32_t offset, uint32_t origin) override;
  const MemoryFile& memory() const { return m_file; }

 private:
  MemoryFile m_file;
};

// Writes a new version of a file through the shared safe write (platform/safe_write.h): a
// temporary file beside the file the target names, which Commit syncs and renames over it.
// Any failure throws WRITE_FAILED and leaves the target as it was; a file destroyed without
// Commit removes its temporary file.
class tsSafeSaveFile final : public ItsCommitFile {
 public:
  // ok() false with the cause when the target cannot be written. `held_fd`: the target as
  // the caller holds it open (its lock is then no conflict), or -1.
  explicit tsSafeSaveFile(const std::string& target, int held_fd = -1);
  ~tsSafeSaveFile() override;
  tsSafeSaveFile(const tsSafeSaveFile&) = delete;
  tsSafeSaveFile& operator=(const tsSafeSaveFile&) = delete;

  uint32_t Read(void* buffer, uint32_t count, const char* context) override;
  void Write(const void* buffer, uint32_t count, const char* context) override;
  uint32_t Length() const override;
  int32_t Seek(int32_t offset, uint32_t origin) override;

  void Commit() override;
  bool ok() const;
  // What went wrong ("read-only file, not replaced", "File too large" ...); empty when nothing.
  const std::string& cause() const;
  bool committed() const { return m_committed; }
  bool failed() const { return m_failed; }
  const std::string& temporary_path() const;

 private:
  std::unique_ptr<ts::SafeWrite> m_file;
  bool m_failed = false;
  bool m_committed = false;
};
