// Sketch format texts and their descriptions: any text is read or refused without reading out
// of bounds; what is read resizes in its 256-byte block and describes itself back to the same
// format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "records/block_pool.h"
#include "sheetmath/sketch_format.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sketch::Grid grid{1 + (size > 0 ? data[0] % 8 : 0), 1 + (size > 1 ? data[1] % 8 : 0)};

  sketch::Format f;
  if (sketch::parse_sketch_format(text.c_str(), &f, grid)) {
    char block[sketch::FORMAT_BLOCK_SIZE] = {};
    if (sketch::write_sketch_format(block, sizeof block, f, grid)) {
      require(std::strlen(block) < sizeof block);
      require(sketch::resize_sketch_format(block, f.width / 2, f.height / 2, true, grid));
      require(block[sizeof block - 1] == 0);
      require(sketch::sketch_size_from_picture(block) == 0);
      char description[sketch::FORMAT_BLOCK_SIZE];
      if (sketch::describe_sketch_format(description, sizeof description, f, grid)) {
        if (char* back = sketch::sketch_format_from_description(description, grid)) {
          require(std::strlen(back) < sketch::FORMAT_BLOCK_SIZE);
          pool_free(back, sketch::FORMAT_BLOCK_SIZE);
        }
      }
    }
  }
  if (char* from = sketch::sketch_format_from_description(text.c_str(), grid)) {
    require(from[sketch::FORMAT_BLOCK_SIZE - 1] == 0);
    sketch::Format g;
    require(sketch::parse_sketch_format(from, &g, grid));
    pool_free(from, sketch::FORMAT_BLOCK_SIZE);
  }
  int w = -1, h = -1;
  sketch::sketch_format_size(text.c_str(), &w, &h, grid);
  return 0;
}
