// Structured data files as READ reads them: the reader never crashes, always moves forward
// while it reports more numbers, ends on any input, and never gives a NaN that could pass
// for a value reference.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data_file_reader.h"
#include "values/embedded.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FILE* stream = ::fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (stream == nullptr) return 0;
  for (size_t steps = 0;; ++steps) {
    if (steps > size + 1) fail("the reader does not come to an end");
    const long before = std::ftell(stream);
    const cengxfn::DataFileStep step = cengxfn::read_data_step(stream);
    if (is_embedded(step.value)) fail("a number reads as a value reference");
    if (step.error && !step.last) fail("an error without the end-of-file flag");
    if (step.last) break;
    if (std::ftell(stream) <= before) fail("more numbers reported without moving forward");
  }
  std::fclose(stream);
  return 0;
}
