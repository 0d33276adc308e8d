// Saved axes boxes (the box's values, its axes and planes, old records with blobs): the reader
// never reads past the bytes, and a box that loads saves and loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plot3d/axis_persistence.h"

namespace {
[[noreturn]] void axes_box_fuzz_fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

std::vector<uint8_t> axes_box_fuzz_save(const plot3d::AxesBox& box) {
  plot3d::ArchiveWriter w;
  plot3d::save_axes_box(w, box, true);
  return w.bytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the form: with sub-objects, or the box's own values of an old record.
  const bool follow = data[0] & 1;
  plot3d::AxesBox box;
  try {
    plot3d::ArchiveReader in(data + 1, size - 1);
    plot3d::load_axes_box(in, box, follow, follow ? plot3d::kBoxVersion : 0x7000B);
  } catch (const plot3d::ArchiveEnd&) {
    return 0;
  }
  const std::vector<uint8_t> saved = axes_box_fuzz_save(box);
  plot3d::AxesBox again;
  try {
    plot3d::ArchiveReader in(saved.data(), saved.size());
    plot3d::load_axes_box(in, again, true);
  } catch (const plot3d::ArchiveEnd&) {
    axes_box_fuzz_fail("a saved box does not load");
  }
  if (axes_box_fuzz_save(again) != saved) axes_box_fuzz_fail("a saved box does not load back the same");
  return 0;
}
