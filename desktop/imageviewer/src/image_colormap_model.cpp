#include "desktop/image_colormap_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace desk {

namespace {
int ramp_round(double x) { return static_cast<int>(std::floor(x + 0.5)); }
int ramp_channel_of(RampColour c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
}  // namespace

std::vector<StripBand> colour_strip_bands(RampColour start, RampColour end, int count, int width) {
  const int n = std::max(count, 2);
  const double step = static_cast<double>(width) / n;
  std::vector<StripBand> bands;
  bands.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    RampColour c = 0;
    for (int shift : {0, 8, 16}) {
      const int a = ramp_channel_of(start, shift), b = ramp_channel_of(end, shift);
      c |= static_cast<RampColour>(ramp_round(static_cast<double>(i) * (b - a) / (n - 1) + a) & 0xFF) << shift;
    }
    bands.push_back({ramp_round(i * step), ramp_round((i + 1) * step), c});
  }
  return bands;
}

ImageColormapModel::ImageColormapModel(const HistogramRecord* record, RampColour low, RampColour high, int colours,
                                       double window_low, double window_high)
    : histogram_(record, 0.0, 255.0, window_low, window_high), low_(low), high_(high), colours_(colours) {
  // "%.0d" prints nothing for 0.
  const int level = static_cast<int>((window_low + window_high) / 2);
  level_text_ = level == 0 ? std::string() : std::to_string(level);
}

bool ImageColormapModel::set_colours_text(const std::string& text) {
  if (text.empty() || text == "1") return true;
  int n = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || p != text.data() + text.size() || !colours_valid(n)) return false;
  colours_ = n;
  return true;
}

void ImageColormapModel::strip_position(int x, int width) {
  const double position = width > 0 ? static_cast<double>(x) / width : 0.5;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", window_low() + (window_high() - window_low()) * position);
  level_text_ = buffer;
}

}  // namespace desk
