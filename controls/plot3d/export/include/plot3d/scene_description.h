// What the scene exports read of a plot: its models by number and the view and lights the plot
// control keeps. Angles of the view are radians; the field of view is degrees.
#pragma once

#include <array>
#include <map>
#include <optional>

#include "plot3d/light.h"
#include "plot3d/plot_model.h"

namespace plot3d {

class ColormapTable;

// The models of a plot by model number; a null entry is a missing model.
using ModelMap = std::map<int, PlotModel*>;

struct SceneView {
  double rotation = 0.0, tilt = 0.0, twist = 0.0;
  bool perspective = true;
  double fieldOfView = 30.0;
  double nearDistance = 0.1;
  double eyeDistance = 5.0;
  std::array<float, 3> lookAt{};
  // Width over height of the view, and the second ratio used while the view is not constrained.
  double aspect = 1.0;
  double unconstrainedAspect = 1.0;
  bool constrainedView = false;
  double sceneRadius = 1.0;
  // The scene's bounds in drawing coordinates: the height range for colouring is min.y..max.y.
  Extent sceneBounds = Extent::make({-1, -1, -1}, {1, 1, 1});
  std::array<std::optional<Light>, 8> lights{};
  // The loaded colormaps of colour-by-height meshes; null: none loaded.
  const ColormapTable* colormaps = nullptr;
};

}  // namespace plot3d
