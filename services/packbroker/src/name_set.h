// A set of names by their texts: open addressing over the texts' hashes, so that a name that
// is not in it is mostly answered by one or two slots side by side. The texts are not copied:
// each must stay where it is while the set holds it.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace packbroker {

class NameSet {
 public:
  bool contains(std::string_view text) const {
    if (slots_.empty()) return false;
    const uint64_t hash = hash_of(text);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.text == nullptr) return false;
      if (s.hash == hash && s.length == text.size() &&
          std::memcmp(s.text, text.data(), text.size()) == 0)
        return true;
    }
  }
  void insert(std::string_view text) {
    if (contains(text)) return;
    if (2 * (size_ + 1) > slots_.size()) grow();
    place(Slot{hash_of(text), text.data(), text.size()});
    ++size_;
  }
  void clear() {
    slots_.clear();
    size_ = 0;
  }
  size_t size() const { return size_; }

 private:
  struct Slot {
    uint64_t hash = 0;
    const char* text = nullptr;  // null: empty
    size_t length = 0;
  };
  static uint64_t hash_of(std::string_view text) { return std::hash<std::string_view>{}(text); }
  void place(const Slot& slot) {
    const size_t mask = slots_.size() - 1;
    size_t i = slot.hash & mask;
    while (slots_[i].text != nullptr) i = (i + 1) & mask;
    slots_[i] = slot;
  }
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 256 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& s : old)
      if (s.text != nullptr) place(s);
  }

  std::vector<Slot> slots_;  // a power of two, at most half full
  size_t size_ = 0;
};

}  // namespace packbroker
