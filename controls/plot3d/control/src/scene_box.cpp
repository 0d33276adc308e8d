#include "plot3d/scene_box.h"

#include "plot3d/axis_properties.h"

namespace plot3d {
namespace scene_box_values {

// The automation value of a stored property by the VARTYPE it was given as.
BoxPropertyValue value_of(const BoxValue& v) {
  constexpr uint16_t kShort = 2, kLong = 3, kText = 8, kBool = 11;
  switch (v.type) {
    case kText: return v.text;
    case kBool: return v.number != 0;
    case kShort:
    case kLong:
      if (v.number >= -2147483648.0 && v.number <= 2147483647.0) return static_cast<int32_t>(v.number);
      return v.number;
    default: return v.number;
  }
}

}  // namespace scene_box_values

void apply_box_properties(const BoxProperties& properties, AxesBox& box) {
  ModelBoxProperties model_box(box);
  for (const auto& [object, values] : properties) {
    for (const auto& [id, stored] : values) {
      const BoxPropertyValue v = scene_box_values::value_of(stored);
      try {
        switch (object) {
          case 0: model_box.set(id, v); break;
          case 1: model_box.x_axis().set(id, v); break;
          case 2: model_box.y_axis().set(id, v); break;
          case 3: model_box.z_axis().set(id, v); break;
          case 4: BackPlaneProperties(box, box.xy_plane).set(id, v); break;
          case 5: BackPlaneProperties(box, box.xz_plane).set(id, v); break;
          case 6: BackPlaneProperties(box, box.yz_plane).set(id, v); break;
          default: break;
        }
      } catch (const PropertyError&) {
        // Refused when it was set: the drawing keeps its value.
      }
    }
  }
}

}  // namespace plot3d
