// The names met so far under each key of a tree being built, found in constant expected time
// by the owning key and the name (ASCII case folded). Used while parsing, so that a hive
// with many keys or values is read in time and memory linear in its size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/registry_hive.h"

namespace ts::reg {

class NameIndex {
 public:
  using Id = KeyTree::Id;
  // The name in `slot` of key `owner`: a subkey's id or a value's position, as the index
  // is used.
  using NameOf = std::string_view (*)(const KeyTree& tree, Id owner, uint32_t slot);

  NameIndex(const KeyTree& tree, NameOf name_of) : tree_(tree), name_of_(name_of) {}

  // The slot holding `name` under `owner`, or -1.
  int64_t find(Id owner, std::string_view name) const;
  // Records that `slot` of `owner` holds `name` (not yet in the index).
  void insert(Id owner, std::string_view name, uint32_t slot);

 private:
  struct Entry {
    Id owner = KeyTree::kNone;  // kNone: a free entry
    uint32_t slot = 0;
    uint32_t hash = 0;
  };

  static uint32_t hash_of(Id owner, std::string_view name);
  size_t position(Id owner, std::string_view name, uint32_t hash) const;
  void grow();

  const KeyTree& tree_;
  NameOf name_of_;
  std::vector<Entry> entries_;  // open addressing, power-of-two size, at most half full
  size_t count_ = 0;
};

}  // namespace ts::reg
