#include "plot3d/plot_box.h"

#include <exception>

namespace plot3d {
namespace {

// The box's own planes are numbered XY 0, YZ 1, XZ 2; the stored objects 4 to 6 are XY, XZ, YZ.
constexpr int kBoxPlaneOfObject[3] = {0, 2, 1};

}  // namespace

BoxPropertyValue box_property_value(const BoxValue& v) {
  switch (v.type) {
    case 11: return v.number != 0;    // BOOL
    case 8: return v.text;            // BSTR
    case 2: case 3:                   // I2, I4: whole numbers beyond 32 bits stay numbers
      if (v.number >= -2147483648.0 && v.number <= 2147483647.0) return static_cast<int32_t>(v.number);
      return v.number;
    default: return v.number;
  }
}

BoxValue stored_box_value(const BoxPropertyValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return {11, *b ? 1.0 : 0.0, {}};
  if (const auto* s = std::get_if<std::string>(&v)) return {8, 0, *s};
  if (const auto* d = std::get_if<double>(&v)) return {5, *d, {}};
  return {3, static_cast<double>(std::get<int32_t>(v)), {}};
}

BoxPropertyValue get_box_property(AxesBox& box, int object, int id) {
  ModelBoxProperties props(box);
  if (object == 0) return props.get(id);
  if (object >= 1 && object <= 3)
    return (object == 1 ? props.x_axis() : object == 2 ? props.y_axis() : props.z_axis()).get(id);
  if (object >= 4 && object < kBoxObjects) return props.associated_backplane(kBoxPlaneOfObject[object - 4]).get(id);
  throw PropertyError(kAxisNumberError, kAxisNumberText);
}

void set_box_property(AxesBox& box, int object, int id, const BoxPropertyValue& v) {
  ModelBoxProperties props(box);
  if (object == 0) return props.set(id, v);
  if (object >= 1 && object <= 3)
    return (object == 1 ? props.x_axis() : object == 2 ? props.y_axis() : props.z_axis()).set(id, v);
  if (object >= 4 && object < kBoxObjects) return props.associated_backplane(kBoxPlaneOfObject[object - 4]).set(id, v);
  throw PropertyError(kAxisNumberError, kAxisNumberText);
}

void store_box_changes(BoxProperties& stored, AxesBox& before, AxesBox& after, int first) {
  for (int object = first; object < kBoxObjects; ++object) {
    const int count = object == 0   ? ModelBoxProperties::kCount
                      : object <= 3 ? AxisProperties::kCount
                                    : BackPlaneProperties::kCount;
    for (int id = 1; id <= count; ++id) {
      try {
        const BoxPropertyValue now = get_box_property(after, object, id);
        if (now != get_box_property(before, object, id)) stored[object][id] = stored_box_value(now);
      } catch (const std::exception&) {
      }
    }
  }
}

void fill_axes_box(AxesBox& box, const BoxProperties& stored) {
  for (const auto& [object, values] : stored)
    for (const auto& [id, value] : values) {
      try {
        set_box_property(box, object, id, box_property_value(value));
      } catch (const std::exception&) {
      }
    }
}

}  // namespace plot3d
