#include "face_tessellator.h"

#include <GL/glu.h>

#include <cmath>
#include <new>

#include "face_triangles.h"
#include "polyhedra/point_math.h"

namespace polyhedra {

// Nothing may leave a callback by an exception: GLU is C code.
struct FaceTessellator::Callbacks {
  static FaceTessellator& self(void* data) { return *static_cast<FaceTessellator*>(data); }

  static void GLAPIENTRY edge_flag(GLboolean flag, void* data) { self(data).edge_ = flag != GL_FALSE; }

  static void GLAPIENTRY vertex(void* vertex_data, void* data) {
    FaceTessellator& t = self(data);
    if (t.failed_) return;
    try {
      t.pending_.emplace_back(*static_cast<const int*>(vertex_data), t.edge_);
      if (t.pending_.size() < 3) return;
      const auto& p = t.pending_;
      add_face_triangle(*t.out_, t.face_, {p[0].first, p[1].first, p[2].first}, {p[0].second, p[1].second, p[2].second});
      t.pending_.clear();
      // GLU may join three corners on a line inside the polygon: such a triangle adds nothing.
      const FaceTriangle& added = t.out_->triangles.back();
      if (added.normal == std::array<float, 3>{0, 0, 0} && added.edges == std::array<bool, 3>{false, false, false})
        t.out_->triangles.pop_back();
    } catch (const std::bad_alloc&) {
      t.failed_ = true;
    }
  }

  // A vertex where edges meet: one of the given corners when it coincides with it, else a new point.
  static void GLAPIENTRY combine(GLdouble coords[3], void* vertex_data[4], GLfloat weight[4], void** result, void* data) {
    FaceTessellator& t = self(data);
    const Point x{coords[0], coords[1], coords[2]};
    for (int k = 0; k < 4; ++k) {
      if (vertex_data[k] == nullptr || weight[k] == 0) continue;
      const int id = *static_cast<const int*>(vertex_data[k]);
      if (same_point(t.out_->points[static_cast<size_t>(id)], x, 1e-12)) {
        *result = vertex_data[k];
        return;
      }
    }
    try {
      t.out_->points.push_back(x);
      t.ids_.push_back(static_cast<int>(t.out_->points.size()) - 1);
      *result = &t.ids_.back();
    } catch (const std::bad_alloc&) {
      t.failed_ = true;
      *result = vertex_data[0];
    }
  }

  static void GLAPIENTRY error(GLenum, void* data) { self(data).failed_ = true; }
};

void FaceTessellator::Deleter::operator()(void* tess) const { gluDeleteTess(static_cast<GLUtesselator*>(tess)); }

FaceTessellator::FaceTessellator() {
  GLUtesselator* t = gluNewTess();
  tess_.reset(t);
  if (t == nullptr) return;
  using Callback = _GLUfuncptr;
  gluTessCallback(t, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&Callbacks::edge_flag));
  gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&Callbacks::vertex));
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&Callbacks::combine));
  gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&Callbacks::error));
}

FaceTessellator::~FaceTessellator() = default;

bool FaceTessellator::tessellate(PolyhedronFaces& out, int face, const std::vector<int>& corners) {
  auto* t = static_cast<GLUtesselator*>(tess_.get());
  if (t == nullptr) return false;
  out_ = &out;
  face_ = face;
  ids_.assign(corners.begin(), corners.end());
  pending_.clear();
  edge_ = true;
  failed_ = false;
  // The polygon's own normal (Newell's), so that the triangles turn as the polygon does. GLU
  // gets finite corners only.
  Point normal{0, 0, 0};
  for (size_t k = 0; k < corners.size(); ++k) {
    const Point& a = out.points[static_cast<size_t>(corners[k])];
    if (!std::isfinite(a[0]) || !std::isfinite(a[1]) || !std::isfinite(a[2])) return false;
    const Point& b = out.points[static_cast<size_t>(corners[(k + 1) % corners.size()])];
    normal = sum(normal, cross(a, b));
  }
  gluTessNormal(t, normal[0], normal[1], normal[2]);
  gluTessBeginPolygon(t, this);
  gluTessBeginContour(t);
  for (int& id : ids_) {
    Point p = out.points[static_cast<size_t>(id)];
    gluTessVertex(t, p.data(), &id);
  }
  gluTessEndContour(t);
  gluTessEndPolygon(t);
  out_ = nullptr;
  return !failed_ && pending_.empty();
}

}  // namespace polyhedra
