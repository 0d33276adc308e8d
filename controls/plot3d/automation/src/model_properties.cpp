#include "plot3d/model_properties.h"

#include <cmath>
#include <strings.h>

#include <type_traits>

#include "plot3d/colormap_table.h"

namespace plot3d {

namespace model_props {

enum class Field {
  bit, spectrum, Shininess, LineColor, PointColor, PolygonColor, LineColorMap, PointColormap,
  PolygonColormap, LineWidth, PointSize, ViewAs, PolygonOffsetFactor, BarPlotLayout,
  InterpolatedRows, InterpolatedColumns, InterpolateMesh, Contours, Contours3D, ColormapIndex,
  BarPlotSpacing, DataPointsConnectivity, LineStyle, PointSymbol, IsQuickplot, ColormapName,
};

struct Row {
  const char* name;
  PropertyType type;
  Field field;
  int arg;  // the flag bit, spectrum bit or contour direction
};

using T = PropertyType;
using F = Field;
// Rows in dispatch-id order (id = index + 1).
constexpr Row kRows[ModelProperties::kCount] = {
    {"Shininess", T::I2, F::Shininess, 0},
    {"SmoothShading", T::I4, F::bit, 9},
    {"DrawLines", T::I2, F::bit, 2},
    {"DrawPoints", T::I2, F::bit, 3},
    {"DrawXContours", T::I2, F::bit, 4},
    {"DrawYContours", T::I2, F::bit, 5},
    {"DrawZContours", T::I2, F::bit, 6},
    {"HiddenLineRemoval", T::I2, F::bit, 7},
    {"LineColor", T::I4, F::LineColor, 0},
    {"PointColor", T::I4, F::PointColor, 0},
    {"PolygonColor", T::I4, F::PolygonColor, 0},
    {"LineColorMap", T::I2, F::LineColorMap, 0},
    {"PointColormap", T::I2, F::PointColormap, 0},
    {"PolygonColormap", T::I2, F::PolygonColormap, 0},
    {"LineWidth", T::R4, F::LineWidth, 0},
    {"PointSize", T::R4, F::PointSize, 0},
    {"DrawFilledPolygons", T::I2, F::bit, 0},
    {"DrawHalfFilledPolygons", T::I2, F::bit, 1},
    {"ViewAs", T::I2, F::ViewAs, 0},
    {"PolygonOffsetFactor", T::R4, F::PolygonOffsetFactor, 0},
    {"BarPlotLayout", T::I2, F::BarPlotLayout, 0},
    {"InterpolatedRows", T::I2, F::InterpolatedRows, 0},
    {"InterpolatedColumns", T::I2, F::InterpolatedColumns, 0},
    {"SpectrumX", T::BOOL, F::spectrum, 0},
    {"SpectrumY", T::BOOL, F::spectrum, 1},
    {"SpectrumZ", T::BOOL, F::spectrum, 2},
    {"InterpolateMesh", T::BOOL, F::InterpolateMesh, 0},
    {"FillXContours", T::BOOL, F::bit, 10},
    {"FillYContours", T::BOOL, F::bit, 11},
    {"FillZContours", T::BOOL, F::bit, 12},
    {"NumberOfContoursX", T::I2, F::Contours, 0},
    {"NumberOfContoursY", T::I2, F::Contours, 1},
    {"NumberOfContoursZ", T::I2, F::Contours, 2},
    {"NumberedContoursX", T::BOOL, F::bit, 41},
    {"NumberedContoursY", T::BOOL, F::bit, 42},
    {"NumberedContoursZ", T::BOOL, F::bit, 43},
    {"AutoContourX", T::BOOL, F::bit, 35},
    {"AutoContourY", T::BOOL, F::bit, 36},
    {"AutoContourZ", T::BOOL, F::bit, 37},
    {"ColormapIndex", T::I2, F::ColormapIndex, 0},
    {"BarPlotSpacing", T::I2, F::BarPlotSpacing, 0},
    {"DataPointsConnectivity", T::I2, F::DataPointsConnectivity, 0},
    {"LineStyle", T::I2, F::LineStyle, 0},
    {"PointSymbol", T::I2, F::PointSymbol, 0},
    {"DrawXContours3D", T::I2, F::bit, 15},
    {"DrawYContours3D", T::I2, F::bit, 16},
    {"DrawZContours3D", T::I2, F::bit, 17},
    {"FillXContours3D", T::BOOL, F::bit, 18},
    {"FillYContours3D", T::BOOL, F::bit, 19},
    {"FillZContours3D", T::BOOL, F::bit, 20},
    {"AutoContourX3D", T::BOOL, F::bit, 38},
    {"AutoContourY3D", T::BOOL, F::bit, 39},
    {"AutoContourZ3D", T::BOOL, F::bit, 40},
    {"NumberOfContoursX3D", T::I2, F::Contours3D, 0},
    {"NumberOfContoursY3D", T::I2, F::Contours3D, 1},
    {"NumberOfContoursZ3D", T::I2, F::Contours3D, 2},
    {"ScatterPoints", T::BOOL, F::bit, 21},
    {"ScatterLines", T::BOOL, F::bit, 24},
    {"BarPoints", T::BOOL, F::bit, 22},
    {"PatchPoints", T::BOOL, F::bit, 23},
    {"VectorLines", T::BOOL, F::bit, 27},
    {"BarLines", T::BOOL, F::bit, 25},
    {"PatchLines", T::BOOL, F::bit, 26},
    {"VectorFilled", T::BOOL, F::bit, 30},
    {"BarFilled", T::BOOL, F::bit, 28},
    {"PatchFilled", T::BOOL, F::bit, 29},
    {"BarHalfFilled", T::BOOL, F::bit, 31},
    {"PatchHalfFilled", T::BOOL, F::bit, 32},
    {"DrawContourLines", T::BOOL, F::bit, 13},
    {"DrawFilledContours", T::BOOL, F::bit, 33},
    {"ContourLines3D", T::BOOL, F::bit, 34},
    {"IsQuickplot", T::BOOL, F::IsQuickplot, 0},
    {"ColormapName", T::BSTR, F::ColormapName, 0},
};

const Row& row(int id) {
  if (id < 1 || id > ModelProperties::kCount) throw std::out_of_range("no model property of that id");
  return kRows[id - 1];
}

// A number of any kind as a double; a string is a type mismatch.
double number_of(const PropertyValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  if (const auto* f = std::get_if<float>(&v)) return *f;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  throw PropertyError(kTypeMismatchError, "Type mismatch");
}

// The integer an automation number converts to: rounded half to even, wrapped to the width.
int32_t integer_of(const PropertyValue& v, PropertyType t) {
  const double d = std::nearbyint(number_of(v));
  if (!std::isfinite(d)) throw PropertyError(kTypeMismatchError, "Type mismatch");
  const auto wide = static_cast<int64_t>(std::fmod(d, 4294967296.0));
  return t == PropertyType::I2 ? static_cast<int16_t>(wide) : static_cast<int32_t>(wide);
}

}  // namespace model_props

ModelPropertyInfo ModelProperties::info(int id) {
  const model_props::Row& r = model_props::row(id);
  return {id, r.name, r.type};
}

std::optional<int> ModelProperties::id_of(const std::string& name) {
  for (int k = 0; k < kCount; ++k) {
    if (strcasecmp(model_props::kRows[k].name, name.c_str()) == 0) return k + 1;
  }
  return std::nullopt;
}

PropertyValue ModelProperties::get(int id) const {
  using model_props::Field;
  const model_props::Row& r = model_props::row(id);
  auto typed = [&r](int64_t v) -> PropertyValue {
    if (r.type == PropertyType::BOOL) return v != 0;
    return static_cast<int32_t>(v);
  };
  switch (r.field) {
    case Field::bit: return typed(m_.flag(static_cast<Flag>(r.arg)));
    case Field::spectrum: return typed((m_.spectrum >> r.arg) & 1u);
    case Field::Shininess: return static_cast<int32_t>(std::nearbyint(m_.Shininess));
    case Field::LineColor: return static_cast<int32_t>(m_.LineColor);
    case Field::PointColor: return static_cast<int32_t>(m_.PointColor);
    case Field::PolygonColor: return static_cast<int32_t>(m_.PolygonColor);
    case Field::LineColorMap: return int32_t{m_.LineColorMap};
    case Field::PointColormap: return int32_t{m_.PointColormap};
    case Field::PolygonColormap: return int32_t{m_.PolygonColormap};
    case Field::LineWidth: return m_.LineWidth;
    case Field::PointSize: return m_.PointSize;
    case Field::ViewAs: return m_.view_kind;
    case Field::PolygonOffsetFactor: return m_.PolygonOffsetFactor;
    case Field::BarPlotLayout: return m_.BarPlotLayout;
    case Field::InterpolatedRows: return int32_t{m_.InterpolatedRows};
    case Field::InterpolatedColumns: return int32_t{m_.InterpolatedColumns};
    case Field::InterpolateMesh: {
      const ViewAs v = m_.view_as();
      const bool kind = v == ViewAs::surface || v == ViewAs::contour || v == ViewAs::bar || v == ViewAs::patch;
      MeshModel* mesh = m_.as_mesh();
      return kind && mesh && mesh->can_interpolate();
    }
    case Field::Contours: return m_.contour_count(r.arg, false);
    case Field::Contours3D: return m_.contour_count(r.arg, true);
    case Field::ColormapIndex: return int32_t{m_.ColormapIndex};
    case Field::BarPlotSpacing: return int32_t{m_.BarPlotSpacing};
    case Field::DataPointsConnectivity: return m_.DataPointsConnectivity;
    case Field::LineStyle: return m_.LineStyle;
    case Field::PointSymbol: return m_.PointSymbol;
    case Field::IsQuickplot: return m_.IsQuickplot != 0;
    case Field::ColormapName: return m_.ColormapName;
  }
  return int32_t{0};
}

void ModelProperties::changed() {
  m_.invalidate();
  if (owner_) owner_->model_changed(m_);
}

void ModelProperties::set(int id, const PropertyValue& value) {
  using model_props::Field;
  using model_props::integer_of;
  using model_props::number_of;
  const model_props::Row& r = model_props::row(id);
  if (r.field == Field::IsQuickplot) throw PropertyError(kReadOnlyPropertyError, "The property is read-only");
  if (r.type == PropertyType::BSTR) {
    const auto* s = std::get_if<std::string>(&value);
    if (!s) throw PropertyError(kTypeMismatchError, "Type mismatch");
    if (*s == m_.ColormapName) return;
    m_.ColormapName = *s;
    m_.ColormapIndex = static_cast<int16_t>(colormaps_ ? colormaps_->index_of_name(*s)
                                                       : *s == ColormapTable::kGreyName ? 1 : 0);
    changed();
    return;
  }
  if (std::holds_alternative<std::string>(value)) throw PropertyError(kTypeMismatchError, "Type mismatch");

  // Floats: an unordered comparison (a NaN) counts as equal.
  auto set_float = [&](float& slot) {
    const float v = static_cast<float>(number_of(value));
    if (!(v < slot || v > slot)) return;
    slot = v;
    changed();
  };
  auto set_int = [&](auto& slot) {
    const int32_t v = integer_of(value, r.type);
    if (v == static_cast<int32_t>(slot)) return;
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(v);
    changed();
  };
  // The colormap switches change only between zero and non-zero.
  auto set_switch = [&](int16_t& slot, bool as_one) {
    const int32_t v = integer_of(value, r.type);
    if ((v != 0) == (slot != 0)) return;
    slot = static_cast<int16_t>(as_one && v != 0 ? 1 : v);
    changed();
  };
  switch (r.field) {
    case Field::bit: {
      const bool on = number_of(value) != 0;
      if (on == m_.flag(static_cast<Flag>(r.arg))) return;
      m_.set_flag(static_cast<Flag>(r.arg), on);
      changed();
      return;
    }
    case Field::spectrum: {
      const bool on = number_of(value) != 0;
      if (on == bool((m_.spectrum >> r.arg) & 1u)) return;
      m_.spectrum = on ? (m_.spectrum | (1u << r.arg)) : (m_.spectrum & ~(1u << r.arg));
      changed();
      return;
    }
    case Field::Shininess: {
      const double v = number_of(value);
      if (v < 0 || v > 128) throw PropertyError(kShininessRangeError, kShininessRangeText);
      if (v == std::nearbyint(m_.Shininess)) return;
      m_.Shininess = static_cast<float>(v);
      changed();
      return;
    }
    case Field::LineColor: return set_int(m_.LineColor);
    case Field::PointColor: return set_int(m_.PointColor);
    case Field::PolygonColor: return set_int(m_.PolygonColor);
    case Field::LineColorMap: return set_switch(m_.LineColorMap, false);
    case Field::PointColormap: return set_switch(m_.PointColormap, false);
    case Field::PolygonColormap: return set_switch(m_.PolygonColormap, true);
    case Field::LineWidth: return set_float(m_.LineWidth);
    case Field::PointSize: return set_float(m_.PointSize);
    case Field::PolygonOffsetFactor: return set_float(m_.PolygonOffsetFactor);
    case Field::ViewAs: {
      const int32_t kind = integer_of(value, r.type);
      const int32_t old = m_.view_kind;
      if (kind == old) {
        if (owner_) owner_->view_kinds_changed();
        return;
      }
      m_.view_kind = kind;
      if (kind == 4 || kind == 5) m_.boxValid = 0;
      changed();
      if (!owner_) return;
      MeshModel* mesh = m_.as_mesh();
      if (kind == 3 || old == 3 || (kind == 2 && mesh && mesh->can_interpolate())) owner_->request_reevaluation();
      owner_->view_kinds_changed();
      return;
    }
    case Field::BarPlotLayout: {
      const int32_t v = integer_of(value, r.type);
      if (v == m_.BarPlotLayout) return;
      m_.BarPlotLayout = v;
      m_.boxValid = 0;
      changed();
      return;
    }
    case Field::InterpolatedRows: return set_int(m_.InterpolatedRows);
    case Field::InterpolatedColumns: return set_int(m_.InterpolatedColumns);
    case Field::InterpolateMesh: {
      const bool on = number_of(value) != 0;
      if (on == std::get<bool>(get(id))) return;
      m_.InterpolateMesh = on ? 1 : 0;
      changed();
      return;
    }
    case Field::Contours:
    case Field::Contours3D: {
      const bool threeD = r.field == Field::Contours3D;
      const int32_t v = integer_of(value, r.type);
      if (v == m_.contour_count(r.arg, threeD)) return;
      (threeD ? m_.contours3D : m_.contours)[static_cast<size_t>(r.arg)] = static_cast<int16_t>(v);
      changed();
      return;
    }
    case Field::ColormapIndex: return set_int(m_.ColormapIndex);
    case Field::BarPlotSpacing: return set_int(m_.BarPlotSpacing);
    case Field::DataPointsConnectivity: return set_int(m_.DataPointsConnectivity);
    case Field::LineStyle: return set_int(m_.LineStyle);
    case Field::PointSymbol: return set_int(m_.PointSymbol);
    case Field::IsQuickplot:
    case Field::ColormapName: return;
  }
}

}  // namespace plot3d
