// Polyhedron faces drawn off screen (Mesa): filled faces cover the solid's outline in their
// side-count colour, a line drawing shows only the faces' own edges, and a dual face drawn
// alone lights exactly the pixels inside its polygon.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "plot3d/offscreen_context.h"
#include "polyhedra/point_math.h"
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

// An orthographic view: the model-view matrix (column-major) and the box seen.
struct View {
  std::array<double, 16> modelview{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double left = -1.2, right = 1.2, bottom = -1.2, top = 1.2;
};

Pixels render(const PolyhedronFaces& faces, GLenum mode, const View& view, int size = 64) {
  plot3d::OffscreenContext context;
  EXPECT_TRUE(context.create(size, size));
  EXPECT_TRUE(context.make_current());
  glViewport(0, 0, size, size);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(view.left, view.right, view.bottom, view.top, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(view.modelview.data());
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, mode);
  glColor4ub(255, 255, 255, 255);
  draw_polyhedron_faces(faces);
  Pixels p{context.pixels(), size};
  context.make_not_current();
  return p;
}

Pixels draw(const char* request, GLenum mode) {
  PolyhedronFaces faces;
  PolyhedronError err;
  EXPECT_TRUE(solve_polyhedron_request(request, faces, err));
  return render(faces, mode, View{});
}

TEST(PolyhedronDrawing, FilledFacesTakeTheirSideCountColour) {
  // Seen along z, the octahedron (vertex 0 on the z axis) covers the centre; corners stay clear.
  const Pixels p = draw("+octahedron", GL_FILL);
  EXPECT_EQ(p.at(32, 32), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(p.at(1, 1), (Rgba{0, 0, 0, 255}));
}

TEST(PolyhedronDrawing, LinesShowOnlyTheFacesOwnEdges) {
  // "cube" is the dual of the octahedron's row: squares split along a diagonal. The
  // octahedron's vertex 0 on the z axis is the centre of the square seen head-on, so a line
  // drawing leaves the middle dark unless the inner diagonal is drawn.
  const Pixels filled = draw("cube", GL_FILL);
  const Pixels lines = draw("cube", GL_LINE);
  EXPECT_EQ(filled.at(32, 32), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(lines.at(32, 32), (Rgba{0, 0, 0, 255}));
  int lit = 0;
  for (int x = 0; x < 64; ++x) lit += lines.at(x, 32)[0] != 0 ? 1 : 0;
  EXPECT_GE(lit, 2);  // the square's two sides cross the middle row
}

// Whether (x, y) lies inside the polygon (even-odd), and its distance from the polygon's edges.
struct PlanePoint {
  bool inside;
  double distance;
};
PlanePoint locate(const std::vector<std::array<double, 2>>& polygon, double x, double y) {
  PlanePoint r{false, 1e300};
  for (size_t k = 0; k < polygon.size(); ++k) {
    const auto& a = polygon[k];
    const auto& b = polygon[(k + 1) % polygon.size()];
    if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) r.inside = !r.inside;
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double s = std::clamp(((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    r.distance = std::min(r.distance, std::hypot(x - a[0] - s * dx, y - a[1] - s * dy));
  }
  return r;
}

TEST(PolyhedronDrawing, ADualFaceDrawnAloneCoversExactlyItsPolygon) {
  // Face 0 of three duals seen head-on along its vertex: a dart (the great deltoidal
  // icositetrahedron), a triangle whose plane's foot lies outside it (the great disdyakis-
  // dodecahedron) and a non-convex hexagon (the medial triambic icosahedron).
  constexpr int kSize = 96;
  for (const int row : {22, 25, 46}) {
    SCOPED_TRACE("row " + std::to_string(row));
    PolyhedronError err;
    const auto u = solve_uniform_polyhedron("#" + std::to_string(row), SolveOptions{}, err);
    ASSERT_NE(u, nullptr);
    PolyhedronFaces faces;
    ASSERT_TRUE(polyhedron_faces(*u, true, false, faces, err));
    std::erase_if(faces.triangles, [](const FaceTriangle& t) { return t.face != 0; });
    // The plane's axes e1, e2 and its normal n (the vertex) become the view's x, y and z.
    const Point n = u->vertices[0];
    Point e1 = cross(n, std::fabs(n[0]) < 0.9 ? Point{1, 0, 0} : Point{0, 1, 0});
    e1 = scale(1 / length(e1), e1);
    const Point e2 = cross(n, e1);
    View view;
    view.modelview = {e1[0], e2[0], n[0], 0, e1[1], e2[1], n[1], 0, e1[2], e2[2], n[2], 0, 0, 0, 0, 1};
    std::vector<std::array<double, 2>> polygon;
    for (int k = 0; k < u->valency; ++k) {
      const Point& p = u->face_poles[static_cast<size_t>(u->incidence[static_cast<size_t>(k)][0])];
      polygon.push_back({dot(p, e1), dot(p, e2)});
    }
    double lo = 1e300, hi = -1e300;
    for (const auto& q : polygon) lo = std::min({lo, q[0], q[1]}), hi = std::max({hi, q[0], q[1]});
    const double margin = 0.1 * (hi - lo);
    view.left = view.bottom = lo - margin;
    view.right = view.top = hi + margin;
    const Pixels p = render(faces, GL_FILL, view, kSize);
    const double pixel = (view.right - view.left) / kSize;
    int inside = 0, wrong = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const PlanePoint q = locate(polygon, view.left + (x + 0.5) * pixel, view.bottom + (y + 0.5) * pixel);
        if (q.distance < 1.5 * pixel) continue;  // edge pixels may go either way
        const bool lit = p.at(x, y)[0] != 0;
        inside += q.inside ? 1 : 0;
        wrong += lit != q.inside ? 1 : 0;
      }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace polyhedra
