// The octree over any packed bitmap bytes: one byte of maximum, a 40-byte header, a 256-entry
// colour table (or masks), the rows; the height is cut to the rows the bytes hold (the
// bitmap record carries no size). Never a crash, never more colours than the maximum.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "octree_quantizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kTable = 256 * sizeof(RGBQUAD);
  if (size < 1 + sizeof(BITMAPINFOHEADER)) return 0;
  const int16_t max = static_cast<int16_t>(data[0] % 64 == 0 ? 256 : data[0] % 64);
  MYBITMAP bm{};
  std::memcpy(&bm.header, data + 1, sizeof bm.header);
  size_t at = 1 + sizeof bm.header;
  std::vector<uint8_t> table(kTable);
  std::memcpy(table.data(), data + at, std::min(kTable, size - at));
  at = std::min(size, at + kTable);
  std::vector<uint8_t> rows(data + at, data + size);
  bm.colors = reinterpret_cast<const RGBQUAD*>(table.data());
  bm.bits = rows.data();

  const int64_t bits = int64_t{bm.header.biBitCount} * bm.header.biPlanes;
  if (bm.header.biWidth > 0 && bits > 0 && bm.header.biHeight != INT_MIN) {
    const int64_t stride = (int64_t{bm.header.biWidth} * bits + 31) / 32 * 4;
    const int64_t fit = stride > 0 ? static_cast<int64_t>(rows.size()) / stride : 0;
    const int64_t height = std::min<int64_t>(std::abs(int64_t{bm.header.biHeight}), fit);
    bm.header.biHeight = static_cast<int32_t>(bm.header.biHeight < 0 ? -height : height);
  }

  octree::OctreeQuantizer tree;
  if (max != 256) {
    tree.reset();
    tree.set_max_colors(max);
  }
  tree.quantize(bm);
  if (tree.leaf_count() > static_cast<uint32_t>(max)) std::abort();
  if (tree.palette().size() != tree.leaf_count()) std::abort();
  return 0;
}
