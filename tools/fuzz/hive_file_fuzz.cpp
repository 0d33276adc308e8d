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

// The files in the home whose names start with `prefix`.
std::vector<fs::path> files_starting(const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(fuzz::Home::get().path()))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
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
  const KeyTree seen = fuzz::read_through_api(HKEY_CURRENT_USER);
  const std::string problem = ts::registry_last_problem();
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
  require(ts::reg::same_tree(fuzz::read_through_api(HKEY_CURRENT_USER), parsed.tree),
          "the written hive reads back with the one change");
  require(files_starting("hkcu.reg.tmp-").empty(), "no temporary file is left");
  return 0;
}
