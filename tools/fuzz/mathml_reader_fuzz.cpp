// The MathML reader on any bytes: it answers a list (the element) or an error value, never
// throws, crashes or recurses without bound.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_collector.h"
#include "mathml/mathml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItsAllocator* gc = fuzz::collector();
  Anyval* v = mathml::read_mathml(gc, std::string_view(reinterpret_cast<const char*>(data), size));
  if (v == nullptr) fuzz::fail("null from the reader");
  if (v->type != List && v->type != Err) fuzz::fail("neither an element nor an error");
  return 0;
}
