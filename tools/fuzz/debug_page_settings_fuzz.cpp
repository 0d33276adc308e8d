// Reads the developer page's settings text and a typed number: whatever the text, the values
// written back read again to the same values, and a typed number is taken only from 16 to 256.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sheetdialogs/developer_views.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const DebugPageValues read = DebugPageValues::parse(input);
  const std::string written = read.format();
  require(DebugPageValues::parse(written).format() == written);
  if (const auto number = DebugPageValues::read_number(input))
    require(*number >= DebugPageValues::kMinNumber && *number <= DebugPageValues::kMaxNumber);
  return 0;
}
