// The framework's files under the worksheet's file objects: a POSIX file, a growable memory
// file and a buffered archive over either. Every failure of the place throws
// tsSerialException (WRITE_FAILED for writes, flushes and closes; SHORT_READ for reads).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheetcore/block_buffer.h"

class FrameworkFile {
 public:
  virtual ~FrameworkFile() = default;
  virtual uint32_t Read(void* buffer, uint32_t count) = 0;
  virtual void Write(const void* buffer, uint32_t count) = 0;
  // The new position, or -1 when the position cannot be reached (nothing moves then).
  virtual int64_t Seek(int64_t offset, uint32_t origin) = 0;
  virtual uint64_t GetLength() const = 0;
  virtual void Flush() {}
};

// A regular file; devices, FIFOs and sockets are refused.
class PosixFile final : public FrameworkFile {
 public:
  enum OpenFlags : uint32_t { modeRead = 0, modeReadWrite = 2, modeCreate = 0x1000 };

  PosixFile() = default;
  ~PosixFile() override;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  // False (with errno's text in error()) when the file cannot be opened.
  bool Open(const std::string& path, uint32_t flags);
  // Adopts an open descriptor.
  void Attach(int fd, const std::string& path);
  // Closes, checking the result; throws WRITE_FAILED when the close reports an error.
  void Close();
  void Sync();
  bool is_open() const { return m_fd >= 0; }
  int fd() const { return m_fd; }
  const std::string& error() const { return m_error; }
  const std::string& path() const { return m_path; }

  uint32_t Read(void* buffer, uint32_t count) override;
  void Write(const void* buffer, uint32_t count) override;
  int64_t Seek(int64_t offset, uint32_t origin) override;
  uint64_t GetLength() const override;

 private:
  int m_fd = -1;
  std::string m_path;
  std::string m_error;
};

// Bytes in memory growing in steps of `grow_by`.
class MemoryFile final : public FrameworkFile {
 public:
  explicit MemoryFile(uint32_t grow_by = 1024) : m_growBy(grow_by) {}

  uint32_t Read(void* buffer, uint32_t count) override;
  void Write(const void* buffer, uint32_t count) override;
  int64_t Seek(int64_t offset, uint32_t origin) override;
  uint64_t GetLength() const override { return m_length; }
  const uint8_t* data() const { return m_bytes.data(); }
  size_t capacity() const { return m_bytes.size(); }

 private:
  uint32_t m_growBy;
  std::vector<uint8_t> m_bytes;
  size_t m_length = 0;
  size_t m_position = 0;
};

// A buffered stream over a framework file, either loading or storing.
class FrameworkArchive {
 public:
  enum Mode { load, store };

  FrameworkArchive(FrameworkFile* file, Mode mode) : m_file(file), m_mode(mode) {}
  ~FrameworkArchive();
  FrameworkArchive(const FrameworkArchive&) = delete;
  FrameworkArchive& operator=(const FrameworkArchive&) = delete;

  uint32_t Read(void* buffer, uint32_t count);
  void Write(const void* buffer, uint32_t count);
  // Writes the stored bytes out (store) or forgets the read-ahead, moving the file back to
  // the archive's position (load).
  void Flush();
  void Close() { Flush(); }
  FrameworkFile* GetFile() const { return m_file; }
  bool IsLoading() const { return m_mode == load; }

 private:
  FrameworkFile* m_file;
  Mode m_mode;
  BlockBuffer m_block;
};
