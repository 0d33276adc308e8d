// A model drawn from an engine graphics list: the list recorded for playback (calls in order
// with copies of the arrays they read, so the model keeps no engine value, and polyhedron
// requests solved into triangles), played back in the fill, line and point passes.
#pragma once

#include <string>
#include <vector>

#include "plot3d/plot_model.h"
#include "plot3d/recorded_calls.h"

struct sAnyval;

namespace plot3d {

inline constexpr const char* kMustViewAsSurface = "must view as a surface plot";

class PrimitiveListModel : public PlotModel {
 public:
  bool has_data() const override { return !recorded_.empty(); }

  // Records the list, replacing what was held; the data range becomes the union of the list's
  // extent nodes, the cube from -1 to 1 without one. False (nothing held) with the message for
  // the user: kIllegalGraphicsPrimitive for a list the graphics pack would not play (`detail`
  // says why), the solver's text for a polyhedron that cannot be solved.
  bool record(const sAnyval* list, std::string* message = nullptr, std::string* detail = nullptr);
  void clear() { recorded_.clear(); }

  const std::vector<RecordedCall>& calls() const { return recorded_.calls(); }
  const std::vector<std::vector<double>>& arrays() const { return recorded_.arrays(); }
  const std::vector<polyhedra::PolyhedronFaces>& polyhedra() const { return recorded_.polyhedra(); }

  // One pass with the plot's context current (1 faces, 2 lines, 3 points; `point_scale`
  // pixels per point size unit); false when the pass draws nothing or OpenGL reported an error.
  bool draw(int pass, float point_scale);

 private:
  RecordedCalls recorded_;
};

}  // namespace plot3d
