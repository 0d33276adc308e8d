// The plot's models from the engine's value of a worksheet 3-D plot: a matrix of heights, a
// column of three nested matrices (x, y and z of a mesh), for a model viewed as a vector field
// two nested matrices or one complex matrix, a matrix of such nested plots (one model each),
// a graphics list, a function sampled as a quick plot (a column of three functions as a
// parametric surface or space curve), and a list of such values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot3d/model_set.h"

struct sAnyval;

namespace plot3d {

inline constexpr const char* kOneOrTwoVariables = "must be a function of 1 or 2 variables";
inline constexpr const char* kThreeFunctions = "must be 3 functions of 2 variables";

// A value that made no model: the 1-based place in a list (0 for a single value), where in
// the plot's input it lies, and what failed.
struct EngineInputError {
  enum class Kind {
    described,   // a builder's or a script's failure with its text (`message`)
    status,      // a failure carrying a status code (`code`)
    exception,   // another library exception (`code`: the status derived from it)
    processor,   // a processor exception (`code`: its exception code)
    sampling,    // the graphics pack's sampling failed: its text, or only its message number (`code`)
    unknown,
  };
  int argument = 0;
  std::string message;
  Kind kind = Kind::described;
  int location = 0;  // the location code (see plot_error_values.h)
  int32_t code = 0;
};

struct EngineBuild {
  int models = 0;  // models numbered 0 to models - 1 were asked for
  std::vector<EngineInputError> errors;
};

// Samples functions for quick plots (the graphics pack's CreateMesh and CreateSpace).
class FunctionSampler {
 public:
  // The sampled value of one function (count 1) or of x, y and z (count 3) of `variables`
  // (1: over U0..U1 with M points; else over U0..U1 x V0..V1 on M x N); null with `failure`
  // set when sampling failed, or the graphics pack's CreateMeshException thrown.
  virtual const sAnyval* sample(const sAnyval* const* functions, int count, int variables, const QuickPlotData& q,
                                std::string& failure) = 0;

 protected:
  ~FunctionSampler() = default;
};

// Builds into `models` from model 0 on; each value takes the next number, made or not, and
// every failure but an interruption is kept with its location. Throws PlotInterrupted when
// `interrupted` answers true. Without a sampler, functions are no plots.
EngineBuild build_models_from_engine_value(ModelSet& models, const sAnyval* value,
                                           const ModelSet::InterruptQuery& interrupted = {},
                                           FunctionSampler* sampler = nullptr);

// The number of variables of a function value; -1 for a value that is no function.
int function_arity(const sAnyval* v);

}  // namespace plot3d
