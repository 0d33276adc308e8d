#include "plot3d/recorded_calls.h"

#include <GL/gl.h>

#include <algorithm>
#include <variant>

#include "graphics/replay.h"
#include "polyhedra/polyhedron_drawing.h"
#include "polyhedra/polyhedron_faces.h"

namespace plot3d {
namespace recorded_calls_detail {

struct Call {
  GlEntry entry = GlEntry::invalid;
  std::array<uint32_t, 4> words{};
  std::array<int, 4> arrays{-1, -1, -1, -1};  // index into the owned arrays per pointer word
};

// The style flags that let a pass draw, by plot kind (-1: never).
constexpr int kPassStyle[3][6] = {
    {0, 33, -1, 30, 28, 29},  // faces
    {2, 13, 24, 27, 25, 26},  // lines
    {3, -1, 21, -1, 22, 23},  // points
};

bool pass_wanted(const PlotModel& m, int pass) {
  if (pass < 1 || pass > 3 || m.view_kind < 0 || m.view_kind > 5) return false;
  const int bit = kPassStyle[pass - 1][m.view_kind];
  return bit >= 0 && m.flag(static_cast<Flag>(bit));
}

void colour(uint32_t c) { glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24)); }

}  // namespace recorded_calls_detail

struct RecordedCalls::Store {
  // Calls and polyhedron blocks in playback order.
  std::vector<std::variant<recorded_calls_detail::Call, size_t>> items;
  std::vector<std::vector<double>> arrays;
  std::vector<polyhedra::PolyhedronFaces> polyhedra;
  bool has_box = false;
  std::array<double, 6> box{};

  float f(const recorded_calls_detail::Call& c, int k) const { return gl_float(c.words[static_cast<size_t>(k)]); }
  GLint i(const recorded_calls_detail::Call& c, int k) const { return static_cast<GLint>(c.words[static_cast<size_t>(k)]); }
  GLenum e(const recorded_calls_detail::Call& c, int k) const { return static_cast<GLenum>(c.words[static_cast<size_t>(k)]); }
  const double* a(const recorded_calls_detail::Call& c, int k) const {
    const int at = c.arrays[static_cast<size_t>(k)];
    return at >= 0 ? arrays[static_cast<size_t>(at)].data() : nullptr;
  }

  void play(const recorded_calls_detail::Call& c) const {
    switch (c.entry) {
      case GlEntry::glBegin: glBegin(e(c, 0)); break;
      case GlEntry::glEnd: glEnd(); break;
      case GlEntry::glNewList: glNewList(c.words[0], e(c, 1)); break;
      case GlEntry::glEndList: glEndList(); break;
      case GlEntry::glNormal3f: glNormal3f(f(c, 0), f(c, 1), f(c, 2)); break;
      case GlEntry::glColor4f: glColor4f(f(c, 0), f(c, 1), f(c, 2), f(c, 3)); break;
      case GlEntry::glTranslatef: glTranslatef(f(c, 0), f(c, 1), f(c, 2)); break;
      case GlEntry::glScalef: glScalef(f(c, 0), f(c, 1), f(c, 2)); break;
      case GlEntry::glRotatef: glRotatef(f(c, 0), f(c, 1), f(c, 2), f(c, 3)); break;
      case GlEntry::glPushMatrix: glPushMatrix(); break;
      case GlEntry::glPopMatrix: glPopMatrix(); break;
      case GlEntry::glEdgeFlag: glEdgeFlag(static_cast<GLboolean>(c.words[0] != 0)); break;
      case GlEntry::glEnable: glEnable(e(c, 0)); break;
      case GlEntry::glDisable: glDisable(e(c, 0)); break;
      case GlEntry::glEnableClientState: glEnableClientState(e(c, 0)); break;
      case GlEntry::glDisableClientState: glDisableClientState(e(c, 0)); break;
      case GlEntry::glVertexPointer: glVertexPointer(i(c, 0), e(c, 1), i(c, 2), a(c, 3)); break;
      case GlEntry::glNormalPointer: glNormalPointer(e(c, 0), i(c, 1), a(c, 2)); break;
      case GlEntry::glColorPointer: glColorPointer(i(c, 0), e(c, 1), i(c, 2), a(c, 3)); break;
      case GlEntry::glEdgeFlagPointer: glEdgeFlagPointer(i(c, 0), a(c, 1)); break;
      case GlEntry::glVertex3f: glVertex3f(f(c, 0), f(c, 1), f(c, 2)); break;
      case GlEntry::glCallList: glCallList(c.words[0]); break;
      case GlEntry::glArrayElement: glArrayElement(i(c, 0)); break;
      case GlEntry::glDrawArrays: glDrawArrays(e(c, 0), i(c, 1), i(c, 2)); break;
      case GlEntry::glDrawElements: glDrawElements(e(c, 0), i(c, 1), e(c, 2), a(c, 3)); break;
      case GlEntry::invalid:
      case GlEntry::extent: break;
    }
  }
};

namespace recorded_calls_detail {

// Takes the checked nodes of a graphics list into the recording.
class Recorder : public GlBackend {
 public:
  explicit Recorder(RecordedCalls& out) : out_(out) {}
  void call(const GlEntryInfo& entry, const GlWord* words) override {
    std::array<uint32_t, 4> values{};
    std::vector<std::vector<double>> arrays;
    for (int k = 0; k < entry.words && k < 4; ++k) {
      values[static_cast<size_t>(k)] = words[k].value;
      if (const sMatrix* m = words[k].array) {
        const size_t n = static_cast<size_t>(std::max(m->data.dims[0], 0)) * static_cast<size_t>(std::max(m->data.dims[1], 0));
        arrays.emplace_back(m->data.rvp, m->data.rvp + n);
        values[static_cast<size_t>(k)] = static_cast<uint32_t>(arrays.size() - 1) | 0x80000000u;
      }
    }
    out_.add_call(static_cast<int>(entry.entry), values, std::move(arrays));
  }
  void extent(const double box[6]) override { out_.add_extent({box[0], box[1], box[2], box[3], box[4], box[5]}); }
  void polyhedron(const char* text) override {
    if (failed_) return;
    if (!out_.add_polyhedron(text ? text : "", &failure_)) failed_ = true;
  }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }

