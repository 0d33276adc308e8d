// Saved 3-D plot settings (a model's versioned settings, a light's 28 bytes): the readers
// never read past the bytes, and a model that loads saves and loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plot3d/light.h"
#include "plot3d/model_persistence.h"

namespace {
[[noreturn]] void settings_fuzz_fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plot3d::Light light;
  if (light.load(data, size) && light.save().size() != plot3d::Light::kSavedSize) settings_fuzz_fail("light size");
  plot3d::PlotModel model;
  if (!plot3d::load_model(model, data, size)) return 0;
  const std::vector<uint8_t> saved = plot3d::save_model(model);
  plot3d::PlotModel again;
  if (!plot3d::load_model(again, saved.data(), saved.size())) settings_fuzz_fail("a saved model does not load");
  if (plot3d::save_model(again) != saved) settings_fuzz_fail("a saved model does not load back the same");
  return 0;
}
