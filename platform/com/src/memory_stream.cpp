#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "platform/com_object.h"
#include "platform/stream.h"

namespace {

// Memory streams stop growing here rather than fail inside the allocator.
constexpr uint64_t kMaxSize = uint64_t{1} << 40;

struct SharedBytes {
  std::mutex mutex;
  std::vector<uint8_t> bytes;
};

class MemoryStream : public ts::ComObject<MemoryStream, IStream> {
 public:
  explicit MemoryStream(std::shared_ptr<SharedBytes> data, uint64_t position = 0)
      : data_(std::move(data)), position_(position) {}

  HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override {
    if (read) *read = 0;
    if (!buffer && size) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(data_->mutex);
    const uint64_t length = data_->bytes.size();
    const uint64_t available = position_ < length ? length - position_ : 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(size, available));
    if (n) std::memcpy(buffer, data_->bytes.data() + position_, n);
    position_ += n;
    if (read) *read = n;
    return n < size ? S_FALSE : S_OK;
  }

  HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) override {
    if (written) *written = 0;
    if (!buffer && size) return STG_E_INVALIDPOINTER;
    if (size == 0) return S_OK;
    const uint64_t end = position_ + size;
    if (end > kMaxSize) return STG_E_MEDIUMFULL;
    std::lock_guard lock(data_->mutex);
    if (end > data_->bytes.size()) {
      try {
        data_->bytes.resize(end);
      } catch (const std::bad_alloc&) {
        return STG_E_MEDIUMFULL;
      }
    }
    std::memcpy(data_->bytes.data() + position_, buffer, size);
    position_ = end;
    if (written) *written = size;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* position) override {
    int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET:
        base = 0;
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<int64_t>(position_);
        break;
      case STREAM_SEEK_END: {
        std::lock_guard lock(data_->mutex);
        base = static_cast<int64_t>(data_->bytes.size());
        break;
      }
      default:
        return STG_E_INVALIDFUNCTION;
    }
    int64_t target = 0;
    if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0)
      return STG_E_INVALIDFUNCTION;
    position_ = static_cast<uint64_t>(target);
    if (position) position->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (size.QuadPart > kMaxSize) return STG_E_MEDIUMFULL;
    std::lock_guard lock(data_->mutex);
    try {
      data_->bytes.resize(size.QuadPart);
    } catch (const std::bad_alloc&) {
      return STG_E_MEDIUMFULL;
    }
    return S_OK;
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                 ULARGE_INTEGER* written) override {
    if (read) read->QuadPart = 0;
    if (written) written->QuadPart = 0;
    if (!target) return STG_E_INVALIDPOINTER;
    uint64_t left = size.QuadPart;
    uint64_t total_read = 0;
    uint64_t total_written = 0;
    std::vector<uint8_t> chunk(64 * 1024);
    HRESULT hr = S_OK;
    while (left > 0) {
      uint32_t got = 0;
      Read(chunk.data(), static_cast<uint32_t>(std::min<uint64_t>(left, chunk.size())), &got);
      if (got == 0) break;
      total_read += got;
      left -= got;
      uint32_t put = 0;
      hr = target->Write(chunk.data(), got, &put);
      total_written += put;
      if (FAILED(hr)) break;
    }
    if (read) read->QuadPart = total_read;
    if (written) written->QuadPart = total_written;
    return FAILED(hr) ? hr : S_OK;
  }

  HRESULT Commit(uint32_t) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override {
    return STG_E_INVALIDFUNCTION;
  }

  HRESULT Stat(STATSTG* stat, uint32_t) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->grfMode = STGM_READWRITE;
    std::lock_guard lock(data_->mutex);
    stat->cbSize.QuadPart = data_->bytes.size();
    return S_OK;
  }

  HRESULT Clone(IStream** copy) override {
    if (!copy) return STG_E_INVALIDPOINTER;
    *copy = nullptr;
    try {
      return ts::make_com<MemoryStream>(data_, position_)->QueryInterface(IID_PPV_ARGS(copy));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  std::vector<uint8_t> bytes() const {
    std::lock_guard lock(data_->mutex);
    return data_->bytes;
  }

 private:
  std::shared_ptr<SharedBytes> data_;
  uint64_t position_;
};

}  // namespace

namespace ts {

HRESULT create_memory_stream(std::span<const uint8_t> bytes, IStream** stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  try {
    auto data = std::make_shared<SharedBytes>();
    data->bytes.assign(bytes.begin(), bytes.end());
    return make_com<MemoryStream>(std::move(data))->QueryInterface(IID_PPV_ARGS(stream));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT create_memory_stream(IStream** stream) { return create_memory_stream({}, stream); }

std::vector<uint8_t> stream_bytes(IStream* stream) {
  if (!stream) return {};
  if (auto* memory = dynamic_cast<MemoryStream*>(stream)) return memory->bytes();
  STATSTG stat{};
  ULARGE_INTEGER saved{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > kMaxSize ||
      FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &saved)) ||
      FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)))
    return {};
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  for (;;) {
    uint32_t got = 0;
    if (FAILED(stream->Read(chunk, sizeof chunk, &got)) || got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  LARGE_INTEGER back{};
  back.QuadPart = static_cast<int64_t>(saved.QuadPart);
  stream->Seek(back, STREAM_SEEK_SET, nullptr);
  return bytes;
}

}  // namespace ts
