#include "controlbase/snapin_archive.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kObjectTag = 0x04171970;
// Texts longer than this are damage, not data.
constexpr uint32_t kMaxSnapinText = 16u << 20;

}  // namespace

void SnapinStream::write(const void* data, uint32_t count) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + count);
}

bool SnapinStream::read(void* data, uint32_t count) {
  if (bytes_.size() - pos_ < count) return false;
  std::memcpy(data, bytes_.data() + pos_, count);
  pos_ += count;
  return true;
}

void CSnapinArchive::Write(const std::string& text) {
  Write(static_cast<int32_t>(text.size()));
  if (!text.empty()) put(text.data(), static_cast<uint32_t>(text.size()));
}

void CSnapinArchive::Read(std::string& text) {
  int32_t n = 0;
  Read(n);
  text.clear();
  if (n < 1) return;
  if (static_cast<uint32_t>(n) > kMaxSnapinText) throw SnapinArchiveError();
  text.resize(static_cast<size_t>(n));
  get(text.data(), static_cast<uint32_t>(n));
}

void CSnapinArchive::Read(char* buffer, uint16_t size) {
  std::string text;
  Read(text);
  if (buffer == nullptr || size == 0) return;
  const size_t kept = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), kept);
  buffer[kept] = '\0';
}

bool CSnapinArchive::InMap(const void*& object) {
  if (IsStoring()) {
    uint32_t id = 0;
    bool known = object == nullptr;
    if (object != nullptr) {
      auto found = stored_.find(object);
      known = found != stored_.end();
      id = known ? found->second : static_cast<uint32_t>(stored_.size() + 1);
    }
    Write(static_cast<int32_t>(id));
    Write(static_cast<int32_t>(kObjectTag));
    return known;
  }
  int32_t id = 0, tag = 0;
  Read(id);
  Read(tag);
  if (static_cast<uint32_t>(tag) != kObjectTag) throw SnapinArchiveError();
  pending_ = static_cast<uint32_t>(id);
  if (id == 0) {
    object = nullptr;
    return true;
  }
  auto found = loaded_.find(pending_);
  if (found == loaded_.end()) {
    object = nullptr;
    return false;
  }
  object = found->second;
  pending_ = 0;
  return true;
}

bool CSnapinArchive::AddMap(const void* object) {
  if (IsStoring()) {
    if (object == nullptr) return false;
    stored_.emplace(object, static_cast<uint32_t>(stored_.size() + 1));
    return true;
  }
  if (pending_ == 0 || loaded_.count(pending_) != 0) return false;
  loaded_[pending_] = object;
  pending_ = 0;
  return true;
}
