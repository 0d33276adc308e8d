// The calls of a graphics list recorded for playback with the plot's drawing passes: each
// primitive's OpenGL entry and words in list order, with copies of the arrays it points to (so
// no engine value is kept), the uniform polyhedra it asks for as blocks of triangles, and the
// box its extent primitives give.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plot3d/plot_model.h"

struct sAnyval;

namespace plot3d {

class RecordedCalls {
 public:
  RecordedCalls();
  ~RecordedCalls();
  RecordedCalls(const RecordedCalls&) = delete;
  RecordedCalls& operator=(const RecordedCalls&) = delete;

  // Records a graphics-list value, replacing what was recorded. False with the reason when a
  // primitive is illegal or a polyhedron cannot be made; nothing is kept then.
  bool record(const sAnyval* list, std::string* reason = nullptr);

  // The recording steps `record` uses: a call of an entry code (2 and above) with its words,
  // `arrays[k]` standing for pointer word k; a polyhedron request; an extent primitive in
  // worksheet order (min x, max x, ... max z). False (nothing added) for an unknown code.
  bool add_call(int code, const std::array<uint32_t, 4>& words, std::vector<std::vector<double>> arrays = {});
  bool add_polyhedron(const std::string& request, std::string* reason = nullptr);
  void add_extent(const std::array<double, 6>& box);

  void clear();
  size_t size() const;
  bool empty() const { return size() == 0; }
  // The drawing-coordinate box of the extent primitives, or the cube from -1 to 1 without one.
  Extent data_range() const;

  // Plays every call in order in the current context.
  void play() const;
  // One drawing pass of the model (1 faces, 2 lines, 3 points) when the model's style for its
  // kind asks for it; `point_scale` is the context's (8 without one). False when nothing was
  // drawn; `gl_error` receives an OpenGL error raised by the calls (0 when none).
  bool draw(const PlotModel& model, const Extent& scene, int pass, float point_scale, unsigned* gl_error) const;

 private:
  struct Store;
  std::unique_ptr<Store> store_;
};

}  // namespace plot3d
