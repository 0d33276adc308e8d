// A hive's key tree: records, names, values, and comparison.
#include <algorithm>
#include <new>

#include "platform/registry_hive.h"

namespace ts::reg {
namespace {

constexpr uint32_t kFreed = UINT32_MAX;  // name_at of a removed key's record

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

const std::vector<Value>& no_values() {
  static const std::vector<Value> empty;
  return empty;
}

bool same_key(const KeyTree& a, KeyTree::Id x, const KeyTree& b, KeyTree::Id y) {
  if (a.name(x) != b.name(y) || a.values(x) != b.values(y)) return false;
  KeyTree::Id i = a.first_subkey(x), j = b.first_subkey(y);
  for (; i != KeyTree::kNone && j != KeyTree::kNone; i = a.next_sibling(i), j = b.next_sibling(j))
    if (!same_key(a, i, b, j)) return false;
  return i == j;
}

}  // namespace

bool names_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

KeyTree::KeyTree() { new_node(); }

std::string_view KeyTree::name(Id key) const {
  const Node& n = node(key);
  return std::string_view(names_).substr(n.name_at, n.name_length);
}

KeyTree::Id KeyTree::first_subkey(Id key) const { return node(key).first_child; }

KeyTree::Id KeyTree::next_sibling(Id key) const { return node(key).next_sibling; }

KeyTree::Id KeyTree::subkey_at(Id key, size_t index) const {
  Cursor at{key, 0, node(key).first_child};
  if (cursor_.parent == key && cursor_.key != kNone && cursor_.index <= index) at = cursor_;
  while (at.key != kNone && at.index < index) {
    at.key = node(at.key).next_sibling;
    ++at.index;
  }
  cursor_ = at;
  return at.key;
}

KeyTree::Id KeyTree::find_subkey(Id key, std::string_view key_name) const {
  for (Id sub = node(key).first_child; sub != kNone; sub = node(sub).next_sibling)
    if (names_equal(name(sub), key_name)) return sub;
  return kNone;
}

// A fresh record: a removed key's, or a new one.
KeyTree::Id KeyTree::new_node() {
  Id id = free_;
  if (id != kNone) {
    free_ = node(id).next_sibling;
    --free_count_;
  } else {
    if (node_count_ >= kNone) throw std::bad_alloc();
    if ((node_count_ & kBlockMask) == 0)
      blocks_.push_back(std::unique_ptr<Node[]>(new Node[kBlockMask + 1]));
    id = static_cast<Id>(node_count_++);
  }
  node(id) = Node{0, 0, kNone, kNone, kNone};
  return id;
}

KeyTree::Id KeyTree::add_subkey(Id key, std::string_view key_name) {
  if (names_.size() + key_name.size() >= kFreed) throw std::bad_alloc();
  const Id id = new_node();
  Node& added = node(id);
  added.name_at = static_cast<uint32_t>(names_.size());
  added.name_length = static_cast<uint32_t>(key_name.size());
  names_.append(key_name);
  Node& parent = node(key);
  if (parent.last_child == kNone) {
    parent.first_child = id;
  } else {
    node(parent.last_child).next_sibling = id;
  }
  parent.last_child = id;
  cursor_ = {};
  return id;
}

void KeyTree::remove_subkey(Id parent, Id key) {
  Node& owner = node(parent);
  Id before = kNone;
  for (Id sub = owner.first_child; sub != key; sub = node(sub).next_sibling) before = sub;
  const Id after = node(key).next_sibling;
  (before == kNone ? owner.first_child : node(before).next_sibling) = after;
  if (owner.last_child == key) owner.last_child = before;
  values_.erase(key);
  drop_name(key);
  node(key) = Node{kFreed, 0, kNone, kNone, free_};
  free_ = key;
  ++free_count_;
  cursor_ = {};
}

// Forgets a removed key's name; the buffer is rebuilt once it is mostly such names.
void KeyTree::drop_name(Id key) {
  dropped_name_bytes_ += node(key).name_length;
  if (dropped_name_bytes_ < 65536 || 2 * dropped_name_bytes_ < names_.size()) return;
  std::string kept;
  kept.reserve(names_.size() - dropped_name_bytes_);
  for (Id id = 0; id < node_count_; ++id) {
    Node& live = node(id);
    if (live.name_at == kFreed || id == key) continue;
    const uint32_t at = static_cast<uint32_t>(kept.size());
    kept.append(names_, live.name_at, live.name_length);
    live.name_at = at;
  }
  names_.swap(kept);
  dropped_name_bytes_ = 0;
}

size_t KeyTree::key_count() const { return node_count_ - free_count_; }

size_t KeyTree::value_count() const {
  size_t count = 0;
  for (const auto& [key, values] : values_) count += values.size();
  return count;
}

const std::vector<Value>& KeyTree::values(Id key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? no_values() : it->second;
}

std::vector<Value>& KeyTree::values(Id key) { return values_[key]; }

Value* KeyTree::find_value(Id key, std::string_view value_name) {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  for (Value& value : it->second)
    if (names_equal(value.name, value_name)) return &value;
  return nullptr;
}

const Value* KeyTree::find_value(Id key, std::string_view value_name) const {
  return const_cast<KeyTree*>(this)->find_value(key, value_name);
}

bool same_tree(const KeyTree& a, const KeyTree& b) {
  return same_key(a, KeyTree::kRoot, b, KeyTree::kRoot);
}

}  // namespace ts::reg
