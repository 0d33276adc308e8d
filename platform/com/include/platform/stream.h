// ISequentialStream and IStream (Windows slot order), and a stream over memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/unknown.h"

union LARGE_INTEGER {
  struct {
    uint32_t LowPart;
    int32_t HighPart;
  } u;
  int64_t QuadPart;
};

union ULARGE_INTEGER {
  struct {
    uint32_t LowPart;
    uint32_t HighPart;
  } u;
  uint64_t QuadPart;
};

struct FILETIME {
  uint32_t dwLowDateTime;
  uint32_t dwHighDateTime;
};

struct STATSTG {
  LPOLESTR pwcsName;  // freed with CoTaskMemFree
  uint32_t type;
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  uint32_t grfMode;
  uint32_t grfLocksSupported;
  CLSID clsid;
  uint32_t grfStateBits;
  uint32_t reserved;
};

inline constexpr uint32_t STREAM_SEEK_SET = 0;
inline constexpr uint32_t STREAM_SEEK_CUR = 1;
inline constexpr uint32_t STREAM_SEEK_END = 2;

inline constexpr uint32_t STGTY_STORAGE = 1;
inline constexpr uint32_t STGTY_STREAM = 2;
inline constexpr uint32_t STATFLAG_DEFAULT = 0;
inline constexpr uint32_t STATFLAG_NONAME = 1;
inline constexpr uint32_t STGC_DEFAULT = 0;
inline constexpr uint32_t LOCK_WRITE = 1;
inline constexpr uint32_t LOCK_EXCLUSIVE = 2;
inline constexpr uint32_t LOCK_ONLYONCE = 4;
inline constexpr uint32_t STGM_READWRITE = 0x2;

struct ISequentialStream : IUnknown {
  static constexpr IID iid = ts::make_guid("0C733A30-2A1C-11CE-ADE5-00AA0044773A");

  // `read`/`written` may be null.
  virtual HRESULT Read(void* buffer, uint32_t size, uint32_t* read) = 0;
  virtual HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) = 0;
};

struct IStream : ISequentialStream {
  static constexpr IID iid = ts::make_guid("0000000C-0000-0000-C000-000000000046");
  using Base = ISequentialStream;

  virtual HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* position) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                         ULARGE_INTEGER* written) = 0;
  virtual HRESULT Commit(uint32_t flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, uint32_t type) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, uint32_t type) = 0;
  virtual HRESULT Stat(STATSTG* stat, uint32_t flags) = 0;
  virtual HRESULT Clone(IStream** copy) = 0;
};

inline constexpr IID IID_ISequentialStream = ISequentialStream::iid;
inline constexpr IID IID_IStream = IStream::iid;

namespace ts {

// A growable stream over memory, positioned at 0. Reads past the end give what is there and
// S_FALSE; writes past the end extend it (a gap reads as zeros); seeking before the start
// gives STG_E_INVALIDFUNCTION; Clone shares the bytes with its own position; LockRegion is
// not supported (STG_E_INVALIDFUNCTION); Commit and Revert do nothing.
HRESULT create_memory_stream(IStream** stream);
HRESULT create_memory_stream(std::span<const uint8_t> bytes, IStream** stream);

// Every byte of a stream, whatever its position (which is kept). For memory streams the
// bytes are copied directly; other streams are read from the start. Empty on failure.
std::vector<uint8_t> stream_bytes(IStream* stream);

}  // namespace ts
