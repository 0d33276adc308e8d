// The Win32 registry calls over the file-backed hives, and their convenience helpers.
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "hive_store.h"
#include "platform/registry.h"

// An open key: the hive and the key's path from the hive root. Keys are found again by
// path on every call, so a handle to a key deleted meanwhile reports it missing.
struct ts_registry_key {
  int hive;
  std::vector<std::string> path;
};

namespace {

using ts::reg::HiveStore;
using ts::reg::KeyTree;
using ts::reg::Value;
using Id = KeyTree::Id;

ts_registry_key g_roots[] = {{0, {}}, {1, {}}, {2, {}}};

struct Registry {
  std::mutex mutex;
  // The class registrations of an installation are its own: a newer installation's replace the
  // user's copies; the user's settings keep theirs.
  HiveStore hives[3] = {{"hkcr.reg", "HKEY_CLASSES_ROOT", HiveStore::Defaults::replace},
                        {"hkcu.reg", "HKEY_CURRENT_USER", HiveStore::Defaults::add_missing},
                        {"hklm.reg", "HKEY_LOCAL_MACHINE", HiveStore::Defaults::add_missing}};
  std::unordered_set<HKEY> open_keys;

  // The key behind a handle, or null for a handle that is not open.
  const ts_registry_key* checked(HKEY key) const {
    for (auto& root : g_roots)
      if (key == &root) return key;
    return open_keys.count(key) ? key : nullptr;
  }

