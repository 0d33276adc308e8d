#include <cstdio>
#include <cstring>

#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/region.h"

namespace {

// One twelfth of an inch at 96 dots per inch.
constexpr int32_t kGridUnitX = 8;
constexpr int32_t kGridUnitY = 8;

std::string header_line(docRegion& r, const shpPoint* position) {
  const shpBox b = r.getBox();
  const int32_t x = position != nullptr ? position->x : b.left();
  const int32_t y = position != nullptr ? position->y : b.alignPtY();
  const char* type = r.getType();
  if (std::strcmp(type, "BMP") == 0 || std::strcmp(type, "WMF") == 0) type = "EQN";
  char line[128];
  std::snprintf(line, sizeof line, ".%s %d %d %lu %d %d %d", type, y / kGridUnitY, x / kGridUnitX,
                r.get_region_tag(), r.GetFlag(0x10), r.GetFlag(0x8), r.getSelectState() == 2 ? 1 : 0);
  return line;
}

}  // namespace

int docRegion::WriteRegionHeader(TSRY_FILE* file, const shpPoint* position) {
  return wrtrec_cstring(file, header_line(*this, position)) == 0 ? 1 : 0;
}

int docRegion::WriteRegionHeader(std::string& text, const shpPoint* position) {
  text += header_line(*this, position) + "\n";
  return 1;
}

int docRegion::WriteRegionAttributes(TSRY_FILE* file) {
  for (const auto& a : attributes_) (a ? *a : docRegionAttribute()).unparse(file);
  return 1;
}

int docRegion::WriteRegionAttributes(std::string& text) {
  for (const auto& a : attributes_) (a ? *a : docRegionAttribute()).unparse(text);
  return 1;
}
