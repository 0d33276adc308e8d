// The property surfaces of the axes box, its three axes and three back planes as scripts,
// pages and the saved form see them: properties by dispatch id, each reading and writing one
// field; a setter that changes a value drops the box's display lists and tells the owner.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "plot3d/axes_box.h"
#include "plot3d/model_properties.h"

namespace plot3d {

using BoxPropertyValue = std::variant<int32_t, double, bool, std::string>;

inline constexpr int32_t kAxisStyleError = 57644;
inline constexpr const char* kAxisStyleText = "Unrecognized axis style";
inline constexpr int32_t kAxisNumberError = 57649;
inline constexpr const char* kAxisNumberText = "Unrecognized axis number";

// What the owning plot does when the box changes.
class BoxOwner {
 public:
  virtual ~BoxOwner() = default;
  // Mark the plot modified (when asked) and redraw it (when asked).
  virtual void box_changed(bool modified, bool repaint) = 0;
};

class AxisProperties {
 public:
  static constexpr int kCount = 17;
  AxisProperties(AxesBox& box, Axis& axis, BoxOwner* owner = nullptr) : box_(box), a_(axis), owner_(owner) {}
  static const char* name(int id);  // 1..17
  // LabelFont reads as no object (an empty text); TickMarkWeight reads 0.
  BoxPropertyValue get(int id) const;
  // Throws PropertyError for a value of the wrong kind or out of a short's range.
  void set(int id, const BoxPropertyValue& value);

 private:
  void changed();
  AxesBox& box_;
  Axis& a_;
  BoxOwner* owner_;
};

class BackPlaneProperties {
 public:
  static constexpr int kCount = 30;
  BackPlaneProperties(AxesBox& box, BackPlane& plane, BoxOwner* owner = nullptr)
      : box_(box), p_(plane), owner_(owner) {}
  static const char* name(int id);  // 1..30
  BoxPropertyValue get(int id) const;
  // IsXY, IsYZ and IsXZ are read-only; weights keep the low 8 bits of what is written.
  void set(int id, const BoxPropertyValue& value);
  // The methods SetXY, SetYZ and SetXZ.
  void set_type(int type);

 private:
  void changed();
  AxesBox& box_;
  BackPlane& p_;
  BoxOwner* owner_;
};

class ModelBoxProperties {
 public:
  static constexpr int kCount = 9;
  explicit ModelBoxProperties(AxesBox& box, BoxOwner* owner = nullptr) : box_(box), owner_(owner) {}
  // AxesStyle (7), BoxColor (8), ShowBox (9); 1 to 6 are the sub-objects (below).
  BoxPropertyValue get(int id) const;
  // Throws PropertyError: 57644 for a style outside 0..2, read-only for the sub-objects.
  void set(int id, const BoxPropertyValue& value);
  AxisProperties x_axis() { return {box_, box_.x_axis, owner_}; }
  AxisProperties y_axis() { return {box_, box_.y_axis, owner_}; }
  AxisProperties z_axis() { return {box_, box_.z_axis, owner_}; }
  // 0 the XY plane, 1 the YZ plane, 2 the XZ plane; 57649 for any other number.
  BackPlaneProperties associated_backplane(int axis);

 private:
  AxesBox& box_;
  BoxOwner* owner_;
};

}  // namespace plot3d
