// The saved archive part of a 3-D plot (box properties, lights, model settings): the reader
// never reads past the bytes, what loads saves and loads back to the same bytes, and the box
// properties read make an axes box (values it refuses left out).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plot3d/plot_box.h"
#include "plot3d/plot_state.h"

namespace {
[[noreturn]] void plot_archive_fuzz_fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plot3d::PlotState plot;
  if (!plot3d::load_plot_archive(plot, data, size)) return 0;
  plot3d::AxesBox box;
  plot3d::fill_axes_box(box, plot.box);
  const std::vector<uint8_t> saved = plot3d::save_plot_archive(plot, 0x90001);
  plot3d::PlotState again;
  if (!plot3d::load_plot_archive(again, saved.data(), saved.size())) plot_archive_fuzz_fail("a saved plot does not load");
  if (plot3d::save_plot_archive(again, 0x90001) != saved) plot_archive_fuzz_fail("a saved plot does not load back the same");
  return 0;
}
