// The property surface of a plot model as scripts, pages and the worksheet see it: 73
// properties by dispatch id and name, each reading and writing one field or display-flag bit.
// A setter that changes a value invalidates the model and tells its owner.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "plot3d/plot_model.h"

namespace plot3d {

class ColormapTable;

enum class PropertyType { I2, I4, R4, BOOL, BSTR };
using PropertyValue = std::variant<int32_t, float, bool, std::string>;

// A refused write: the automation error's code, which is also its help context.
struct PropertyError : std::runtime_error {
  PropertyError(int32_t c, const std::string& text) : std::runtime_error(text), code(c) {}
  int32_t code;
};
inline constexpr int32_t kShininessRangeError = 32792;
inline constexpr const char* kShininessRangeText = "Shininess must be between 0 and 128";
inline constexpr int32_t kReadOnlyPropertyError = -1;
inline constexpr int32_t kTypeMismatchError = -2;

// What the owning plot does when a model changes.
class ModelOwner {
 public:
  virtual ~ModelOwner() = default;
  // The model changed: mark the plot modified, drop its display lists, redraw.
  virtual void model_changed(PlotModel& model) = 0;
  // A change of plot kind that needs the data evaluated again (vector fields, gridded points).
  virtual void request_reevaluation() = 0;
  // A change of plot kind: re-check stacked bars and the flat view, lay the models out.
  virtual void view_kinds_changed() = 0;
};

struct ModelPropertyInfo {
  int id;
  const char* name;
  PropertyType type;
};

class ModelProperties {
 public:
  static constexpr int kCount = 73;
  ModelProperties(PlotModel& model, ModelOwner* owner = nullptr, const ColormapTable* colormaps = nullptr)
      : m_(model), owner_(owner), colormaps_(colormaps) {}

  static ModelPropertyInfo info(int id);  // 1..73
  // The id of a name, compared without regard to case; none when unknown.
  static std::optional<int> id_of(const std::string& name);

  PropertyValue get(int id) const;
  // Throws PropertyError for a refused value, a read-only property or a value of the wrong
  // kind (a string for a number or a number for a string).
  void set(int id, const PropertyValue& value);

 private:
  void changed();
  PlotModel& m_;
  ModelOwner* owner_;
  const ColormapTable* colormaps_;
};

}  // namespace plot3d