 private:
  RecordedCalls& out_;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace recorded_calls_detail

RecordedCalls::RecordedCalls() : store_(std::make_unique<Store>()) {}
RecordedCalls::~RecordedCalls() = default;

bool RecordedCalls::record(const sAnyval* list, std::string* reason) {
  clear();
  recorded_calls_detail::Recorder recorder(*this);
  std::string why;
  bool ok = list != nullptr && replay_graphics_list(list, recorder, &why);
  if (list == nullptr) why = "no graphics list";
  if (ok && recorder.failed()) {
    ok = false;
    why = recorder.failure();
  }
  if (!ok) {
    clear();
    if (reason) *reason = why.empty() ? "Illegal graphics primitive specified" : why;
  }
  return ok;
}

bool RecordedCalls::add_call(int code, const std::array<uint32_t, 4>& words, std::vector<std::vector<double>> arrays) {
  const GlEntryInfo* info = code >= 2 ? gl_entry_info(code) : nullptr;
  if (!info) return false;
  recorded_calls_detail::Call c;
  c.entry = info->entry;
  c.words = words;
  // Pointer words name their array: by the marked index (from a list), else in order.
  size_t next = 0;
  for (int k = 0; k < info->words && k < 4; ++k) {
    if (info->kinds[k] != 'p') continue;
    const uint32_t w = words[static_cast<size_t>(k)];
    const size_t local = (w & 0x80000000u) ? (w & 0x7FFFFFFFu) : next;
    ++next;
    if (local >= arrays.size()) return false;
    c.arrays[static_cast<size_t>(k)] = static_cast<int>(store_->arrays.size() + local);
  }
  for (auto& a : arrays) store_->arrays.push_back(std::move(a));
  store_->items.emplace_back(c);
  return true;
}

bool RecordedCalls::add_polyhedron(const std::string& request, std::string* reason) {
  polyhedra::PolyhedronFaces faces;
  polyhedra::PolyhedronError err;
  if (!polyhedra::solve_polyhedron_request(request, faces, err)) {
    if (reason) *reason = polyhedra::polyhedron_error_text(err);
    return false;
  }
  if (faces.triangles.empty()) return true;  // nothing to draw
  store_->polyhedra.push_back(std::move(faces));
  store_->items.emplace_back(store_->polyhedra.size() - 1);
  return true;
}

void RecordedCalls::add_extent(const std::array<double, 6>& b) {
  auto& box = store_->box;
  if (!store_->has_box) {
    box = b;
    store_->has_box = true;
    return;
  }
  for (size_t k = 0; k < 6; k += 2) {
    box[k] = std::min(box[k], b[k]);
    box[k + 1] = std::max(box[k + 1], b[k + 1]);
  }
}

void RecordedCalls::clear() { store_ = std::make_unique<Store>(); }

size_t RecordedCalls::size() const { return store_->items.size(); }

Extent RecordedCalls::data_range() const {
  if (!store_->has_box) return Extent::make({-1, -1, -1}, {1, 1, 1});
  const auto& b = store_->box;  // x, y, z ranges: drawing x is y, y is z, z is x
  return Extent::make({float(b[2]), float(b[4]), float(b[0])}, {float(b[3]), float(b[5]), float(b[1])});
}

void RecordedCalls::play() const {
  for (const auto& item : store_->items) {
    if (const auto* c = std::get_if<recorded_calls_detail::Call>(&item)) store_->play(*c);
    else polyhedra::draw_polyhedron_faces(store_->polyhedra[std::get<size_t>(item)]);
  }
}

bool RecordedCalls::draw(const PlotModel& m, const Extent& scene, int pass, float point_scale, unsigned* gl_error) const {
  using namespace recorded_calls_detail;
  if (gl_error) *gl_error = 0;
  if (empty()) return false;
  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT);
  glTranslatef(-(scene.min.x + scene.max.x) / 2, -(scene.min.y + scene.max.y) / 2, -(scene.min.z + scene.max.z) / 2);
  glPolygonOffset(m.PolygonOffsetFactor, 1.0f);
  GLenum error = GL_NO_ERROR;
  if (pass_wanted(m, pass)) {
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
    if (pass == 1) {
      if (m.PolygonColormap == 0) colour(m.PolygonColor);
    } else {
      const bool lines = pass == 2;
      if ((lines ? m.LineColorMap : m.PointColormap) == 0) colour(lines ? m.LineColor : m.PointColor);
      if (lines) glLineWidth(m.LineWidth);
      else glPointSize((point_scale > 0 ? point_scale : 8.0f) * m.PointSize * 0.25f);
      if (m.flag(Flag::HiddenLineRemoval) && m.view_as() != ViewAs::data_points) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        play();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      }
      glPolygonMode(GL_FRONT_AND_BACK, lines ? GL_LINE : GL_POINT);
    }
    play();
    error = glGetError();
    glPopAttrib();
    glPopMatrix();
  }
  glPopAttrib();
  glPopMatrix();
  if (gl_error) *gl_error = error;
  return true;
}

}  // namespace plot3d
