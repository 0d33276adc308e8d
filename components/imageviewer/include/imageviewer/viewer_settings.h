// The seven port and colour-model settings that the insertion wizard and the settings page give
// the viewer together, and read back from it.
#pragma once

#include <cstdint>

namespace imageviewer {

struct ViewerSettings {
  int32_t color_data_type = 4;  // 0 means 4
  bool no_inputs = false;
  int32_t color_data_type_out = 4;  // 0 means 4
  bool pixel_output = false;
  bool coordinates_output = false;
  bool three_inputs = false;
  bool three_pixel_outputs = false;
  bool operator==(const ViewerSettings&) const = default;
};

// A page's radio index (greyscale, RGB, HSV, HLS) as a colour model, and back: any other index
// is greyscale; any model other than RGB, HSV and HLS is index 0.
inline int32_t model_of_radio(int32_t index) { return index >= 1 && index <= 3 ? index : 4; }
inline int32_t radio_of_model(int32_t model) { return model >= 1 && model <= 3 ? model : 0; }

}  // namespace imageviewer
