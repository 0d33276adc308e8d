// The hive file layer on outside bytes: a hive file, a defaults file seeding a missing hive,
// or both, read through the registry calls; the first byte picks the placement and how often
// the rest is repeated (so that files pass the 64 KiB read buffer). Never crashes or hangs;
// an accepted file reads exactly as parsed, a refused one is kept aside byte for byte and the
// hive starts empty; a later write keeps every value and removes stale temporary files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_home.h"
#include "hive_store.h"
#include "registry_walk.h"

namespace {

namespace fs = std::filesystem;
using fuzz::require;
using ts::reg::KeyTree;

constexpr size_t kMaxText = 256 * 1024;

enum Placement { kHive, kDefaults, kBoth, kHiveWithLeftovers };

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void copy_key(const KeyTree& from, KeyTree::Id at, KeyTree& to, KeyTree::Id into) {
  to.values(into) = from.values(at);
  for (KeyTree::Id sub = from.first_subkey(at); sub != KeyTree::kNone; sub = from.next_sibling(sub))
    copy_key(from, sub, to, to.add_subkey(into, from.name(sub)));
}

// The files in the home whose names start with `prefix`.
std::vector<fs::path> files_starting(const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(fuzz::Home::get().path()))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

size_t count_subkeys(const KeyTree& tree, KeyTree::Id key) {
  size_t count = 0;
  for (KeyTree::Id sub = tree.first_subkey(key); sub != KeyTree::kNone; sub = tree.next_sibling(sub))
    ++count;
  return count;
}

// What opening every key through the calls costs: each call finds its key from the root.
size_t walk_cost(const KeyTree& tree, KeyTree::Id key, size_t depth) {
  const size_t siblings = count_subkeys(tree, key);
  size_t cost = depth + siblings * siblings;
  for (KeyTree::Id sub = tree.first_subkey(key); sub != KeyTree::kNone; sub = tree.next_sibling(sub))
    cost += walk_cost(tree, sub, depth + 1);
  return cost;
}

bool cheap_to_walk(const KeyTree& tree) { return walk_cost(tree, KeyTree::kRoot, 0) < 50000; }

// The hive as the registry calls show it when walking them is cheap enough, else as a store
// of its own reads the same file.
KeyTree seen_tree(bool through_calls) {
  if (through_calls) return fuzz::read_through_api(HKEY_CURRENT_USER);
  ts::reg::HiveStore store("hkcu.reg", "HKEY_CURRENT_USER");
  KeyTree copy;
  copy_key(store.read(), KeyTree::kRoot, copy, KeyTree::kRoot);
  return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const size_t kCopies[] = {1, 2, 40, 400};
  const auto placement = static_cast<Placement>(data[0] & 3);
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  for (size_t i = 0; i < kCopies[(data[0] >> 2) & 3] && text.size() + body.size() <= kMaxText; ++i)
    text += body;

  fuzz::Home& home = fuzz::Home::get();
  home.clear();
  const fs::path hive = fs::path(home.path()) / "hkcu.reg";
  if (placement != kDefaults) write_file(hive, text);
  if (placement == kDefaults || placement == kBoth)
    write_file(fs::path(home.defaults()) / "hkcu.reg", text);
  if (placement == kHiveWithLeftovers) write_file(hive.string() + ".tmp-Zz09aB", "left by a crash");

  ts::reg::ParseResult parsed = ts::reg::parse_hive(text);
  DWORD root_keys = 0, root_values = 0;
  require(RegQueryInfoKeyA(HKEY_CURRENT_USER, &root_keys, nullptr, &root_values, nullptr, nullptr) ==
              ERROR_SUCCESS,
          "the hive answers");
  const std::string problem = ts::registry_last_problem();
  const KeyTree seen = seen_tree(!parsed.ok() || cheap_to_walk(parsed.tree));
  require(count_subkeys(seen, KeyTree::kRoot) == root_keys &&
              seen.values(KeyTree::kRoot).size() == root_values,
          "the calls see the hive's root");
  if (parsed.ok()) {
    require(ts::reg::same_tree(seen, parsed.tree), "the hive reads as parsed");
    require(read_file(hive) == text, "the file is what was there or what seeded it");
    require(problem.empty(), "no problem reported for a good file");
  } else {
    parsed.tree = KeyTree();
    require(seen.key_count() == 1 && seen.values(KeyTree::kRoot).empty(), "a bad file reads empty");
    require(!problem.empty(), "a bad file is reported");
    if (placement == kDefaults) {
      require(!fs::exists(hive), "bad defaults are not copied");
    } else {
      require(!fs::exists(hive), "a bad hive is moved aside");
      const auto aside = files_starting("hkcu.reg.damaged-");
      require(aside.size() == 1 && read_file(aside[0]) == text, "the bad hive is kept whole");
    }
  }

  // A write keeps everything that was read, and only adds.
  require(ts::reg_set_string(HKEY_CURRENT_USER, "Fuzz\\Added", "value", "new"), "a write succeeds");
  KeyTree::Id fuzz = parsed.tree.find_subkey(KeyTree::kRoot, "Fuzz");
  if (fuzz == KeyTree::kNone) fuzz = parsed.tree.add_subkey(KeyTree::kRoot, "Fuzz");
  KeyTree::Id added = parsed.tree.find_subkey(fuzz, "Added");
  if (added == KeyTree::kNone) added = parsed.tree.add_subkey(fuzz, "Added");
  ts::reg::Value* slot = parsed.tree.find_value(added, "value");
  if (!slot) {
    parsed.tree.values(added).push_back({"value", 0, {}});
    slot = &parsed.tree.values(added).back();
  }
  slot->type = REG_SZ;
  slot->data = {'n', 'e', 'w', 0};
  ts::registry_reset();
  require(ts::reg::same_tree(seen_tree(cheap_to_walk(parsed.tree)), parsed.tree),
          "the written hive reads back with the one change");
  require(files_starting("hkcu.reg.tmp-").empty(), "no temporary file is left");
  return 0;
}
