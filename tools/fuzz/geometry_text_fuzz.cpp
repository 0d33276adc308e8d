// The text forms of rectangles, boxes and colours: any text parses into a field count within
// range, and whatever was read prints and parses back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sheetcore/colors.h"
#include "sheetcore/geometry.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* c = text.c_str();

  shpRect r(1, 2, 3, 4);
  const int nr = r.from_string(c);
  require(nr >= 0 && nr <= 4);
  shpRect r2;
  require(r2.from_string(r.to_string().c_str()) == 4 && r2 == r);

  shpBox b(1, 2, 3, 4, 5, 6);
  const int nb = b.from_string(c);
  require(nb >= 0 && nb <= 6);
  shpBox b2;
  require(b2.from_string(b.to_string().c_str()) == 6 && b2 == b);

  tsryRGBcolor color(9, 9, 9);
  const int nc = color.read(c);
  require(nc >= 0 && nc <= 3);
  char buffer[16];
  color.write(buffer, sizeof buffer);
  tsryRGBcolor again;
  require(again.read(buffer) == 3 && again == color);
  return 0;
}