  HKEY open(int hive, std::vector<std::string> path) {
    auto* key = new ts_registry_key{hive, std::move(path)};
    open_keys.insert(key);
    return key;
  }
};

Registry& registry() {
  static Registry* state = new Registry;  // stays usable during static destruction
  return *state;
}

// Runs one registry call under the registry lock; running out of memory is a result code.
template <class Call>
LONG locked_call(Call&& call) {
  try {
    std::lock_guard lock(registry().mutex);
    return call(registry());
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  }
}

// `base` followed by the parts of `sub_key` ("a\\b\\c"; empty parts are skipped).
bool extend_path(std::vector<std::string> base, const char* sub_key, std::vector<std::string>& out) {
  out = std::move(base);
  if (!sub_key) return true;
  for (const char* part = sub_key;;) {
    const char* end = std::strchr(part, '\\');
    const size_t length = end ? static_cast<size_t>(end - part) : std::strlen(part);
    if (length > ts::reg::kMaxKeyNameLength) return false;
    if (length) out.emplace_back(part, length);
    if (!end) break;
    part = end + 1;
  }
  return out.size() <= ts::reg::kMaxKeyDepth;
}

// The key at the first `depth` parts of `path`, or kNone.
Id find_key(const KeyTree& tree, const std::vector<std::string>& path, size_t depth) {
  Id key = KeyTree::kRoot;
  for (size_t i = 0; i < depth && key != KeyTree::kNone; ++i) key = tree.find_subkey(key, path[i]);
  return key;
}

Id find_key(const KeyTree& tree, const std::vector<std::string>& path) {
  return find_key(tree, path, path.size());
}

std::string value_name(const char* name) { return name ? name : ""; }

// Copies a name with its NUL; `size` is the buffer size in, the length without NUL out.
// A short buffer gives ERROR_MORE_DATA with `size` set to the buffer size needed.
LONG copy_name(std::string_view text, char* buffer, DWORD* size) {
  if (*size < text.size() + 1) {
    *size = static_cast<DWORD>(text.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  *size = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

// Copies value data; with `buffer` null only the size is reported.
LONG copy_data(const Value& value, DWORD* type, BYTE* buffer, DWORD* size) {
  if (type) *type = value.type;
  if (!buffer) {
    if (size) *size = static_cast<DWORD>(value.data.size());
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_PARAMETER;
  const DWORD room = *size;
  *size = static_cast<DWORD>(value.data.size());
  if (room < value.data.size()) return ERROR_MORE_DATA;
  if (!value.data.empty()) std::memcpy(buffer, value.data.data(), value.data.size());
  return ERROR_SUCCESS;
}

using Path = std::vector<std::string>;

// Runs `call(reg, base, path)` under the lock with the path of `sub_key` below the open key
// `parent`.
template <class Call>
LONG with_sub_path(HKEY parent, const char* sub_key, Call&& call) {
  return locked_call([&](Registry& reg) -> LONG {
    const ts_registry_key* base = reg.checked(parent);
    if (!base) return ERROR_INVALID_HANDLE;
    Path path;
    if (!extend_path(base->path, sub_key, path)) return ERROR_INVALID_PARAMETER;
    return call(reg, *base, path);
  });
}

// Runs `call(tree, id)` under the lock on the key an open handle names, as it is now.
template <class Call>
LONG with_key_read(HKEY key, Call&& call) {
  return locked_call([&](Registry& reg) -> LONG {
    const ts_registry_key* handle = reg.checked(key);
    if (!handle) return ERROR_INVALID_HANDLE;
    const KeyTree& tree = reg.hives[handle->hive].read();
    const Id found = find_key(tree, handle->path);
    if (found == KeyTree::kNone) return ERROR_FILE_NOT_FOUND;
    return call(tree, found);
  });
}

}  // namespace

const HKEY HKEY_CLASSES_ROOT = &g_roots[0];
const HKEY HKEY_CURRENT_USER = &g_roots[1];
const HKEY HKEY_LOCAL_MACHINE = &g_roots[2];

LONG RegOpenKeyExA(HKEY parent, const char* sub_key, DWORD, REGSAM, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return with_sub_path(parent, sub_key, [&](Registry& reg, const ts_registry_key& base, Path& path) -> LONG {
    if (find_key(reg.hives[base.hive].read(), path) == KeyTree::kNone) return ERROR_FILE_NOT_FOUND;
    *result = reg.open(base.hive, std::move(path));
    return ERROR_SUCCESS;
  });
}

LONG RegCreateKeyExA(HKEY parent, const char* sub_key, DWORD, char*, DWORD, REGSAM, void*,
                     HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return with_sub_path(parent, sub_key, [&](Registry& reg, const ts_registry_key& base, Path& path) -> LONG {
    HiveStore& hive = reg.hives[base.hive];
    bool created = false;
    if (find_key(hive.read(), path) == KeyTree::kNone) {
      const size_t parent_depth = base.path.size();
      const LONG rc = hive.write([&](KeyTree& tree, bool& changed) {
        Id key = find_key(tree, path, parent_depth);
        if (key == KeyTree::kNone) return ERROR_FILE_NOT_FOUND;  // the parent was deleted
        for (size_t i = parent_depth; i < path.size(); ++i) {
          Id sub = tree.find_subkey(key, path[i]);
          if (sub == KeyTree::kNone) {
            sub = tree.add_subkey(key, path[i]);
            created = true;
          }
          key = sub;
        }
        changed = created;
        return ERROR_SUCCESS;
      });
      if (rc != ERROR_SUCCESS) return rc;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = reg.open(base.hive, std::move(path));
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY key) {
  return locked_call([&](Registry& reg) {
    for (auto& root : g_roots)
      if (key == &root) return ERROR_SUCCESS;
    if (!reg.open_keys.erase(key)) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
  });
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  return with_key_read(key, [&](const KeyTree& tree, Id found) -> LONG {
    const Value* value = tree.find_value(found, value_name(name));
    if (!value) return ERROR_FILE_NOT_FOUND;
    return copy_data(*value, type, data, size);
  });
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  const std::string value = value_name(name);
  if ((!data && size) || size > ts::reg::kMaxValueSize ||
      value.size() > ts::reg::kMaxValueNameLength)
    return ERROR_INVALID_PARAMETER;
  return locked_call([&](Registry& reg) {
    const ts_registry_key* handle = reg.checked(key);
    if (!handle) return ERROR_INVALID_HANDLE;
    return reg.hives[handle->hive].write([&](KeyTree& tree, bool& changed) {
      const Id found = find_key(tree, handle->path);
      if (found == KeyTree::kNone) return ERROR_FILE_NOT_FOUND;
      Value* slot = tree.find_value(found, value);
      if (!slot) {
        std::vector<Value>& values = tree.values(found);
        values.push_back(Value{value, 0, {}});
        slot = &values.back();
      }
      slot->type = type;
      slot->data.assign(data, data + size);
      changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegDeleteValueA(HKEY key, const char* name) {
  const std::string value = value_name(name);
  return locked_call([&](Registry& reg) {
    const ts_registry_key* handle = reg.checked(key);
    if (!handle) return ERROR_INVALID_HANDLE;
    HiveStore& hive = reg.hives[handle->hive];
    const KeyTree& current = hive.read();
    const Id key_now = find_key(current, handle->path);
    if (key_now == KeyTree::kNone || !current.find_value(key_now, value)) return ERROR_FILE_NOT_FOUND;
    return hive.write([&](KeyTree& tree, bool& changed) {
      const Id found = find_key(tree, handle->path);
      if (found == KeyTree::kNone || !tree.find_value(found, value)) return ERROR_FILE_NOT_FOUND;
      auto& values = tree.values(found);
      for (auto it = values.begin(); it != values.end(); ++it) {
        if (ts::reg::names_equal(it->name, value)) {
          values.erase(it);
          changed = true;
          return ERROR_SUCCESS;
        }
      }
      return ERROR_FILE_NOT_FOUND;
    });
  });
}

LONG RegDeleteKeyA(HKEY parent, const char* sub_key) {
  if (!sub_key) return ERROR_INVALID_PARAMETER;
  return with_sub_path(parent, sub_key, [&](Registry& reg, const ts_registry_key& base, Path& path) -> LONG {
    if (path.empty()) return ERROR_ACCESS_DENIED;  // a hive root
    HiveStore& hive = reg.hives[base.hive];
    if (find_key(hive.read(), path) == KeyTree::kNone) return ERROR_FILE_NOT_FOUND;
    return hive.write([&](KeyTree& tree, bool& changed) {
      const Id key = find_key(tree, path);
      if (key == KeyTree::kNone) return ERROR_FILE_NOT_FOUND;
      if (tree.first_subkey(key) != KeyTree::kNone) return ERROR_KEY_HAS_CHILDREN;
      tree.remove_subkey(find_key(tree, path, path.size() - 1), key);
      changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD*, char* class_name,
                   DWORD* class_size, void*) {
  if (!name || !name_size) return ERROR_INVALID_PARAMETER;
  return with_key_read(key, [&](const KeyTree& tree, Id found) -> LONG {
    const Id sub = tree.subkey_at(found, index);
    if (sub == KeyTree::kNone) return ERROR_NO_MORE_ITEMS;
    const LONG rc = copy_name(tree.name(sub), name, name_size);
    if (rc == ERROR_SUCCESS && class_size) {  // keys carry no class
      if (class_name && *class_size) class_name[0] = '\0';
      *class_size = 0;
    }
    return rc;
  });
}

LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD*, DWORD* type,
                   BYTE* data, DWORD* data_size) {
  if (!name || !name_size) return ERROR_INVALID_PARAMETER;
  return with_key_read(key, [&](const KeyTree& tree, Id found) -> LONG {
    const std::vector<Value>& values = tree.values(found);
    if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& value = values[index];
    const LONG rc = copy_name(value.name, name, name_size);
    if (rc != ERROR_SUCCESS) return rc;
    return copy_data(value, type, data, data_size);
  });
}

LONG RegQueryInfoKeyA(HKEY key, DWORD* sub_keys, DWORD* max_sub_key_len, DWORD* value_count,
                      DWORD* max_value_name_len, DWORD* max_value_len) {
  return with_key_read(key, [&](const KeyTree& tree, Id found) -> LONG {
    size_t count = 0, longest_key = 0, longest_name = 0, largest = 0;
    for (Id sub = tree.first_subkey(found); sub != KeyTree::kNone; sub = tree.next_sibling(sub)) {
      ++count;
      longest_key = std::max(longest_key, tree.name(sub).size());
    }
    const std::vector<Value>& values = tree.values(found);
    for (const Value& value : values) {
      longest_name = std::max(longest_name, value.name.size());
      largest = std::max(largest, value.data.size());
    }
    if (sub_keys) *sub_keys = static_cast<DWORD>(count);
    if (max_sub_key_len) *max_sub_key_len = static_cast<DWORD>(longest_key);
    if (value_count) *value_count = static_cast<DWORD>(values.size());
    if (max_value_name_len) *max_value_name_len = static_cast<DWORD>(longest_name);
    if (max_value_len) *max_value_len = static_cast<DWORD>(largest);
    return ERROR_SUCCESS;
  });
}

namespace ts {
namespace {

bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

std::string registry_last_problem() {
  std::lock_guard lock(registry().mutex);
  return reg::last_problem();
}

void registry_reset() {
  std::lock_guard lock(registry().mutex);
  for (HiveStore& hive : registry().hives) hive.reset();
  reg::clear_problem();
}

uint64_t registry_changes() { return reg::tree_changes(); }

std::string reg_get_string(HKEY root, const std::string& key, const std::string& name,
                           const std::string& fallback) {
  if (has_nul(key) || has_nul(name)) return fallback;  // the C calls would read a shorter name
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return fallback;
  std::string result = fallback;
  DWORD type = REG_NONE, size = 0;
  if (RegQueryValueExA(opened, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      type == REG_SZ) {
    std::vector<BYTE> data(size + 1);  // never empty, so the buffer is never null
    if (RegQueryValueExA(opened, name.c_str(), nullptr, &type, data.data(), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ) {
      const char* text = reinterpret_cast<const char*>(data.data());
      result.assign(text, strnlen(text, size));  // up to the terminating NUL
    }
  }
  RegCloseKey(opened);
  return result;
}

bool reg_set_string(HKEY root, const std::string& key, const std::string& name,
                    const std::string& value) {
  if (has_nul(key) || has_nul(name)) return false;
  HKEY opened = nullptr;
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG rc = RegSetValueExA(opened, name.c_str(), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(opened);
  return rc == ERROR_SUCCESS;
}

}  // namespace ts
