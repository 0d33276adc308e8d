#include "name_index.h"

namespace ts::reg {
namespace {

uint8_t fold(char c) {
  const auto u = static_cast<uint8_t>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<uint8_t>(u - 'A' + 'a') : u;
}

}  // namespace

uint32_t NameIndex::hash_of(Id owner, std::string_view name) {
  // FNV-1a over the owner and the folded name.
  uint64_t h = 1469598103934665603ull ^ owner;
  h *= 1099511628211ull;
  for (const char c : name) {
    h ^= fold(c);
    h *= 1099511628211ull;
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// The entry holding the name, or the free entry where it belongs.
size_t NameIndex::position(Id owner, std::string_view name, uint32_t hash) const {
  const size_t mask = entries_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Entry& entry = entries_[i];
    if (entry.owner == KeyTree::kNone) return i;
    if (entry.hash == hash && entry.owner == owner &&
        names_equal(name_of_(tree_, owner, entry.slot), name))
      return i;
  }
}

int64_t NameIndex::find(Id owner, std::string_view name) const {
  if (entries_.empty()) return -1;
  const Entry& entry = entries_[position(owner, name, hash_of(owner, name))];
  return entry.owner != KeyTree::kNone ? int64_t{entry.slot} : -1;
}

void NameIndex::insert(Id owner, std::string_view name, uint32_t slot) {
  if (2 * (count_ + 1) > entries_.size()) grow();
  const uint32_t hash = hash_of(owner, name);
  entries_[position(owner, name, hash)] = {owner, slot, hash};
  ++count_;
}

void NameIndex::grow() {
  std::vector<Entry> old(entries_.empty() ? 16 : 2 * entries_.size());
  old.swap(entries_);
  const size_t mask = entries_.size() - 1;
  for (const Entry& entry : old) {
    if (entry.owner == KeyTree::kNone) continue;
    size_t i = entry.hash & mask;
    while (entries_[i].owner != KeyTree::kNone) i = (i + 1) & mask;
    entries_[i] = entry;
  }
}

}  // namespace ts::reg
