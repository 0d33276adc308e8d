// Replays graphics lists as OpenGL calls on the current context: each entry of the closed
// table is called with its words rebuilt as its typed arguments.
#pragma once

#include "graphics/replay.h"

class OpenGlBackend : public GlBackend {
 public:
  void call(const GlEntryInfo& entry, const GlWord* words) override;
  void extent(const double box[6]) override;
  void polyhedron(const char* text) override;

  // The box of the list's extent nodes, worksheet order (min x, max x ... max z).
  double box[6] = {1e307, -1e307, 1e307, -1e307, 1e307, -1e307};
  bool has_box = false;
};
