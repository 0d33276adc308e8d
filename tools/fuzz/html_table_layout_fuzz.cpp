// The web page's table layout over any boxes: it ends, and either places every region in a
// table whose cells tile the grid once each, or refuses with "HTMLRegionOverlap".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "htmlexport/html_table_layout.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

class Content final : public htmlReg {
 public:
  void write(HTMLWriter&, const HtmlRegionContext&) const override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int tolerance = data[0] % 8;
  const bool multiple = (data[1] & 1) != 0;
  std::vector<LayoutBox> boxes;
  // Four 16-bit values a box, at most 64 boxes.
  for (size_t at = 2; at + 8 <= size && boxes.size() < 64; at += 8) {
    int16_t v[4];
    std::memcpy(v, data + at, sizeof v);
    boxes.push_back({v[0], static_cast<int32_t>(v[0]) + (v[1] & 0x3ff), v[2], static_cast<int32_t>(v[2]) + (v[3] & 0x3ff)});
  }
  std::vector<Content> contents(boxes.size());
  std::vector<const htmlReg*> pointers;
  for (const Content& c : contents) pointers.push_back(&c);
  mathml::block_alloc arena(4096);
  try {
    const ElementList elements = make_grid_elements(arena, boxes, tolerance, pointers);
    const htmlReg* layout = arrange_elements(arena, elements, multiple);
    require(layout != nullptr);
    if (multiple) return 0;
    const auto* table = static_cast<const htmlTable*>(layout);
    std::set<const htmlReg*> placed;
    std::set<std::pair<int, int>> cells;
    for (const tableElement* e : table->elements()) {
      if (e->content != nullptr) require(placed.insert(e->content).second);
      for (int r = e->block.row0; r < e->block.row1; ++r)
        for (int c = e->block.col0; c < e->block.col1; ++c) require(cells.insert({r, c}).second);
    }
    require(placed.size() == boxes.size());
  } catch (const std::runtime_error& e) {
    require(std::string(e.what()) == "HTMLRegionOverlap");
  }
  return 0;
}
