// Polyhedron faces drawn off screen (Mesa): filled faces cover the solid's outline in their
// side-count colour, and a line drawing shows only the faces' own edges.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "plot3d/offscreen_context.h"
#include "polyhedra/polyhedron_drawing.h"

namespace polyhedra {
namespace {

struct Pixels {
  std::vector<uint8_t> rgba;
  int size;
  Rgba at(int x, int y) const {
    const size_t i = 4 * (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x));
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

Pixels draw(const char* request, GLenum mode) {
  constexpr int kSize = 64;
  plot3d::OffscreenContext context;
  EXPECT_TRUE(context.create(kSize, kSize));
  EXPECT_TRUE(context.make_current());
  PolyhedronFaces faces;
  PolyhedronError err;
  EXPECT_TRUE(solve_polyhedron_request(request, faces, err));
  glViewport(0, 0, kSize, kSize);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1.2, 1.2, -1.2, 1.2, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, mode);
  glColor4ub(255, 255, 255, 255);
  draw_polyhedron_faces(faces);
  Pixels p{context.pixels(), kSize};
  context.make_not_current();
  return p;
}

TEST(PolyhedronDrawing, FilledFacesTakeTheirSideCountColour) {
  // Seen along z, the octahedron (vertex 0 on the z axis) covers the centre; corners stay clear.
  const Pixels p = draw("+octahedron", GL_FILL);
  EXPECT_EQ(p.at(32, 32), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(p.at(1, 1), (Rgba{0, 0, 0, 255}));
}

TEST(PolyhedronDrawing, LinesShowOnlyTheFacesOwnEdges) {
  // "cube" is the dual of the octahedron's row: squares fanned about their centres. The
  // octahedron's vertex 0 on the z axis is the centre of the square seen head-on, so a line
  // drawing leaves the middle dark unless inner fan edges are drawn.
  const Pixels filled = draw("cube", GL_FILL);
  const Pixels lines = draw("cube", GL_LINE);
  EXPECT_EQ(filled.at(32, 32), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(lines.at(32, 32), (Rgba{0, 0, 0, 255}));
  int lit = 0;
  for (int x = 0; x < 64; ++x) lit += lines.at(x, 32)[0] != 0 ? 1 : 0;
  EXPECT_GE(lit, 2);  // the square's two sides cross the middle row
}

}  // namespace
}  // namespace polyhedra
