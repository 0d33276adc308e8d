#include "dep_names.h"

#include <new>

#include "dep_uses.h"

namespace {

constexpr size_t NAME_BLOCK_BYTES = size_t{64} << 10;

}  // namespace

DepName* DepNameTable::make(std::string_view text) {
  const size_t bytes = (sizeof(DepName) + text.size() + 1 + alignof(DepName) - 1) &
                       ~(alignof(DepName) - 1);
  if (bytes > block_left_) {
    block_left_ = std::max(NAME_BLOCK_BYTES, bytes);
    blocks_.push_back(static_cast<char*>(::operator new(block_left_)));
    block_used_ = 0;
  }
  char* at = blocks_.back() + block_used_;
  block_used_ += bytes;
  block_left_ -= bytes;
  auto* copy = at + sizeof(DepName);
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  auto* record = new (at) DepName();
  record->length = static_cast<uint32_t>(text.size());
  return record;
}

DepNameTable::~DepNameTable() {
  for (const Slot s : slots_)
    if (s != 0) name_of(s)->~DepName();
  for (char* block : blocks_) ::operator delete(block);
}

DepName* DepNameTable::find(std::string_view text, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot s = slots_[i];
    if (s == 0) return nullptr;
    if (((s ^ hash) & ~ADDRESS) != 0) continue;
    DepName* name = name_of(s);
    if (name->length == text.size() && std::memcmp(name->text(), text.data(), text.size()) == 0)
      return found(name);
  }
}

DepName* DepNameTable::key(std::string_view text) {
  if (DepName* recent = recently_found(text)) return recent;
  const uint64_t hash = hash_of(text);
  if (DepName* found = find(text, hash)) return found;
  if (2 * (size_ + 1) > slots_.size()) grow();
  DepName* name = make(text);
  if ((reinterpret_cast<uintptr_t>(name) & ~ADDRESS) != 0) throw std::bad_alloc();
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = slot_of(name, hash);
  ++size_;
  return found(name);
}

void DepNameTable::grow() {
  std::vector<Slot> old(std::max<size_t>(64, 2 * slots_.size()), 0);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot s : old) {
    if (s == 0) continue;
    size_t i = hash_of(name_of(s)->view()) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}
