// The plot type and main drawing switches of one model that the pages and scripts edit
// together: ten values copied from the model on first demand, shared while held, refilled from
// the model after the last holder lets go, and written back through the model's property
// setters (each tells the owner when it changes something).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "plot3d/model_properties.h"

namespace plot3d {

class ModelPropSink {
 public:
  // `find` answers the model the plot shows under the sink's number now (null once it is gone):
  // a model replaced by a new data set is the one the sink writes to.
  using ModelFinder = std::function<PlotModel*()>;
  ModelPropSink(PlotModel& model, ModelFinder find, ModelOwner* owner);

  // Writes the ten values into the model in property order; nothing once the model is gone.
  void apply_to_model() const;

  bool DrawZContours = false;
  bool FillZContours = false;
  bool DrawContours = false;     // DrawContourLines
  bool DrawContours3D = false;   // ContourLines3D
  bool DrawWireframe = false;    // ScatterLines
  bool FillSurface = false;      // DrawFilledPolygons
  bool FillContours = false;     // DrawFilledContours
  bool DrawZContours3D = false;
  bool FillZContours3D = false;
  int16_t ViewAs = 0;

 private:
  ModelFinder find_;
  ModelOwner* owner_;
};

// The model's sink: the one in use, or a new one filled from the model.
std::shared_ptr<ModelPropSink> model_prop_sink(PlotModel& model, ModelPropSink::ModelFinder find,
                                               ModelOwner* owner = nullptr);

}  // namespace plot3d
