// A 3-D plot's saved annotations and the data dropped onto it: the reader never reads past the
// bytes, what loads saves and loads back to the same bytes, and a drop of the same bytes as a
// bitmap, a metafile picture and an object descriptor adds at most one annotation, drawn safely.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plot3d/annotations.h"
#include "plot3d/scene_render.h"

namespace {
[[noreturn]] void plot_annotations_fuzz_fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t count = static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24);
  plot3d::AnnotationList list;
  if (list.load(data + 4, size - 4, count)) {
    const std::vector<uint8_t> saved = list.save();
    plot3d::AnnotationList again;
    if (!again.load(saved.data(), saved.size(), count)) plot_annotations_fuzz_fail("saved annotations do not load");
    if (again.save() != saved) plot_annotations_fuzz_fail("saved annotations do not load back the same");
  }
  const std::vector<uint8_t> bytes(data + 4, data + size);
  plot3d::AnnotationList dropped;
  const plot3d::AnnotationData offered{{plot3d::kBitmapFormatName, bytes},
                                      {plot3d::kMetafileFormatName, bytes},
                                      {plot3d::kObjectDescriptorName, bytes},
                                      {"Regions", bytes}};
  dropped.drop(offered, 3, 4);
  if (dropped.items().size() > 1) plot_annotations_fuzz_fail("one drop made more than one annotation");
  plot3d::RgbaImage image{16, 12, std::vector<uint8_t>(16 * 12 * 4, 0)};
  dropped.draw(image, 20, 10);
  list.draw(image, 20, 10);
  return 0;
}
