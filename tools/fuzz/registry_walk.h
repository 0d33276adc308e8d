// The whole of a hive as the registry calls show it, as a key tree.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_hive.h"

namespace fuzz {

inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

inline void walk_key(HKEY key, ts::reg::KeyTree& tree, ts::reg::KeyTree::Id at) {
  DWORD values = 0, longest_name = 0, largest = 0;
  require(RegQueryInfoKeyA(key, nullptr, nullptr, &values, &longest_name, &largest) == ERROR_SUCCESS,
          "key information");
  std::vector<char> name(longest_name + 1);
  std::vector<BYTE> data(largest + 1);
  for (DWORD i = 0; i < values; ++i) {
    DWORD name_size = static_cast<DWORD>(name.size()), type = 0,
          data_size = static_cast<DWORD>(data.size());
    require(RegEnumValueA(key, i, name.data(), &name_size, nullptr, &type, data.data(), &data_size) ==
                ERROR_SUCCESS,
            "value enumeration");
    tree.values(at).push_back(
        {std::string(name.data(), name_size), type, {data.begin(), data.begin() + data_size}});
  }
  for (DWORD i = 0;; ++i) {
    char sub[256];
    DWORD size = sizeof sub;
    const LONG rc = RegEnumKeyExA(key, i, sub, &size, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    require(rc == ERROR_SUCCESS, "key enumeration");
    HKEY opened = nullptr;
    require(RegOpenKeyExA(key, sub, 0, KEY_READ, &opened) == ERROR_SUCCESS, "opening a listed key");
    walk_key(opened, tree, tree.add_subkey(at, std::string(sub, size)));
    RegCloseKey(opened);
  }
}

inline ts::reg::KeyTree read_through_api(HKEY root) {
  ts::reg::KeyTree tree;
  walk_key(root, tree, ts::reg::KeyTree::kRoot);
  return tree;
}

}  // namespace fuzz
