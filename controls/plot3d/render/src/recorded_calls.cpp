#include "plot3d/recorded_calls.h"

#include <GL/gl.h>

#include <algorithm>

#include "graphics/replay.h"
#include "polyhedra/polyhedron_drawing.h"
#include "polyhedra/uniform_polyhedron.h"

namespace plot3d {
namespace recorded_calls_detail {

// The style flag of each kind (surface, contour, data points, vector field, bar, patch) that
// enables a pass; -1 never.
constexpr int kPassFlags[3][6] = {
    {int(Flag::DrawFilledPolygons), int(Flag::DrawFilledContours), -1, int(Flag::VectorFilled),
     int(Flag::BarFilled), int(Flag::PatchFilled)},
    {int(Flag::DrawLines), int(Flag::DrawContourLines), int(Flag::ScatterLines), int(Flag::VectorLines),
     int(Flag::BarLines), int(Flag::PatchLines)},
    {int(Flag::DrawPoints), -1, int(Flag::ScatterPoints), -1, int(Flag::BarPoints), int(Flag::PatchPoints)},
};

bool pass_wanted(const PlotModel& m, int pass) {
  if (pass < 1 || pass > 3 || m.view_kind < 0 || m.view_kind > 5) return false;
  const int bit = kPassFlags[pass - 1][m.view_kind];
  return bit >= 0 && m.flag(static_cast<Flag>(bit));
}

void colour(uint32_t c) { glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24)); }

// Takes the checked nodes of a graphics list into the recording.
class Recorder : public GlBackend {
 public:
  explicit Recorder(RecordedCalls& out) : out_(out) {}
  void call(const GlEntryInfo& entry, const GlWord* words) override {
    if (stopped()) return;
    std::array<uint32_t, 4> values{};
    std::vector<std::vector<double>> arrays;
    for (int k = 0; k < entry.words && k < 4; ++k) {
      values[static_cast<size_t>(k)] = words[k].value;
      if (const sMatrix* m = words[k].array) {
        const int64_t rows = m->data.dims[0], columns = m->data.dims[1];
        if (rows < 1 || columns < 1 || m->data.rvp == nullptr) {
          illegal = "empty array";
          return;
        }
        arrays.emplace_back(m->data.rvp, m->data.rvp + rows * columns);
        values[static_cast<size_t>(k)] = static_cast<uint32_t>(arrays.size() - 1) | 0x80000000u;
      }
    }
    if (!out_.add_call(static_cast<int>(entry.entry), values, std::move(arrays))) illegal = "unknown entry";
  }
  void extent(const double box[6]) override { out_.add_extent({box[0], box[1], box[2], box[3], box[4], box[5]}); }
  void polyhedron(const char* text) override {
    if (!stopped()) out_.add_polyhedron(text ? text : "", &failure);
  }
  bool stopped() const { return !failure.empty() || !illegal.empty(); }

  std::string failure;  // a polyhedron's, for the user
  std::string illegal;  // why the list is illegal

 private:
  RecordedCalls& out_;
};

}  // namespace recorded_calls_detail

bool RecordedCalls::record(const sAnyval* list, std::string* message, std::string* detail) {
  clear();
  recorded_calls_detail::Recorder recorder(*this);
  std::string why = "no graphics list";
  if (list != nullptr && replay_graphics_list(list, recorder, &why) && !recorder.stopped()) return true;
  if (message) *message = recorder.failure.empty() ? kIllegalGraphicsPrimitive : recorder.failure;
  if (detail) *detail = recorder.illegal.empty() ? why : recorder.illegal;
  clear();
  return false;
}

