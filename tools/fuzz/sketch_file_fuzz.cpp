// Sketch files as "csketchfile_tss" reads them: the reader ends on any input, stores at most
// its limit of entries, and every value is a number at most 1e10 that cannot pass for a value
// reference.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_collector.h"
#include "sketch_file.h"
#include "values/embedded.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* in = ::fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!in) return 0;
  fileexchange::SketchPoints points;
  const bool ok = fileexchange::read_sketch(in, points);
  std::fclose(in);
  if (!ok) return 0;
  if (points.x.empty() || points.x.size() != points.y.size() || points.x.size() > 16002)
    fuzz::fail("a malformed point list");
  for (size_t k = 0; k < points.x.size(); ++k)
    if (is_embedded(points.x[k]) || is_embedded(points.y[k]) || points.x[k] > 1e10 || points.y[k] > 1e10)
      fuzz::fail("a value out of range");
  return 0;
}
