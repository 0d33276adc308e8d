// The registry calls on outside names, paths and data: a sequence of calls decoded from the
// input runs against the file-backed registry and against a plain model of it. Paths may be
// deep, names long and data sizes at the limits; every answer, the whole tree and the tree
// read back from the file after each reset must match the model.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_home.h"
#include "registry_walk.h"

namespace {

using fuzz::require;
using ts::reg::KeyTree;
using ts::reg::Value;

// The input, read byte by byte (zeros past its end).
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t number(int bytes) {
    uint32_t n = 0;
    for (int i = 0; i < bytes; ++i) n = n << 8 | byte();
    return n;
  }
  // A name or path: a few raw bytes, or a short unit repeated a few times or a number of
  // times at one of the limits (names of 255 and 16,383 bytes, 512 keys deep), which makes
  // long names and deep paths. NUL bytes become '0' (C names cannot hold them).
  std::string text() {
    static const size_t kLimits[] = {255, 256, 511, 512, 513, 16383, 16384};
    const uint8_t kind = byte();
    std::string unit;
    const size_t length = kind < 224 ? kind % 24 : 1 + kind % 2;
    for (size_t i = 0; i < length; ++i) {
      const char c = static_cast<char>(byte());
      unit.push_back(c ? c : '0');
    }
    if (kind < 224) return unit;
    const uint8_t count = byte();
    std::string out;
    for (size_t n = count < 240 ? count % 40 : kLimits[count % 7]; n > 0; --n) out += unit;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The registry as it should be: case-insensitive names, keys in creation order.
struct ModelKey {
  std::string name;
  std::vector<std::unique_ptr<ModelKey>> subkeys;
  std::vector<Value> values;

  ModelKey* find(const std::string& wanted) {
    for (auto& sub : subkeys)
      if (ts::reg::names_equal(sub->name, wanted)) return sub.get();
    return nullptr;
  }
  Value* value(const std::string& wanted) {
    for (Value& v : values)
      if (ts::reg::names_equal(v.name, wanted)) return &v;
    return nullptr;
  }
};

// The parts of a path, or false when a part or the depth is over its limit.
bool split(const std::string& path, std::vector<std::string>& parts) {
  parts.clear();
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(path.find('\\', start), path.size());
    if (end - start > ts::reg::kMaxKeyNameLength) return false;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (end == path.size()) break;
    start = end + 1;
  }
  return parts.size() <= ts::reg::kMaxKeyDepth;
}

ModelKey* find(ModelKey& root, const std::vector<std::string>& parts, size_t depth) {
  ModelKey* key = &root;
  for (size_t i = 0; i < depth && key; ++i) key = key->find(parts[i]);
  return key;
}

void fill(const ModelKey& key, KeyTree& tree, KeyTree::Id at) {
  tree.values(at) = key.values;
  for (const auto& sub : key.subkeys) fill(*sub, tree, tree.add_subkey(at, sub->name));
}

// The sum of the depths of the keys: the cost of walking the tree through the calls, each of
// which finds its key from the root again.
size_t walk_cost(const ModelKey& key, size_t depth) {
  size_t cost = depth;
  for (const auto& sub : key.subkeys) cost += walk_cost(*sub, depth + 1);
  return cost;
}

// The tree seen through the calls (when walking it is cheap enough) and the hive file both
// hold what the model holds.
void require_same(const ModelKey& model, const char* when) {
  KeyTree expected;
  fill(model, expected, KeyTree::kRoot);
  if (walk_cost(model, 0) < 20000)
    require(ts::reg::same_tree(fuzz::read_through_api(HKEY_CURRENT_USER), expected), when);
  std::ifstream in(fuzz::Home::get().path() + "/hkcu.reg", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const ts::reg::ParseResult file = ts::reg::parse_hive(text);
  require(file.ok() && ts::reg::same_tree(file.tree, expected), when);
}

// Value data: a few bytes from the input, or a string of letters one byte past the size
// limit (values at the limit are accepted, as the tests show; here they would cost a MiB of
// text on every later write).
std::vector<BYTE> make_data(Input& in) {
  const uint8_t kind = in.byte();
  const size_t size = kind >= 250 ? ts::reg::kMaxValueSize + 1 : kind % 32;
  std::vector<BYTE> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<BYTE>(kind >= 250 ? 'a' + i % 26 : in.byte());
  return data;
}

DWORD make_type(Input& in) {
  static const DWORD kTypes[] = {REG_NONE, REG_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ};
  const uint8_t pick = in.byte();
  return pick < 250 ? kTypes[pick % 5] : in.number(4);
}

class Run {
 public:
  explicit Run(Input& in) : in_(in) {}

  void step() {
    switch (in_.byte() % 7) {
      case 0: create(); break;
      case 1: open(); break;
      case 2: set(); break;
      case 3: query(); break;
      case 4: delete_value(); break;
      case 5: delete_key(); break;
      default:
        require_same(model_, "the tree matches the model");
        ts::registry_reset();
        require_same(model_, "the tree read back from the file matches the model");
    }
  }

  void finish() {
    require_same(model_, "the final tree matches the model");
    ts::registry_reset();
    require_same(model_, "the final file matches the model");
  }

 private:
  void create() {
    const std::string path = in_.text();
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG rc = RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, &disposition);
    if (!split(path, parts_)) return require(rc == ERROR_INVALID_PARAMETER, "create: limits");
    require(rc == ERROR_SUCCESS, "create succeeds");
    RegCloseKey(key);
    ModelKey* at = &model_;
    bool created = false;
    for (const std::string& part : parts_) {
      ModelKey* next = at->find(part);
      if (!next) {
        at->subkeys.push_back(std::make_unique<ModelKey>());
        next = at->subkeys.back().get();
        next->name = part;
        created = true;
      }
      at = next;
    }
    require(disposition == (created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY),
            "create: disposition");
  }

  // The key of a path from the input, opened; null (with the answer checked) when it is not.
  HKEY open_key(ModelKey*& model) {
    const std::string path = in_.text();
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
    model = nullptr;
    if (!split(path, parts_)) {
      require(rc == ERROR_INVALID_PARAMETER, "open: limits");
      return nullptr;
    }
    model = find(model_, parts_, parts_.size());
    require(rc == (model ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND), "open: found as modelled");
    return key;
  }

  void open() {
    ModelKey* model = nullptr;
    if (HKEY key = open_key(model)) RegCloseKey(key);
  }

  void set() {
    ModelKey* model = nullptr;
    HKEY key = open_key(model);
    const std::string name = in_.text();
    const DWORD type = make_type(in_);
    const std::vector<BYTE> data = make_data(in_);
    if (!key) return;
    const LONG rc = RegSetValueExA(key, name.c_str(), 0, type, data.data(),
                                   static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    if (data.size() > ts::reg::kMaxValueSize || name.size() > ts::reg::kMaxValueNameLength)
      return require(rc == ERROR_INVALID_PARAMETER, "set: limits");
    require(rc == ERROR_SUCCESS, "set succeeds");
    Value* slot = model->value(name);
    if (!slot) {
      model->values.push_back({name, 0, {}});
      slot = &model->values.back();
    }
    slot->type = type;
    slot->data.assign(data.begin(), data.end());
  }

  void query() {
    ModelKey* model = nullptr;
    HKEY key = open_key(model);
    const std::string name = in_.text();
    if (!key) return;
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
    const Value* expected = model->value(name);
    require(rc == (expected ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND), "query: found as modelled");
    if (expected) {
      std::vector<BYTE> data(size + 1);
      rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &size);
      require(rc == ERROR_SUCCESS && type == expected->type &&
                  std::equal(data.begin(), data.begin() + size, expected->data.begin(),
                             expected->data.end()),
              "query: the value as set");
    }
    RegCloseKey(key);
  }

  void delete_value() {
    ModelKey* model = nullptr;
    HKEY key = open_key(model);
    const std::string name = in_.text();
    if (!key) return;
    const LONG rc = RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
    auto& values = model->values;
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const Value& v) { return ts::reg::names_equal(v.name, name); });
    require(rc == (it != values.end() ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND), "delete value");
    if (it != values.end()) values.erase(it);
  }

  void delete_key() {
    const std::string path = in_.text();
    const LONG rc = RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    if (!split(path, parts_)) return require(rc == ERROR_INVALID_PARAMETER, "delete key: limits");
    if (parts_.empty()) return require(rc == ERROR_ACCESS_DENIED, "delete key: the root");
    ModelKey* owner = find(model_, parts_, parts_.size() - 1);
    ModelKey* key = owner ? owner->find(parts_.back()) : nullptr;
    if (!key) return require(rc == ERROR_FILE_NOT_FOUND, "delete key: missing");
    if (!key->subkeys.empty()) return require(rc == ERROR_KEY_HAS_CHILDREN, "delete key: children");
    require(rc == ERROR_SUCCESS, "delete key succeeds");
    auto& subkeys = owner->subkeys;
    subkeys.erase(std::find_if(subkeys.begin(), subkeys.end(),
                               [&](const auto& sub) { return sub.get() == key; }));
  }

  Input& in_;
  ModelKey model_;
  std::vector<std::string> parts_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home::get().clear();
  Input in(data, size);
  Run run(in);
  for (int steps = 0; steps < 24 && !in.done(); ++steps) run.step();
  run.finish();
  return 0;
}
