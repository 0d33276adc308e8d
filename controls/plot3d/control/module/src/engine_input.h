// The plot's models from the engine's value of a worksheet 3-D plot: a matrix of heights, a
// column of three nested matrices (x, y and z of a mesh), for a model viewed as a vector field
// two nested matrices or one complex matrix, and a list of such values, one model each.
#pragma once

#include <string>
#include <vector>

#include "plot3d/model_set.h"

struct sAnyval;

namespace plot3d {

// A value that made no model: the 1-based place in a list (0 for a single value) and the
// message key.
struct EngineInputError {
  int argument = 0;
  std::string message;
};

struct EngineBuild {
  int models = 0;  // models numbered 0 to models - 1 were asked for
  std::vector<EngineInputError> errors;
};

// Builds into `models` from model 0 on; each value takes the next number, made or not. Throws
// PlotInterrupted when `interrupted` answers true.
EngineBuild build_models_from_engine_value(ModelSet& models, const sAnyval* value,
                                           const ModelSet::InterruptQuery& interrupted = {});

}  // namespace plot3d
