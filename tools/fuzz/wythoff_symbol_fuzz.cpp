// Polyhedron requests as graphics lists carry them: any text is solved or refused with a
// message, never read past, and the triangles of a solved solid use only its points.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "polyhedra/polyhedron_faces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  polyhedra::PolyhedronFaces faces;
  polyhedra::PolyhedronError err;
  if (!polyhedra::solve_polyhedron_request(text.c_str(), faces, err)) return 0;
  for (const polyhedra::FaceTriangle& t : faces.triangles)
    for (int c : t.corners)
      if (c < 0 || static_cast<size_t>(c) >= faces.points.size()) {
        std::fprintf(stderr, "triangle corner outside the points\n");
        std::abort();
      }
  return 0;
}
