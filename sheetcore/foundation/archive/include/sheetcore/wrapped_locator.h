// `ItsFile` over a legacy record file opened on a locator: how worksheets on web places are
// read (received into memory) and written (a temporary local copy, uploaded by Commit).
#pragma once

#include "sheetcore/archive_file.h"

class TSRY_FILE;

class tsWrappedLocator final : public ItsCommitFile {
 public:
  // Takes the record file (may be null: every transfer then throws CANNOT_OPEN).
  explicit tsWrappedLocator(TSRY_FILE* owned) : m_file(owned) {}
  // A reader closes its file; a writer that was not committed drops it without closing, so
  // that nothing half-written is uploaded.
  ~tsWrappedLocator() override;
  tsWrappedLocator(const tsWrappedLocator&) = delete;
  tsWrappedLocator& operator=(const tsWrappedLocator&) = delete;

  // A compressed file gives its decoded bytes.
  uint32_t Read(void* buffer, uint32_t count, const char* context) override;
  // Every byte or WRITE_FAILED; a compressed file takes no raw bytes and always fails.
  void Write(const void* buffer, uint32_t count, const char* context) override;
  // Unknown: 0xFFFFFFFF.
  uint32_t Length() const override { return 0xFFFFFFFFu; }
  int32_t Seek(int32_t offset, uint32_t origin) override;
  // Closes the record file (which uploads a web place's copy); WRITE_FAILED when that fails.
  void Commit() override;

  TSRY_FILE* record_file() const { return m_file; }

 private:
  TSRY_FILE& file() const;

  TSRY_FILE* m_file;
  bool m_closed = false;
};
