// Look-ups and comparison in a hive's key tree.
#include <algorithm>

#include "platform/registry_hive.h"

namespace ts::reg {
namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool names_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

Key* Key::find_subkey(std::string_view key_name) const {
  for (const auto& sub : subkeys)
    if (names_equal(sub->name, key_name)) return sub.get();
  return nullptr;
}

Value* Key::find_value(std::string_view value_name) {
  for (Value& value : values)
    if (names_equal(value.name, value_name)) return &value;
  return nullptr;
}

const Value* Key::find_value(std::string_view value_name) const {
  return const_cast<Key*>(this)->find_value(value_name);
}

Key& Key::add_subkey(std::string key_name) {
  subkeys.push_back(std::make_unique<Key>());
  subkeys.back()->name = std::move(key_name);
  return *subkeys.back();
}

bool same_tree(const Key& a, const Key& b) {
  if (a.name != b.name || a.values != b.values || a.subkeys.size() != b.subkeys.size())
    return false;
  for (size_t i = 0; i < a.subkeys.size(); ++i)
    if (!same_tree(*a.subkeys[i], *b.subkeys[i])) return false;
  return true;
}

}  // namespace ts::reg
