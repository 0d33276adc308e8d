// One pixel between red-green-blue bytes and the HSV and HLS models: hue in degrees (0 up to
// 360, 0 where undefined), the other components on the scale 0 to 255, not rounded. Null
// outputs are skipped.
#pragma once

#include <cstdint>

namespace colour {

void rgb_to_hsv(int r, int g, int b, double* hue, double* saturation, double* value);
void rgb_to_hls(int r, int g, int b, double* hue, double* lightness, double* saturation);
// Bytes: the low 8 bits of floor(x * 255 + 0.5) (a result of 256 wraps to 0).
void hsv_to_rgb(const double* hue, const double* saturation, const double* value, uint8_t* red, uint8_t* green,
                uint8_t* blue);
void hls_to_rgb(const double* hue, const double* lightness, const double* saturation, uint8_t* red, uint8_t* green,
                uint8_t* blue);

}  // namespace colour
