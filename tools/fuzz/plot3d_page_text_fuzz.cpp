// Texts typed into the 3-D plot's page edits: the number and range rules accept a text only
// when it reads as one finite or infinite number, and a spin step on any text gives a text that
// the number rule reads back (or the position's value) and a position inside the spin's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plot3d/pages/float_spin.h"
#include "plot3d/pages/number_text.h"
#include "plot3d/pages/quick_plot_page.h"

namespace {

[[noreturn]] void page_text_fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  double v = 0;
  if (plot3d::pages::parse_number_text(text, v) && std::isnan(v) && text.find_first_of("nN") == std::string::npos) {
    page_text_fail("a NaN from a text without one", text);
  }
  double r = 0;
  plot3d::pages::parse_range_text(text, r);
  plot3d::pages::FloatSpin spin;
  for (int delta : {-1, 1, 7}) {
    const auto step = spin.delta(50, delta, text);
    if (!step) page_text_fail("no step with an edit", text);
    if (step->position < 0 || step->position > spin.divisions()) page_text_fail("position outside the range", text);
    double shown = 0;
    if (!plot3d::pages::parse_number_text(step->text, shown)) page_text_fail("the spin wrote an unreadable text", text);
  }
  return 0;
}
