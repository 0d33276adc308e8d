#include "plot3d/axis_properties.h"

#include <limits>

namespace plot3d {
namespace box_props {

// Reads a value of the expected kind: numbers convert between integer and double, texts only
// to texts, booleans from numbers (non-zero) or booleans.
bool as_bool(const BoxPropertyValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* i = std::get_if<int32_t>(&v)) return *i != 0;
  if (const auto* d = std::get_if<double>(&v)) return *d != 0;
  throw PropertyError(kTypeMismatchError, "Type mismatch");
}
double as_double(const BoxPropertyValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? -1 : 0;
  throw PropertyError(kTypeMismatchError, "Type mismatch");
}
int32_t as_long(const BoxPropertyValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  const double d = as_double(v);
  if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()))
    throw PropertyError(kTypeMismatchError, "Overflow");
  return static_cast<int32_t>(d);
}
int16_t as_short(const BoxPropertyValue& v) {
  const int32_t i = as_long(v);
  if (i < std::numeric_limits<int16_t>::min() || i > std::numeric_limits<int16_t>::max())
    throw PropertyError(kTypeMismatchError, "Overflow");
  return static_cast<int16_t>(i);
}
std::string as_text(const BoxPropertyValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  throw PropertyError(kTypeMismatchError, "Type mismatch");
}

template <class T>
bool store(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

struct AxisRow {
  const char* name;
  std::variant<std::monostate, bool Axis::*, std::string Axis::*, double Axis::*, int16_t Axis::*, uint32_t Axis::*> field;
};
constexpr AxisRow kAxisRows[AxisProperties::kCount] = {
    {"Numbered", &Axis::numbered},
    {"Label", &Axis::label},
    {"MinVal", &Axis::min_val},
    {"MaxVal", &Axis::max_val},
    {"NumGrids", &Axis::num_grids},
    {"ShowLabel", &Axis::show_label},
    {"LabelFont", {}},
    {"DataMin", &Axis::data_min},
    {"DataMax", &Axis::data_max},
    {"AxisColor", &Axis::axis_color},
    {"AutoGridAxis", &Axis::auto_grid},
    {"AutoScaleAxis", &Axis::auto_scale},
    {"NumSubdivisions", &Axis::num_subdivisions},
    {"GridLineWeight", &Axis::grid_line_weight},
    {"SubGridLineWeight", &Axis::sub_grid_line_weight},
    {"AxisLineWeight", &Axis::axis_weight},
    {"TickMarkWeight", {}},
};

const AxisRow& axis_row(int id) {
  if (id < 1 || id > AxisProperties::kCount) throw PropertyError(kTypeMismatchError, "Unknown property");
  return kAxisRows[id - 1];
}

enum class PlaneKind { flag, boolean, colour, weight, is_type };
struct PlaneRow {
  const char* name;
  PlaneKind kind;
  int arg;  // the flag bit or the type
  bool BackPlane::*flag_field = nullptr;
  uint32_t BackPlane::*colour = nullptr;
  uint8_t BackPlane::*weight = nullptr;
};
using K = PlaneKind;
using B = BackPlane;
const PlaneRow kPlaneRows[BackPlaneProperties::kCount] = {
    {"ShowHorizontalGridLines", K::flag, kHorizontalGrid},
    {"ShowVerticalGridLines", K::flag, kVerticalGrid},
    {"Fill", K::boolean, 0, &B::fill},
    {"FillColor", K::colour, 0, nullptr, &B::fill_color},
    {"VerticalGridColor", K::colour, 0, nullptr, &B::vertical_grid_color},
    {"IsXY", K::is_type, 0},
    {"IsYZ", K::is_type, 1},
    {"IsXZ", K::is_type, 2},
    {"ShowHorizontalSubdivisions", K::flag, kHorizontalSubdivisions},
    {"ShowVerticalSubdivisions", K::flag, kVerticalSubdivisions},
    {"HorizontalSubdivisionColor", K::colour, 0, nullptr, &B::horizontal_subdivision_color},
    {"VerticalSubdivisionColor", K::colour, 0, nullptr, &B::vertical_subdivision_color},
    {"HorizontalGridColor", K::colour, 0, nullptr, &B::horizontal_grid_color},
    {"ShowHorizontalTickMarks", K::flag, kHorizontalTicks},
    {"ShowVerticalTickMarks", K::flag, kVerticalTicks},
    {"HorizontalTickMarkColor", K::colour, 0, nullptr, &B::horizontal_tick_mark_color},
    {"VerticalTickMarkColor", K::colour, 0, nullptr, &B::vertical_tick_mark_color},
    {"HorizontalGridLineWeight", K::weight, 0, nullptr, nullptr, &B::horizontal_grid_line_weight},
    {"VerticalGridLineWeight", K::weight, 0, nullptr, nullptr, &B::vertical_grid_line_weight},
    {"HorizontalSubdivisionWeight", K::weight, 0, nullptr, nullptr, &B::horizontal_subdivision_weight},
    {"VerticalSubdivisionWeight", K::weight, 0, nullptr, nullptr, &B::vertical_subdivision_weight},
    {"VerticalTickMarkWeight", K::weight, 0, nullptr, nullptr, &B::vertical_tick_mark_weight},
    {"HorizontalTickMarkWeight", K::weight, 0, nullptr, nullptr, &B::horizontal_tick_mark_weight},
    {"Border", K::boolean, 0, &B::border},
    {"ShowHorizontalSubTickMarks", K::flag, kHorizontalSubTicks},
    {"ShowVerticalSubTickMarks", K::flag, kVerticalSubTicks},
    {"HorizontalSubTickMarkColor", K::colour, 0, nullptr, &B::horizontal_sub_tick_mark_color},
    {"VerticalSubTickMarkWeight", K::weight, 0, nullptr, nullptr, &B::vertical_sub_tick_mark_weight},
    {"VerticalSubTickMarkColor", K::colour, 0, nullptr, &B::vertical_sub_tick_mark_color},
    {"HorizontalSubTickMarkWeight", K::weight, 0, nullptr, nullptr, &B::horizontal_sub_tick_mark_weight},
};

const PlaneRow& plane_row(int id) {
  if (id < 1 || id > BackPlaneProperties::kCount) throw PropertyError(kTypeMismatchError, "Unknown property");
  return kPlaneRows[id - 1];
}

}  // namespace box_props

