// Any bytes as an AVI file: it opens or says why not, and every frame it lists decodes or is
// refused without reading outside the bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "animation/avi_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  animation::AviReader reader;
  if (reader.open(animation::avi_memory_source(std::vector<uint8_t>(data, data + size))) !=
      animation::AviReader::Status::Ok) {
    if (reader.error().empty() || reader.frame_count() != 0) std::abort();
    return 0;
  }
  animation::AviFrame frame;
  for (size_t i = 0; i < reader.frame_count() && i < 8; ++i) {
    if (reader.frame(i, frame) &&
        frame.pixels.size() != static_cast<size_t>(reader.width()) * reader.height())
      std::abort();
  }
  return 0;
}
