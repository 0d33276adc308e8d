// `ItsFile` over the stream "Contents" of an OLE structured storage (compound file), through
// libgsf. The storage lives in memory: made empty, or opened from a compound file's bytes; its
// image with the stream's current bytes is taken with DetachIStorage.
#pragma once

#include <cstdint>
#include <vector>

#include "sheetcore/archive_file.h"
#include "sheetcore/framework_files.h"

class tsWrappedIStorage final : public ItsFile {
 public:
  static constexpr int32_t NO_CONTENTS_STREAM = 986;
  static constexpr int32_t NOT_A_STORAGE = static_cast<int32_t>(0x80030001u);  // not a compound file

  // A new storage in memory with an empty stream "Contents".
  tsWrappedIStorage();
  // The stream "Contents" of the compound file in `image`; result() tells whether it opened.
  tsWrappedIStorage(const uint8_t* image, size_t size);

  // 0, or the reason construction failed.
  int32_t result() const { return m_result; }

  uint32_t Read(void* buffer, uint32_t count, const char* context) override;
  void Write(const void* buffer, uint32_t count, const char* context) override;
  uint32_t Length() const override;
  int32_t Seek(int32_t offset, uint32_t origin) override;

  // The compound file holding the stream "Contents"; throws WRITE_FAILED when it cannot be
  // made. The wrapper keeps its stream.
  std::vector<uint8_t> DetachIStorage() const;

 private:
  MemoryFile m_stream;
  int32_t m_result = 0;
};