const char* AxisProperties::name(int id) { return box_props::axis_row(id).name; }

BoxPropertyValue AxisProperties::get(int id) const {
  const auto& row = box_props::axis_row(id);
  if (id == 7) return std::string();
  if (id == 17) return int32_t{0};
  return std::visit(
      [this](auto f) -> BoxPropertyValue {
        using F = decltype(f);
        if constexpr (std::is_same_v<F, std::monostate>) return int32_t{0};
        else if constexpr (std::is_same_v<F, bool Axis::*>) return a_.*f;
        else if constexpr (std::is_same_v<F, std::string Axis::*>) return a_.*f;
        else if constexpr (std::is_same_v<F, double Axis::*>) return a_.*f;
        else if constexpr (std::is_same_v<F, int16_t Axis::*>) return int32_t{a_.*f};
        else return static_cast<int32_t>(a_.*f);
      },
      row.field);
}

void AxisProperties::set(int id, const BoxPropertyValue& v) {
  const auto& row = box_props::axis_row(id);
  using box_props::store;
  const bool did = std::visit(
      [&](auto f) -> bool {
        using F = decltype(f);
        if constexpr (std::is_same_v<F, std::monostate>) return false;  // LabelFont, TickMarkWeight
        else if constexpr (std::is_same_v<F, bool Axis::*>) return store(a_.*f, box_props::as_bool(v));
        else if constexpr (std::is_same_v<F, std::string Axis::*>) return store(a_.*f, box_props::as_text(v));
        else if constexpr (std::is_same_v<F, double Axis::*>) return store(a_.*f, box_props::as_double(v));
        else if constexpr (std::is_same_v<F, int16_t Axis::*>) return store(a_.*f, box_props::as_short(v));
        else return store(a_.*f, static_cast<uint32_t>(box_props::as_long(v)));
      },
      row.field);
  if (!did) return;
  if (id == 10) a_.user_color = true;
  changed();
}

