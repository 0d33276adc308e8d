// A model drawn from an engine graphics list: the list's OpenGL calls recorded in order with
// copies of the arrays they read (so the model keeps no engine value), and its polyhedron
// requests solved into triangles; played back in the fill, line and point passes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plot3d/plot_model.h"
#include "polyhedra/polyhedron_faces.h"

struct sAnyval;

namespace plot3d {

inline constexpr const char* kIllegalGraphicsPrimitive = "Illegal graphics primitive specified";
inline constexpr const char* kMustViewAsSurface = "must view as a surface plot";

struct RecordedCall {
  int32_t entry = 0;  // the code of the graphics pack's entry table
  std::array<uint32_t, 4> words{};
  int32_t array = -1;       // the copied array of the call's pointer word, -1 none
  int32_t polyhedron = -1;  // in place of a call: the polyhedron drawn here
};

class PrimitiveListModel : public PlotModel {
 public:
  bool has_data() const override { return !calls_.empty(); }

  // Records the list, replacing what was held; the data range becomes the union of the list's
  // extent nodes, the cube from -1 to 1 without one. False (nothing held) with the message for
  // the user: kIllegalGraphicsPrimitive for a list the graphics pack would not play (`detail`
  // says why), the solver's text for a polyhedron that cannot be solved.
  bool record(const sAnyval* list, std::string* message = nullptr, std::string* detail = nullptr);
  void clear();

  const std::vector<RecordedCall>& calls() const { return calls_; }
  const std::vector<std::vector<double>>& arrays() const { return arrays_; }
  const std::vector<polyhedra::PolyhedronFaces>& polyhedra() const { return polyhedra_; }

  // One pass with the plot's context current (1 faces, 2 lines, 3 points; `point_scale`
  // pixels per point size unit); false when the pass draws nothing or OpenGL reported an error.
  bool draw(int pass, float point_scale);

 private:
  friend class PrimitiveRecorder;
  void play() const;

  std::vector<RecordedCall> calls_;
  std::vector<std::vector<double>> arrays_;
  std::vector<polyhedra::PolyhedronFaces> polyhedra_;
};

}  // namespace plot3d
