// The image viewer's colormap dialog as a model: the colours of the lowest and highest grey
// levels, the number of colours of the ramp (2 to 256), the grey window edited on the embedded
// histogram, the level read-out, and the colour strip that previews the ramp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/image_histogram_model.h"

namespace desk {

// A colour 0x00BBGGRR.
using RampColour = uint32_t;

struct StripBand {
  int left = 0, right = 0;  // right exclusive
  RampColour colour = 0;
};

// The strip's bands across `width` pixels from `start` to `end` in `count` steps (at least 2).
std::vector<StripBand> colour_strip_bands(RampColour start, RampColour end, int count, int width);

class ImageColormapModel {
 public:
  ImageColormapModel(const HistogramRecord* record, RampColour low, RampColour high, int colours, double window_low,
                     double window_high);

  RampColour low_colour() const { return low_; }
  RampColour high_colour() const { return high_; }
  void set_low_colour(RampColour c) { low_ = c; }
  void set_high_colour(RampColour c) { high_ = c; }
  int colours() const { return colours_; }
  // The edit's text: an empty text or a lone "1" is left for more typing; a number from 2 to
  // 256 is taken; anything else is refused (false) and leaves the count.
  bool set_colours_text(const std::string& text);
  static bool colours_valid(int n) { return n >= 2 && n <= 256; }

  double window_low() const { return histogram_.low(); }
  double window_high() const { return histogram_.high(); }
  ImageHistogramModel& histogram() { return histogram_; }

  const std::string& level_text() const { return level_text_; }
  // The strip's mouse position as a fraction of its width (0.5 when the width is not positive).
  void strip_position(int x, int width);

 private:
  ImageHistogramModel histogram_;
  RampColour low_, high_;
  int colours_;
  std::string level_text_;
};

}  // namespace desk
