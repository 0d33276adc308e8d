// The calls of a graphics list recorded for playback with the plot's drawing passes: each
// primitive's OpenGL entry and words in list order, with copies of the arrays it points to (so
// no engine value is kept), the uniform polyhedra it asks for as blocks of triangles, and the
// box its extent primitives give.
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

struct RecordedCall {
  int32_t entry = 0;  // the code of the graphics pack's entry table
  std::array<uint32_t, 4> words{};
  int32_t array = -1;       // the copied array of the call's pointer word, -1 none
  int32_t polyhedron = -1;  // in place of a call: the polyhedron drawn here
};

class RecordedCalls {
 public:
  // Records a graphics-list value, replacing what was recorded. False (nothing kept) with the
  // message for the user: kIllegalGraphicsPrimitive for a list the graphics pack would not play
  // (`detail` says why), the solver's text for a polyhedron that cannot be made.
  bool record(const sAnyval* list, std::string* message = nullptr, std::string* detail = nullptr);

  // The recording steps `record` uses: a call of an entry code (2 and above) with its words,
  // `arrays[k]` standing for pointer word k; a polyhedron request; an extent primitive in
  // worksheet order (min x, max x, ... max z). False (nothing added) for an unknown code.
  bool add_call(int code, const std::array<uint32_t, 4>& words, std::vector<std::vector<double>> arrays = {});
  bool add_polyhedron(const std::string& request, std::string* reason = nullptr);
  void add_extent(const std::array<double, 6>& box);

  void clear();
  size_t size() const { return calls_.size(); }
  bool empty() const { return calls_.empty(); }
  const std::vector<RecordedCall>& calls() const { return calls_; }
  const std::vector<std::vector<double>>& arrays() const { return arrays_; }
  const std::vector<polyhedra::PolyhedronFaces>& polyhedra() const { return polyhedra_; }
  // The drawing-coordinate box of the extent primitives, or the cube from -1 to 1 without one.
  Extent data_range() const;

  // Plays every call in order in the current context; a `glBegin`, `glNewList` or pushed
  // matrix the list leaves open is closed after it.
  void play() const;
  // One drawing pass of the model (1 faces, 2 lines, 3 points) when the model's style for its
  // kind asks for it, in the current coordinates; `point_scale` is the context's (8 without
  // one). The OpenGL state is as before afterwards. False when nothing was drawn; `gl_error`
  // receives an OpenGL error raised by the calls (0 when none).
  bool draw_pass(const PlotModel& model, int pass, float point_scale, unsigned* gl_error) const;
  // `draw_pass` centred in the scene's box.
  bool draw(const PlotModel& model, const Extent& scene, int pass, float point_scale, unsigned* gl_error) const;

 private:
  std::vector<RecordedCall> calls_;
  std::vector<std::vector<double>> arrays_;
  std::vector<polyhedra::PolyhedronFaces> polyhedra_;
  bool has_box_ = false;
  std::array<double, 6> box_{};
};

}  // namespace plot3d
