// Stored test dumps: any bytes are read or refused without a crash; a dump read compares
// equal to itself, and its entries hold every line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tsrytest/stored_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tsrytest::StoredDump dump;
  std::string problem;
  if (!tsrytest::read_stored_dump(bytes, dump, problem)) return 0;
  if (!tsrytest::compare_dumps(dump, dump).empty()) {
    std::fprintf(stderr, "a dump differs from itself\n");
    std::abort();
  }
  size_t chars = 0;
  for (const tsrytest::DumpEntry& e : dump.entries)
    for (const std::string& line : e.lines) chars += line.size();
  if (chars > size) {
    std::fprintf(stderr, "more text read than given\n");
    std::abort();
  }
  tsrytest::StoredDump empty;
  (void)tsrytest::describe_differences(tsrytest::compare_dumps(empty, dump));
  return 0;
}
