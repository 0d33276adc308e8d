// The dependency manager's records of names and positions, and the table that finds a name's
// record by its text. A name's record holds its text, the positions that define it and its
// readers; it lives as long as the manager.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/dep_manager.h"
#include "compiler/inline_vector.h"
#include "compiler/request_node.h"

class DepUses;

// Inline: the tables compare positions at every step.
inline bool PositionLess::operator()(const Position* a, const Position* b) const {
  // Two nodes of the ordered list compare by their keys; any other position decides itself.
  const OrdListNode* x = a->order();
  const OrdListNode* y = b->order();
  return x != nullptr && y != nullptr ? x->comes_before(y) : a->less(b);
}

// Values keyed by position in worksheet order, in one sorted array (most names have one
// definition; a name defined at many places is mostly defined at the end).
template <class V>
class PositionMap {
 public:
  struct Entry {
    Position* first;
    V second;
  };
  using Entries = InlineVector<Entry, 1>;
  using iterator = Entry*;
  using const_iterator = const Entry*;

  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  // The first entry not before the position, the first after it.
  const_iterator lower_bound(Position* p) const {
    return std::lower_bound(begin(), end(), p,
                            [](const Entry& e, Position* q) { return PositionLess{}(e.first, q); });
  }
  const_iterator upper_bound(Position* p) const {
    return std::upper_bound(begin(), end(), p,
                            [](Position* q, const Entry& e) { return PositionLess{}(q, e.first); });
  }
  iterator find(Position* p) {
    auto* at = const_cast<iterator>(lower_bound(p));
    return at != end() && !PositionLess{}(p, at->first) ? at : end();
  }
  void insert_or_assign(Position* p, const V& value) {
    auto* at = const_cast<iterator>(lower_bound(p));
    if (at != end() && !PositionLess{}(p, at->first))
      at->second = value;
    else
      entries_.insert(at, Entry{p, value});
  }
  void erase(iterator at) { entries_.erase(at); }

 private:
  Entries entries_;
};

struct DepName {
  // The positions that define the name, in worksheet order.
  PositionMap<DepDefinition> definitions;
  std::unique_ptr<DepUses> uses;  // made at the first use: many names are never read
  uint32_t length = 0;
  // 1 + the unit system under which the built-ins had nothing of the name (0: not asked).
  int32_t no_built_in = 0;

  // The text, NUL-terminated, right after the record.
  const char* text() const { return reinterpret_cast<const char*>(this + 1); }
  std::string_view view() const { return {text(), length}; }
};

// What a position defines (by name, in the order of the names' texts) and runs; the position
// holds it while the manager does.
struct DepPositionRecord {
  struct Named {
    NameKey first;
    DepDefinition second;
  };
  InlineVector<Named, 3> names;
  InlineVector<ActionChain*, 2> chains;
  Position* position = nullptr;
  DepPositionRecord* previous = nullptr;  // the manager's records, in a list
  DepPositionRecord* next = nullptr;
};

// Every name's record by its text: open addressing over the texts' hashes.
class DepNameTable {
 public:
  DepNameTable() = default;
  ~DepNameTable();
  DepNameTable(const DepNameTable&) = delete;
  DepNameTable& operator=(const DepNameTable&) = delete;

  static uint64_t hash_of(std::string_view text) { return std::hash<std::string_view>{}(text); }
  // One name is mostly asked for several times in a short while (by the tracking, position
  // and built-in environments): the records found last answer their own texts without the
  // hash.
  DepName* find(std::string_view text) const {
    if (DepName* recent = recently_found(text)) return recent;
    return find(text, hash_of(text));
  }
  DepName* find(std::string_view text, uint64_t hash) const;
  // The record of the text when it is among those found last, else null (without a hash).
  DepName* recently_found(std::string_view text) const {
    DepName* r = recent_[recent_slot(text)];
    return r != nullptr && r->length == text.size() &&
                   std::memcmp(r->text(), text.data(), text.size()) == 0
               ? r
               : nullptr;
  }
  // The record of the text, made when new.
  DepName* key(std::string_view text);
  // Keeps a record found elsewhere among those found last; answers it.
  DepName* found(DepName* name) const { return recent_[recent_slot(name->view())] = name; }
  // Every record, in no order.
  template <class F>
  void each(F&& f) const {
    for (const Slot s : slots_)
      if (s != 0) f(name_of(s));
  }

 private:
  // A record's address in the low 48 bits (user addresses fit in 47), the top 16 bits of its
  // text's hash above it: most slots of other texts are passed by the bits alone.
  using Slot = uint64_t;
  static constexpr int ADDRESS_BITS = 48;
  static constexpr Slot ADDRESS = (Slot{1} << ADDRESS_BITS) - 1;
  static DepName* name_of(Slot s) { return reinterpret_cast<DepName*>(s & ADDRESS); }
  static Slot slot_of(DepName* name, uint64_t hash) {
    return (hash & ~ADDRESS) | reinterpret_cast<uintptr_t>(name);
  }
  // The records found or made last, by their texts' length and last character.
  static constexpr size_t RECENT = 8;
  static size_t recent_slot(std::string_view text) {
    return text.empty() ? 0 : (text.size() + static_cast<unsigned char>(text.back())) % RECENT;
  }
  void grow();
  // A record with its text, in the table's blocks (records are never freed one by one).
  DepName* make(std::string_view text);

  std::vector<Slot> slots_;  // a power of two, at most half full; 0 is empty
  mutable DepName* recent_[RECENT] = {};
  size_t size_ = 0;
  std::vector<char*> blocks_;
  size_t block_used_ = 0;  // bytes of the last block taken
  size_t block_left_ = 0;  // and left
};
