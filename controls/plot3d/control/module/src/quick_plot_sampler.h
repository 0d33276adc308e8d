// Quick plots sampled by the graphics pack with the evaluation's call context.
#pragma once

#include "engine_input.h"
#include "graphics_binding.h"

namespace plot3d {

inline constexpr const char* kNoGraphicsPack = "The graphics functions are not available to plot functions.";

class PackSampler final : public FunctionSampler {
 public:
  PackSampler(XfnCallContext* ctx, const GraphicsPackEntries& pack) : ctx_(ctx), pack_(pack) {}
  // Throws PlotInterrupted when the user interrupted the sampling; the pack's failures come as
  // its CreateMeshException, which the builder locates (and turns into PlotInterrupted when it
  // carries the user's stop).
  const sAnyval* sample(const sAnyval* const* functions, int count, int variables, const QuickPlotData& q,
                        std::string& failure) override;

 private:
  XfnCallContext* ctx_;
  const GraphicsPackEntries& pack_;
};

}  // namespace plot3d
