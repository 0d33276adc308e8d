// The numbered models of one plot and the builders that turn column-major planes of numbers
// into grid models. A builder builds model number `*counter` and leaves counter + 1 there,
// on success and on every handled failure; a failure keeps the placeholder's settings and is
// recorded in `errors()`. Only an interruption is thrown (PlotInterrupted) to stop the caller.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {

// Failure texts of the builders.
inline constexpr const char* kArraySizeMismatch = "array size mismatch";
inline constexpr const char* kNotEnoughMemory = "Not enough Memory.";
inline constexpr const char* kFailedToCreateSurface = "Failed to create surface.";
inline constexpr const char* kMustBeArray = "must be array";
inline constexpr const char* kNonScalarValue = "non-scalar value";
inline constexpr const char* kMustBeMultidimensional = "Must be a multidimensional array";
inline constexpr const char* kInterrupted = "interrupted";
inline constexpr const char* kCannotMixRealAndComplex = "Can't mix real and complex arrays.";

struct PlotInterrupted : std::runtime_error {
  PlotInterrupted() : std::runtime_error(kInterrupted) {}
};

// A column-major plane of 64-bit floats; a leading dimension of 0 means the row count.
struct Plane {
  const double* data = nullptr;
  int leading = 0;
  double at(int i, int j, int rows) const {
    return data ? data[static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(leading ? leading : rows)] : 0.0;
  }
};

// One of the x, y and z matrices of a mesh or of a volume's layer.
struct XyzMatrix {
  bool isArray = false;  // present and a numeric array
  int rows = 0;
  int columns = 0;
  Plane real;
  Plane imaginary;  // no data: a real matrix
};

struct XyzMatrices {
  XyzMatrix x, y, z;
};

// The checks shared by meshes and volume layers: each matrix an array ("must be array"), one
// size ("array size mismatch"), all complex or all real ("Can't mix real and complex
// arrays."). Null when they pass, with `complex` telling which; else the failure's text.
const char* check_xyz_matrices(const XyzMatrices& m, bool* complex);

struct BuildError {
  int model = 0;        // the model number whose input failed
  std::string message;  // one of the texts above
};

class ModelSet {
 public:
  // Asked after each row or column of a long conversion; true stops the build ("interrupted").
  using InterruptQuery = std::function<bool()>;

  int32_t origin = 0;
  bool modified = false;

  // The model under n, a settings-only placeholder made when there is none.
  PlotModel& model(int n);
  PlotModel* find(int n) const;
  size_t size() const { return models_.size(); }
  const std::vector<BuildError>& errors() const { return errors_; }
  void clear_errors() { errors_.clear(); }
  // The scene bounds, merged from every installed model's extent since the last reset.
  const Extent& scene_bounds() const { return bounds_; }
  void reset_scene_bounds();

  bool build_height_grid(Plane heights, int rows, int columns, int* counter, const InterruptQuery& interrupted = {});
  bool build_xyz_mesh(Plane x, Plane y, Plane z, int rows, int columns, int* counter);
  // A mesh from three checked matrices; the imaginary parts of complex ones become the
  // vertices' normals (in the vertices' axis order).
  bool build_xyz_mesh(const XyzMatrices& m, int* counter, const InterruptQuery& interrupted = {});
  // A volume: one layer of x, y and z matrices each, all of the first layer's size (a layer of
  // another size fails with "array size mismatch"); real parts only. Padded and widened like a
  // vector field.
  bool build_volume(const std::vector<XyzMatrices>& layers, int* counter);
  // A vector field from the real parts `a` and the imaginary parts (or second matrix) `b`.
  bool build_vector_field(Plane a, Plane b, int rows, int columns, int* counter,
                          const InterruptQuery& interrupted = {});
  // A model of another kind: `m` takes the settings of the placeholder under *counter, then
  // `fill` fills it and answers null, or the failure's text.
  bool build_other(int* counter, std::unique_ptr<PlotModel> m, const std::function<const char*(PlotModel&)>& fill);

 private:
  struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  template <class M, class Fill>
  bool build(int* counter, bool vector_like, Fill&& fill);
  void install(int n, std::unique_ptr<PlotModel> m, bool vector_like);

  std::map<int, std::unique_ptr<PlotModel>> models_;
  std::vector<BuildError> errors_;
  Extent bounds_;
  bool boundsEmpty_ = true;
};

}  // namespace plot3d
