// Registry hive text: parsing never crashes, and an accepted text survives a write and a
// second parse unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/registry_hive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ts::reg::ParseResult first = ts::reg::parse_hive(text);
  if (!first.ok()) return 0;
  const std::string written = ts::reg::write_hive(first.tree, "HKEY_CURRENT_USER");
  const ts::reg::ParseResult second = ts::reg::parse_hive(written);
  if (!second.ok()) {
    std::fprintf(stderr, "written hive rejected at line %zu: %s\n", second.error_line,
                 second.error.c_str());
    std::abort();
  }
  if (!ts::reg::same_tree(first.tree, second.tree)) {
    std::fprintf(stderr, "hive changed by a write and a parse\n");
    std::abort();
  }
  if (ts::reg::write_hive(second.tree, "HKEY_CURRENT_USER") != written) {
    std::fprintf(stderr, "writing the hive is not stable\n");
    std::abort();
  }
  return 0;
}
