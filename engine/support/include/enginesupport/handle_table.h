// Objects by the integer handle they were given. The engine and the front end hand out their
// handles one after another, so those take one slot each of an array that starts at the first
// handle stored; a handle far before or beyond that run (another engine's, a caller's own
// number) goes to a map beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ts {

template <class T>
class HandleTable {
 public:
  // The object of the handle; null for none.
  T* find(int32_t handle) const {
    if (const size_t slot = slot_of(handle); slot < slots_.size()) return slots_[slot];
    const auto found = others_.find(handle);
    return found != others_.end() ? found->second : nullptr;
  }

  // Stores the object (not null) under the handle, in place of any before.
  void set(int32_t handle, T* object) {
    if (slots_.empty() && count_ == 0) first_ = handle;
    const size_t slot = slot_of(handle);
    if (slot >= slots_.size() && slot < slots_.size() + MAX_GAP) grow(slot + 1);
    if (slot < slots_.size()) {
      if (slots_[slot] == nullptr) ++count_;
      slots_[slot] = object;
      return;
    }
    if (others_.insert_or_assign(handle, object).second) ++count_;
  }

  void erase(int32_t handle) {
    if (const size_t slot = slot_of(handle); slot < slots_.size()) {
      if (slots_[slot] != nullptr) --count_;
      slots_[slot] = nullptr;
      return;
    }
    count_ -= others_.erase(handle);
  }

  // The number of handles stored.
  size_t size() const { return count_; }

 private:
  // A handle this far beyond the run's end still extends it; farther ones go to the map.
  static constexpr size_t MAX_GAP = 4096;

  // The run extended to `size` slots; handles of the map that now lie inside it move in.
  void grow(size_t size) {
    const size_t end = slots_.size();
    slots_.resize(size, nullptr);
    for (auto it = others_.begin(); it != others_.end();) {  // mostly empty
      const size_t slot = slot_of(it->first);
      if (slot >= end && slot < size) {
        slots_[slot] = it->second;
        it = others_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The handle's place in the run; slots_.size() or more when it lies outside.
  size_t slot_of(int32_t handle) const {
    const int64_t offset = static_cast<int64_t>(handle) - first_;
    return offset >= 0 ? static_cast<size_t>(offset) : SIZE_MAX;
  }

  int32_t first_ = 0;
  std::vector<T*> slots_;                  // first_ + i -> its object (null: none)
  std::unordered_map<int32_t, T*> others_;  // handles outside the run
  size_t count_ = 0;
};

}  // namespace ts
