#include "dep_names.h"

#include <new>

#include "dep_uses.h"

DepName* DepName::make(std::string_view name, uint64_t hash) {
  void* block = ::operator new(sizeof(DepName) + name.size() + 1);
  auto* text = static_cast<char*>(block) + sizeof(DepName);
  std::memcpy(text, name.data(), name.size());
  text[name.size()] = '\0';
  auto* record = new (block) DepName();
  record->hash = hash;
  record->length = static_cast<uint32_t>(name.size());
  record->text = text;
  return record;
}

void DepName::destroy(DepName* name) {
  name->~DepName();
  ::operator delete(name);
}

DepNameTable::~DepNameTable() {
  for (Slot& s : slots_)
    if (s.name != nullptr) DepName::destroy(s.name);
}

DepName* DepNameTable::find(std::string_view text, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.name == nullptr) return nullptr;
    if (s.hash == hash && s.name->length == text.size() &&
        std::memcmp(s.name->text, text.data(), text.size()) == 0)
      return s.name;
  }
}

DepName* DepNameTable::key(std::string_view text) {
  const uint64_t hash = hash_of(text);
  if (DepName* found = find(text, hash)) return found;
  if (2 * (size_ + 1) > slots_.size()) grow();
  DepName* name = DepName::make(text, hash);
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].name != nullptr) i = (i + 1) & mask;
  slots_[i] = Slot{hash, name};
  ++size_;
  return name;
}

void DepNameTable::grow() {
  std::vector<Slot> old(std::max<size_t>(64, 2 * slots_.size()));
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.name == nullptr) continue;
    size_t i = s.hash & mask;
    while (slots_[i].name != nullptr) i = (i + 1) & mask;
    slots_[i] = s;
  }
}