bool RecordedCalls::add_call(int code, const std::array<uint32_t, 4>& words, std::vector<std::vector<double>> arrays) {
  const GlEntryInfo* info = code >= 2 ? gl_entry_info(code) : nullptr;
  if (!info) return false;
  RecordedCall c;
  c.entry = code;
  c.words = words;
  // The pointer word names its array: by the marked index (from a list), else the first.
  for (int k = 0; k < info->words && k < 4; ++k) {
    if (info->kinds[k] != 'p') continue;
    const uint32_t w = words[static_cast<size_t>(k)];
    const size_t local = (w & 0x80000000u) ? (w & 0x7FFFFFFFu) : 0;
    if (local >= arrays.size()) return false;
    c.array = static_cast<int32_t>(arrays_.size());
    arrays_.push_back(std::move(arrays[local]));
    break;
  }
  calls_.push_back(c);
  return true;
}

bool RecordedCalls::add_polyhedron(const std::string& request, std::string* reason) {
  polyhedra::PolyhedronFaces faces;
  polyhedra::PolyhedronError err;
  if (!polyhedra::solve_polyhedron_request(request, faces, err)) {
    if (reason) *reason = err.message != 0 ? polyhedra::polyhedron_error_text(err) : std::string("can't find this polyhedron.");
    return false;
  }
  if (faces.triangles.empty()) return true;  // nothing to draw
  RecordedCall c;
  c.polyhedron = static_cast<int32_t>(polyhedra_.size());
  polyhedra_.push_back(std::move(faces));
  calls_.push_back(c);
  return true;
}

void RecordedCalls::add_extent(const std::array<double, 6>& b) {
  if (!has_box_) {
    box_ = b;
    has_box_ = true;
    return;
  }
  for (size_t k = 0; k < 6; k += 2) {
    box_[k] = std::min(box_[k], b[k]);
    box_[k + 1] = std::max(box_[k + 1], b[k + 1]);
  }
}

void RecordedCalls::clear() {
  calls_.clear();
  arrays_.clear();
  polyhedra_.clear();
  has_box_ = false;
}

Extent RecordedCalls::data_range() const {
  if (!has_box_) return Extent::make({-1, -1, -1}, {1, 1, 1});
  const auto& b = box_;  // x, y, z ranges: drawing x is y, y is z, z is x
  return Extent::make({float(b[2]), float(b[4]), float(b[0])}, {float(b[3]), float(b[5]), float(b[1])});
}

void RecordedCalls::play() const {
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

bool RecordedCalls::draw_pass(const PlotModel& m, int pass, float point_scale, unsigned* gl_error) const {
  if (gl_error) *gl_error = 0;
  if (empty() || !recorded_calls_detail::pass_wanted(m, pass)) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glPushMatrix();
  glPolygonOffset(m.PolygonOffsetFactor, 1.0f);
  if (pass == 1) {
    if (m.PolygonColormap == 0) recorded_calls_detail::colour(m.PolygonColor);
  } else {
    const bool lines = pass == 2;
    if ((lines ? m.LineColorMap : m.PointColormap) == 0) recorded_calls_detail::colour(lines ? m.LineColor : m.PointColor);
    if (lines) glLineWidth(m.LineWidth);
    else glPointSize(std::max(1.0f, (point_scale > 0 ? point_scale : 8.0f) * m.PointSize * 0.25f));
    if (m.flag(Flag::HiddenLineRemoval) && m.view_as() != ViewAs::data_points) {
      // The faces fill the depth buffer only, so that hidden edges stay hidden.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      play();
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDepthFunc(GL_LEQUAL);
    }
    glPolygonMode(GL_FRONT_AND_BACK, lines ? GL_LINE : GL_POINT);
  }
  play();
  const GLenum error = glGetError();
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  if (gl_error) *gl_error = error;
  return true;
}

bool RecordedCalls::draw(const PlotModel& m, const Extent& scene, int pass, float point_scale, unsigned* gl_error) const {
  glPushMatrix();
  glTranslatef(-(scene.min.x + scene.max.x) / 2, -(scene.min.y + scene.max.y) / 2, -(scene.min.z + scene.max.z) / 2);
  const bool drawn = draw_pass(m, pass, point_scale, gl_error);
  glPopMatrix();
  return drawn;
}

}  // namespace plot3d
