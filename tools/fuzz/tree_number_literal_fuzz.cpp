// Number literals of expression trees: the literal test and the reader never crash, and a
// NAME node answers the literal test exactly as the text does.
#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_collector.h"
#include "sheetmath/number_literal.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool literal = is_number_text(text.c_str());
  std::complex<double> value;
  int dimension = 0;
  if (mkNumber(text.c_str(), value, dimension)) {
    if (dimension < -1 || dimension > 8 || dimension == 7) fuzz::fail("dimension index out of range", text);
  }
  tree* name = buyname(text.c_str());
  if (!name) fuzz::fail("no node");
  if (name->is_number() != literal) fuzz::fail("node and text disagree", text);
  name->setPos(static_cast<int32_t>(size % 7) - 1);
  selltree(name);
  return 0;
}
