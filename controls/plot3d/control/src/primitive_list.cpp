#include "plot3d/primitive_list.h"

#include <GL/gl.h>

#include <algorithm>

#include "graphics/replay.h"
#include "polyhedra/polyhedron_drawing.h"
#include "polyhedra/uniform_polyhedron.h"

namespace plot3d {

// Takes the replayed calls of one list, copying every array a call points at.
class PrimitiveRecorder : public GlBackend {
 public:
  explicit PrimitiveRecorder(PrimitiveListModel& m) : m_(m) {}

  void call(const GlEntryInfo& entry, const GlWord* words) override {
    if (!failure.empty() || !illegal.empty()) return;
    RecordedCall c;
    c.entry = static_cast<int32_t>(entry.entry);
    for (int k = 0; k < entry.words && k < 4; ++k) {
      c.words[static_cast<size_t>(k)] = words[k].value;
      if (words[k].array != nullptr && !copy_array(*words[k].array, c)) return;
    }
    m_.calls_.push_back(c);
  }

  // The plot ranges x0, x1, y0, y1, z0, z1 in drawing coordinates (y, z, x).
  void extent(const double b[6]) override {
    const Vec3 lo{float(b[2]), float(b[4]), float(b[0])};
    const Vec3 hi{float(b[3]), float(b[5]), float(b[1])};
    widen(lo, hi);
    box_seen = true;
  }

  void polyhedron(const char* text) override {
    if (!failure.empty() || !illegal.empty()) return;
    polyhedra::PolyhedronFaces faces;
    polyhedra::PolyhedronError err;
    if (!polyhedra::solve_polyhedron_request(text, faces, err)) {
      failure = err.message != 0 ? polyhedra::polyhedron_error_text(err) : std::string("can't find this polyhedron.");
      return;
    }
    if (faces.triangles.empty()) return;
    RecordedCall c;
    c.polyhedron = static_cast<int32_t>(m_.polyhedra_.size());
    m_.polyhedra_.push_back(std::move(faces));
    m_.calls_.push_back(c);
  }

  void widen(Vec3 lo, Vec3 hi) {
    for (int a = 0; a < 3; ++a) {
      m_.dataRange.min[a] = std::min(m_.dataRange.min[a], lo[a]);
      m_.dataRange.max[a] = std::max(m_.dataRange.max[a], hi[a]);
    }
  }

  bool box_seen = false;
  std::string failure;  // a polyhedron's, for the user
  std::string illegal;  // why the list is illegal

 private:
  bool copy_array(const sMatrix& a, RecordedCall& c) {
    const int64_t rows = a.data.dims[0], columns = a.data.dims[1];
    if (rows < 1 || columns < 1 || a.data.rvp == nullptr) {
      illegal = "empty array";
      return false;
    }
    c.array = static_cast<int32_t>(m_.arrays_.size());
    m_.arrays_.emplace_back(a.data.rvp, a.data.rvp + rows * columns);
    return true;
  }