void AxisProperties::changed() {
  box_.invalidate();
  if (owner_) owner_->box_changed(true, true);
}

const char* BackPlaneProperties::name(int id) { return box_props::plane_row(id).name; }

BoxPropertyValue BackPlaneProperties::get(int id) const {
  const auto& r = box_props::plane_row(id);
  switch (r.kind) {
    case box_props::PlaneKind::flag: return (p_.line_flags & r.arg) != 0;
    case box_props::PlaneKind::boolean: return p_.*r.flag_field;
    case box_props::PlaneKind::colour: return static_cast<int32_t>(p_.*r.colour);
    case box_props::PlaneKind::weight: return int32_t{p_.*r.weight};
    case box_props::PlaneKind::is_type: return p_.type == r.arg;
  }
  return int32_t{0};
}

void BackPlaneProperties::set(int id, const BoxPropertyValue& v) {
  const auto& r = box_props::plane_row(id);
  using box_props::store;
  bool did = false;
  switch (r.kind) {
    case box_props::PlaneKind::flag: {
      const auto bits = static_cast<uint8_t>(box_props::as_bool(v) ? p_.line_flags | r.arg : p_.line_flags & ~r.arg);
      did = store(p_.line_flags, bits);
      break;
    }
    case box_props::PlaneKind::boolean: did = store(p_.*r.flag_field, box_props::as_bool(v)); break;
    case box_props::PlaneKind::colour: did = store(p_.*r.colour, static_cast<uint32_t>(box_props::as_long(v))); break;
    case box_props::PlaneKind::weight:
      did = store(p_.*r.weight, static_cast<uint8_t>(box_props::as_short(v) & 0xFF));
      break;
    case box_props::PlaneKind::is_type: throw PropertyError(kReadOnlyPropertyError, "Not supported");
  }
  if (did) changed();
}

void BackPlaneProperties::set_type(int type) {
  p_.set_type(type);
  changed();
}

void BackPlaneProperties::changed() {
  box_.invalidate();
  if (owner_) owner_->box_changed(true, true);
}

BoxPropertyValue ModelBoxProperties::get(int id) const {
  switch (id) {
    case 7: return int32_t{box_.axes_style};
    case 8: return static_cast<int32_t>(box_.box_colour);
    case 9: return box_.show_box;
    default: throw PropertyError(kTypeMismatchError, "Not a value property");
  }
}

void ModelBoxProperties::set(int id, const BoxPropertyValue& v) {
  using box_props::store;
  switch (id) {
    case 7: {
      const int16_t style = box_props::as_short(v);
      if (style < 0 || style > 2) throw PropertyError(kAxisStyleError, kAxisStyleText);
      if (!store(box_.axes_style, int{style})) return;
      box_.invalidate_box_lists();
      if (owner_) owner_->box_changed(true, true);
      return;
    }
    case 8:
      if (store(box_.box_colour, static_cast<uint32_t>(box_props::as_long(v)))) box_.invalidate_box_lists();
      return;
    case 9:
      if (store(box_.show_box, box_props::as_bool(v))) box_.invalidate_box_lists();
      return;
    default: throw PropertyError(kReadOnlyPropertyError, "Not supported");
  }
}

BackPlaneProperties ModelBoxProperties::associated_backplane(int axis) {
  if (axis < 0 || axis > 2) throw PropertyError(kAxisNumberError, kAxisNumberText);
  return {box_, box_.plane_of_type(axis), owner_};
}

}  // namespace plot3d