  PrimitiveListModel& m_;
};

void PrimitiveListModel::clear() {
  calls_.clear();
  arrays_.clear();
  polyhedra_.clear();
}

bool PrimitiveListModel::record(const sAnyval* list, std::string* message, std::string* detail) {
  clear();
  constexpr float kFloatMax = 3.4028235e38f;
  dataRange = Extent::make({kFloatMax, kFloatMax, kFloatMax}, {-kFloatMax, -kFloatMax, -kFloatMax}, {0, 0, 1});
  boxValid = 0;
  PrimitiveRecorder recorder(*this);
  std::string why;
  if (!replay_graphics_list(list, recorder, &why) || !recorder.failure.empty() || !recorder.illegal.empty()) {
    if (message != nullptr) *message = recorder.failure.empty() ? kIllegalGraphicsPrimitive : recorder.failure;
    if (detail != nullptr) *detail = recorder.illegal.empty() ? why : recorder.illegal;
    clear();
    return false;
  }
  if (!recorder.box_seen) recorder.widen({-1, -1, -1}, {1, 1, 1});
  return true;
}

namespace {

void primitive_list_colour(uint32_t c) {
  glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
}

// The style flag of each kind (surface, contour, data points, vector field, bar, patch) that
// enables a pass; -1 never.
constexpr int kPrimitiveListPassFlags[3][6] = {
    {int(Flag::DrawFilledPolygons), int(Flag::DrawFilledContours), -1, int(Flag::VectorFilled),
     int(Flag::BarFilled), int(Flag::PatchFilled)},
    {int(Flag::DrawLines), int(Flag::DrawContourLines), int(Flag::ScatterLines), int(Flag::VectorLines),
     int(Flag::BarLines), int(Flag::PatchLines)},
    {int(Flag::DrawPoints), -1, int(Flag::ScatterPoints), -1, int(Flag::BarPoints), int(Flag::PatchPoints)},
};

}  // namespace

void PrimitiveListModel::play() const {
  // Whatever the list leaves open is closed again, so that the rest of the frame draws as set.
  int matrices = 0;
  bool in_begin = false, in_list = false;
  for (const RecordedCall& c : calls_) {
    if (c.polyhedron >= 0) {
      if (!in_begin) polyhedra::draw_polyhedron_faces(polyhedra_[static_cast<size_t>(c.polyhedron)]);
      continue;
    }
    const std::array<uint32_t, 4>& w = c.words;
    const void* data = c.array >= 0 ? arrays_[static_cast<size_t>(c.array)].data() : nullptr;
    auto f = [&w](int k) { return gl_float(w[static_cast<size_t>(k)]); };
    auto i = [&w](int k) { return static_cast<GLint>(w[static_cast<size_t>(k)]); };
    auto e = [&w](int k) { return static_cast<GLenum>(w[static_cast<size_t>(k)]); };
    switch (static_cast<GlEntry>(c.entry)) {
      case GlEntry::glBegin: glBegin(e(0)); in_begin = true; break;
      case GlEntry::glEnd: glEnd(); in_begin = false; break;
      case GlEntry::glNewList:
        if (!in_list) glNewList(w[0], e(1));
        in_list = true;
        break;
      case GlEntry::glEndList:
        if (in_list) glEndList();
        in_list = false;
        break;
      case GlEntry::glNormal3f: glNormal3f(f(0), f(1), f(2)); break;
      case GlEntry::glColor4f: glColor4f(f(0), f(1), f(2), f(3)); break;
      case GlEntry::glTranslatef: glTranslatef(f(0), f(1), f(2)); break;
      case GlEntry::glScalef: glScalef(f(0), f(1), f(2)); break;
      case GlEntry::glRotatef: glRotatef(f(0), f(1), f(2), f(3)); break;
      case GlEntry::glPushMatrix: glPushMatrix(); ++matrices; break;
      case GlEntry::glPopMatrix:
        if (matrices > 0) {
          glPopMatrix();
          --matrices;
        }
        break;
      case GlEntry::glEdgeFlag: glEdgeFlag(w[0] != 0 ? GL_TRUE : GL_FALSE); break;
      case GlEntry::glEnable: glEnable(e(0)); break;
      case GlEntry::glDisable: glDisable(e(0)); break;
      case GlEntry::glEnableClientState: glEnableClientState(e(0)); break;
      case GlEntry::glDisableClientState: glDisableClientState(e(0)); break;
      case GlEntry::glVertexPointer: glVertexPointer(i(0), e(1), i(2), data); break;
      case GlEntry::glNormalPointer: glNormalPointer(e(0), i(1), data); break;
      case GlEntry::glColorPointer: glColorPointer(i(0), e(1), i(2), data); break;
      case GlEntry::glEdgeFlagPointer: glEdgeFlagPointer(i(0), data); break;
      case GlEntry::glVertex3f: glVertex3f(f(0), f(1), f(2)); break;
      case GlEntry::glCallList:
        if (!in_list) glCallList(w[0]);
        break;
      case GlEntry::glArrayElement: glArrayElement(i(0)); break;
      case GlEntry::glDrawArrays: glDrawArrays(e(0), i(1), i(2)); break;
      case GlEntry::glDrawElements: glDrawElements(e(0), i(1), e(2), data); break;
      case GlEntry::invalid:
      case GlEntry::extent: break;
    }
  }
  if (in_begin) glEnd();
  if (in_list) glEndList();
  for (; matrices > 0; --matrices) glPopMatrix();
}

bool PrimitiveListModel::draw(int pass, float point_scale) {
  if (calls_.empty() || pass < 1 || pass > 3) return false;
  const int kind = std::clamp(view_kind, 0, 5);
  const int style = kPrimitiveListPassFlags[pass - 1][kind];
  if (style < 0 || !flag(static_cast<Flag>(style))) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glPushMatrix();
  glPolygonOffset(PolygonOffsetFactor, 1.0f);
  if (pass == 1) {
    if (PolygonColormap == 0) primitive_list_colour(PolygonColor);
    play();
  } else {
    if (pass == 2) {
      if (LineColorMap == 0) primitive_list_colour(LineColor);
      glLineWidth(LineWidth);
    } else {
      if (PointColormap == 0) primitive_list_colour(PointColor);
      glPointSize(std::max(1.0f, point_scale * PointSize * 0.25f));
    }
    if (flag(Flag::HiddenLineRemoval) && view_as() != ViewAs::data_points) {
      // The faces fill the depth buffer only, so that hidden edges stay hidden.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      play();
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDepthFunc(GL_LEQUAL);
    }
    glPolygonMode(GL_FRONT_AND_BACK, pass == 2 ? GL_LINE : GL_POINT);
    play();
  }
  const bool failed = glGetError() != GL_NO_ERROR;
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  return !failed;
}

}  // namespace plot3d
