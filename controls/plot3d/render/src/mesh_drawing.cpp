#include "plot3d/mesh_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "mesh_vectors.h"
#include "plot3d/bar_cells.h"
#include "plot3d/colour_scale.h"
#include "plot3d/contour_labels.h"
#include "plot3d/contour_lines.h"
#include "plot3d/gl_context.h"
#include "plot3d/point_symbols.h"
#include "plot3d/vector_field.h"
#include "plot3d/scattered_grid.h"

namespace plot3d {


Vec3 MeshDrawer::triangle_normal(Vec3 p, Vec3 q, Vec3 r) const {
  if (env_.scalePoints) {
    auto scale = [this](Vec3 v) { return Vec3{v.x * env_.axisScale.x, v.y * env_.axisScale.y, v.z * env_.axisScale.z}; };
    p = scale(p), q = scale(q), r = scale(r);
  }
  const Vec3 d = vec::sub(q, p), e = vec::sub(r, p);
  const float t = vec::length(vec::sub(d, e)) / vec::length(vec::mul(vec::add(d, e), 0.5f));
  if (!(t >= 1e-12f)) return {};
  const Vec3 c = vec::cross(d, e);
  const float l = vec::length(c);
  return l > 0 ? vec::mul(c, 1 / l) : Vec3{};
}

Vec3 MeshDrawer::accumulate_normal(int i, int j) const {
  auto P = [this](int a, int b) { return m_.vertex(a, b); };
  const int M = m_.rows(), N = m_.columns();
  const Vec3 v = P(i, j);
  Vec3 n{};
  if (i > 0 && j > 0) n = vec::add(n, triangle_normal(v, P(i - 1, j), P(i, j - 1)));
  if (i < M - 1 && j > 0) {
    n = vec::add(n, triangle_normal(v, P(i, j - 1), P(i + 1, j - 1)));
    n = vec::add(n, triangle_normal(v, P(i + 1, j - 1), P(i + 1, j)));
  }
  if (i < M - 1 && j < N - 1) n = vec::add(n, triangle_normal(v, P(i + 1, j), P(i, j + 1)));
  if (i > 0 && j < N - 1) {
    n = vec::add(n, triangle_normal(v, P(i, j + 1), P(i - 1, j + 1)));
    n = vec::add(n, triangle_normal(v, P(i - 1, j + 1), P(i - 1, j)));
  }
  return n;
}

Vec3 MeshDrawer::vertex_normal(int i, int j) {
  const int M = m_.rows(), N = m_.columns();
  if (i > 0 && i < M - 1 && j > 0 && j < N - 1) {
    const Vec3 n = accumulate_normal(i, j);
    return vec::unit_or_up(n);
  }
  auto same = [](Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-7f && std::fabs(a.y - b.y) < 1e-7f && std::fabs(a.z - b.z) < 1e-7f;
  };
  Vec3 n{};
  bool rowSeam = false, columnSeam = false;
  if ((i == 0 || i == M - 1) && same(m_.vertex(0, j), m_.vertex(M - 1, j))) {
    n = vec::add(accumulate_normal(0, j), accumulate_normal(M - 1, j));
    rowSeam = true;
  }
  if ((j == 0 || j == N - 1) && same(m_.vertex(i, 0), m_.vertex(i, N - 1))) {
    if (rowSeam) n = vec::unit_or_up(n);
    n = vec::add(n, vec::add(accumulate_normal(i, 0), accumulate_normal(i, N - 1)));
    columnSeam = true;
  }
  if (!rowSeam && !columnSeam) n = accumulate_normal(i, j);
  return vec::unit_or_up(n);
}

void MeshDrawer::separate_pair(int i, int j, Vec3& a, Vec3& b) {
  a = m_.vertex(i, j);
  b = m_.vertex(i + 1, j);
  if (j > 0) {
    const Vec3 f = m_.vertex(i, j - 1), e = m_.vertex(i + 1, j - 1);
    if (vec::coincide(f, a)) a = vec::add(a, vec::mul(vec::sub(b, e), 0.001f));
    if (vec::coincide(e, a)) a = vec::add(a, vec::mul(vec::add(vec::sub(f, e), vec::sub(b, e)), 0.0005f));
    if (vec::coincide(b, e)) b = vec::add(b, vec::mul(vec::sub(a, f), 0.001f));
    if (vec::coincide(b, a)) a = vec::add(a, vec::mul(vec::sub(f, e), 0.001f));
  } else {
    const int N = m_.columns();
    const Vec3 f = m_.vertex(i, N - 1), e = m_.vertex(i + 1, N - 1);
    if (vec::coincide(b, a)) a = vec::add(a, vec::mul(vec::sub(f, e), 0.001f));
  }
}

void MeshDrawer::send_normal(Vec3 n) const {
  if (!m_.noNormalScale) n = {n.x * env_.axisScale.x, n.y * env_.axisScale.y, n.z * env_.axisScale.z};
  glNormal3f(n.x, n.y, n.z);
}

void MeshDrawer::emit_normal(int i, int j) {
  if (m_.has_normals()) {
    send_normal(m_.normal(i, j));
    return;
  }
  // Computed normals are kept for the rest of this drawing: a strip step needs each twice.
  const size_t count = static_cast<size_t>(m_.rows()) * static_cast<size_t>(m_.columns());
  if (normalCache_.size() != count) {
    normalCache_.assign(count, Vec3{});
    normalKnown_.assign(count, 0);
  }
  const size_t k = static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(m_.rows());
  if (!normalKnown_[k]) {
    normalCache_[k] = vertex_normal(i, j);
    normalKnown_[k] = 1;
  }
  send_normal(normalCache_[k]);
}

void MeshDrawer::vertex_colour(const Extent& box, Vec3 v, int colormap) const {
  if (colormap < 0) return;
  const float alpha = alpha_of(m_.PolygonColor) / 255.0f;
  const auto f = spectrum_fraction(m_.spectrum, box, v);
  if (!f) {
    // No spectrum axis or an empty range: the model's plain colour.
    const uint32_t c = m_.PolygonColor;
    glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
    return;
  }
  const Rgb c = scale_colour(*f, colormap, env_.colormaps);
  glColor4f(float(c[0]), float(c[1]), float(c[2]), alpha);
}

void MeshDrawer::emit_coloured_vertex(int i, int j, const Extent& box, int colormap) {
  const Vec3 v = m_.vertex(i, j);
  vertex_colour(box, v, colormap);
  emit_normal(i, j);
  vec::vertex(v);
}

namespace {
void band_tex_coord(const ContourBands& b, Vec3 v) {
  const auto st = b.tex_coord(v);
  if (b.twoDimensional) {
    glTexCoord2d(st[0], st[1]);
  } else {
    glTexCoord1d(st[0]);
  }
}
}  // namespace

bool MeshDrawer::draw_strips(Strip kind, const Extent& box, int colormap, const ContourBands* bands) {
  const int M = m_.rows(), N = m_.columns();
  if (M <= 1) return true;
  const bool quads = kind == Strip::smooth_quads || kind == Strip::flat_quads;
  const GLenum primitive = quads ? GL_QUAD_STRIP : GL_TRIANGLE_STRIP;
  const bool smooth = kind == Strip::smooth_triangles || kind == Strip::smooth_quads;
  for (int i = 0; i + 1 < M; ++i) {
    glBegin(primitive);
    if (smooth) {
      for (int j = 0; j < N; ++j) {
        Vec3 a, b;
        separate_pair(i, j, a, b);
        const Vec3 p = m_.vertex(i, j), q = m_.vertex(i + 1, j);
        if (bands) band_tex_coord(*bands, p); else vertex_colour(box, p, colormap);
        emit_normal(i, j);
        vec::vertex(a);
        if (bands) band_tex_coord(*bands, q); else vertex_colour(box, q, colormap);
        emit_normal(i + 1, j);
        vec::vertex(b);
      }
    } else {
      const Vec3 p0 = m_.vertex(i, 0), q0 = m_.vertex(i + 1, 0);
      if (bands) band_tex_coord(*bands, p0);
      vec::vertex(p0);
      if (bands) band_tex_coord(*bands, q0);
      vec::vertex(q0);
      for (int j = 1; j < N; ++j) {
        const Vec3 B = m_.vertex(i, j - 1), A = m_.vertex(i + 1, j - 1), v = m_.vertex(i, j), w = m_.vertex(i + 1, j);
        send_normal(vec::unit_or_up(vec::add(triangle_normal(B, A, v), triangle_normal(v, A, w))));
        Vec3 a, b;
        if (!bands) vertex_colour(box, vec::mul(vec::add(vec::add(A, B), vec::add(v, w)), 0.25f), colormap);
        separate_pair(i, j, a, b);
        if (bands) band_tex_coord(*bands, v);
        vec::vertex(a);
        if (bands) band_tex_coord(*bands, w);
        vec::vertex(b);
      }
    }
    glEnd();
    if (interrupted()) return false;
  }
  return true;
}

namespace {
void mesh_base_colour(const PlotModel& m, const ContourBands* bands) {
  if (bands) {
    glColor3f(1, 1, 1);
  } else if (!m.PolygonColormap) {
    const uint32_t c = m.PolygonColor;
    glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
  }
}
}  // namespace

bool MeshDrawer::draw_filled(const Extent& box, const ContourBands* bands) {
  mesh_base_colour(m_, bands);
  const int colormap = m_.PolygonColormap ? m_.ColormapIndex : -1;
  return draw_strips(m_.flag(Flag::SmoothShading) ? Strip::smooth_triangles : Strip::flat_triangles, box, colormap, bands);
}

bool MeshDrawer::draw_half_filled(const Extent& box, const ContourBands* bands) {
  mesh_base_colour(m_, bands);
  const int M = m_.rows(), N = m_.columns();
  const int k = m_.PolygonColormap ? m_.ColormapIndex : -1;
  const bool smooth = m_.flag(Flag::SmoothShading);
  glBegin(GL_TRIANGLES);
  for (int j = 0; j + 1 < N; ++j) {
    for (int i = 0; i + 1 < M; ++i) {
      const Vec3 p = m_.vertex(i, j), q = m_.vertex(i + 1, j), s = m_.vertex(i, j + 1);
      if (p == q || p == s || q == s) continue;
      if (smooth) {
        const int corners[3][2] = {{i, j}, {i + 1, j}, {i, j + 1}};
        for (const auto& c : corners) {
          const Vec3 v = m_.vertex(c[0], c[1]);
          if (bands) band_tex_coord(*bands, v); else vertex_colour(box, v, k);
          emit_normal(c[0], c[1]);
          vec::vertex(v);
        }
      } else {
        const Vec3 r = m_.vertex(i + 1, j + 1);
        Vec3 n;
        if (m_.has_normals()) {
          n = vec::add(vec::add(m_.normal(i, j), m_.normal(i + 1, j + 1)), vec::add(m_.normal(i, j + 1), m_.normal(i + 1, j)));
        } else {
          n = vec::add(triangle_normal(p, r, s), triangle_normal(q, r, p));
        }
        send_normal(vec::unit_or_up(n));
        if (!bands) vertex_colour(box, vec::mul(vec::add(vec::add(p, r), vec::add(s, q)), 0.25f), k);
        for (Vec3 v : {q, s, p}) {
          if (bands) band_tex_coord(*bands, v);
          vec::vertex(v);
        }
      }
    }
    if (interrupted()) break;
  }
  glEnd();
  return true;
}

void MeshDrawer::drop_stale_textures() {
  // Made in another context (gone, or another drawing's): they are not this context's names.
  if (const uint64_t current = current_context_identity(); m_.bandTextureContext != current) {
    m_.bandTextures.fill(0);
    m_.bandTexturesStale = false;
    m_.bandTextureContext = current;
    return;
  }
  if (!m_.bandTexturesStale) return;
  for (uint32_t& t : m_.bandTextures) {
    if (t) glDeleteTextures(1, &t);
    t = 0;
  }
  m_.bandTexturesStale = false;
}

bool MeshDrawer::bind_bands(const ContourBands& b) {
  const GLenum target = b.twoDimensional ? GL_TEXTURE_2D : GL_TEXTURE_1D;
  glPushAttrib(b.twoDimensional ? (GL_ENABLE_BIT | GL_TEXTURE_BIT)
                                : (GL_CURRENT_BIT | GL_PIXEL_MODE_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  uint32_t& name = m_.bandTextures[static_cast<size_t>(b.slot())];
  if (name) {
    glBindTexture(target, name);
  } else {
    const auto texels = b.texels(env_.colormaps);
    GLuint created = 0;
    glGenTextures(1, &created);
    name = created;
    glBindTexture(target, name);
    // Clamped rather than repeated: the top of the range shows the last band, not the first.
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    if (b.twoDimensional) glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (b.twoDimensional) {
      glTexImage2D(target, 0, GL_RGBA, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    } else {
      glTexImage1D(target, 0, GL_RGBA, b.width, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(target);
  return true;
}

bool MeshDrawer::draw_with_contour_bands(const Extent& box, bool half) {
  drop_stale_textures();
  const auto bands = make_contour_bands(m_, box);
  if (!bands) return false;
  bind_bands(*bands);
  if (half) {
    draw_half_filled(box, &*bands);
  } else {
    draw_filled(box, &*bands);
  }
  glPopAttrib();
  return true;
}

namespace {
// The flags that make the fill, half-fill, line and point passes draw, by plot kind.
struct PassFlags {
  int fill, half, lines, points;  // flag bits, -1 none
};
constexpr PassFlags kPassFlags[6] = {
    {0, 1, 2, 3},     // surface
    {33, -1, 13, -1}, // contour
    {-1, -1, 24, 21}, // data points
    {30, -1, 27, -1}, // vector field
    {28, 31, 25, 22}, // bar
    {29, 32, 26, 23}, // patch
};
bool pass_flag(const PlotModel& m, int PassFlags::*which) {
  const int32_t k = m.view_kind;
  if (k < 0 || k > 5) return false;
  const int b = kPassFlags[k].*which;
  return b >= 0 && m.flag(static_cast<Flag>(b));
}

Flag line_flag_of(bool contour_plot, int direction) {
  static constexpr Flag kPlot[3] = {Flag::DrawXContours, Flag::DrawYContours, Flag::DrawZContours};
  static constexpr Flag k3D[3] = {Flag::DrawXContours3D, Flag::DrawYContours3D, Flag::DrawZContours3D};
  return contour_plot ? kPlot[direction] : k3D[direction];
}
// The z contours of a contour plot carry their levels in the flat view.
bool numbers_z_contours(const PlotModel& m, const DrawEnvironment& env) {
  return m.view_as() == ViewAs::contour && m.flag(Flag::NumberedContoursZ) && env.flatView;
}
bool wants_contour_lines(const PlotModel& m, const DrawEnvironment& env) {
  const ViewAs v = m.view_as();
  if (v != ViewAs::surface && v != ViewAs::contour) return false;
  if (numbers_z_contours(m, env)) return true;
  for (int d = 0; d < 3; ++d) {
    if (m.flag(line_flag_of(v == ViewAs::contour, d))) return true;
  }
  return false;
}
}  // namespace

bool MeshDrawer::draw_contour_lines(const Extent&) {
  if (m_.rows() < 2 || m_.columns() < 2) return false;
  const bool contourPlot = m_.view_as() == ViewAs::contour;
  glPushMatrix();
  for (int d = 0; d < 3; ++d) {
    const bool drawLines = m_.flag(line_flag_of(contourPlot, d));
    const bool labels = d == 2 && env_.numberFont && numbers_z_contours(m_, env_);
    if (!drawLines && !labels) continue;
    const bool automatic = m_.auto_contour(d, !contourPlot);
    const ContourLevels levels = contour_levels(m_, d, automatic, m_.contour_count(d, !contourPlot));
    if (levels.values.empty()) continue;
    const auto lines = trace_contours(m_, d, levels.values);
    if (labels) {
      draw_contour_line_labels(lines, levels);
      if (!drawLines) continue;
    }
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    const size_t count = levels.values.size();
    for (const ContourLine& line : lines) {
      if (m_.LineColorMap) {
        const Rgb c = scale_colour(count > 1 ? double(line.level) / double(count - 1) : 0.0, m_.ColormapIndex, env_.colormaps);
        glColor4f(float(c[0]), float(c[1]), float(c[2]), alpha_of(m_.LineColor) / 255.0f);
      } else {
        const uint32_t c = m_.LineColor;
        glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
      }
      glBegin(GL_LINE_STRIP);
      for (const auto& p : line.points) glVertex3d(p[1], p[2], p[0]);
      glEnd();
    }
    glPopAttrib();
  }
  glPopMatrix();
  return true;
}

void MeshDrawer::draw_contour_line_labels(const std::vector<ContourLine>& lines, const ContourLevels& levels) {
  GLdouble model[16], projection[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, vp);
  const auto window = [&](double x, double y, double z) {
    double c[4], eye[4];
    for (int r = 0; r < 4; ++r) eye[r] = model[r] * x + model[4 + r] * y + model[8 + r] * z + model[12 + r];
    for (int r = 0; r < 4; ++r)
      c[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] + projection[12 + r] * eye[3];
    const double w = c[3] != 0 ? c[3] : 1;
    return std::array<double, 2>{vp[0] + (c[0] / w + 1) * vp[2] / 2, vp[1] + (c[1] / w + 1) * vp[3] / 2};
  };
  const double spacing = contour_label_spacing(vp[2], vp[3], env_.labelMargins[0], env_.labelMargins[1]);
  const GlFont& font = *env_.numberFont;
  std::vector<ContourLabel> placed;
  for (const ContourLine& line : lines) {
    std::vector<std::array<double, 3>> points;
    std::vector<std::array<double, 2>> windows;
    points.reserve(line.points.size());
    windows.reserve(line.points.size());
    for (const auto& p : line.points) {
      points.push_back({p[1], p[2], p[0]});  // drawing x, y, z
      windows.push_back(window(p[1], p[2], p[0]));
    }
    place_line_labels(points, windows, levels.values[static_cast<size_t>(line.level)], spacing,
                      [&font](const SceneText& t) { return t.measure(font); }, placed);
  }
  // Clipped to the model's box on the screen.
  const Extent box = m_.box_in_force();
  const auto a = window(box.min.x, box.min.y, box.min.z), b = window(box.max.x, box.max.y, box.max.z);
  LabelStyle style;
  style.font = &font;
  style.offscreen = env_.context.offscreen;
  style.filled = m_.flag(Flag::FillZContours);
  style.back_colour = env_.backColour;
  style.text_colour = env_.textColour;
  const double lo = levels.minimum, span = levels.maximum - levels.minimum;
  style.band_colour = [&](double level) {
    return scale_colour(span != 0 ? (level - lo) / span : 0.0, m_.ColormapIndex, env_.colormaps);
  };
  style.clip = {int(std::floor(std::min(a[0], b[0]))), int(std::floor(std::min(a[1], b[1]))),
                int(std::ceil(std::max(a[0], b[0]))), int(std::ceil(std::max(a[1], b[1])))};
  draw_contour_labels(placed, style);
}

bool MeshDrawer::draw_lines(const Extent& box) {
  if (!m_.LineColorMap) {
    const uint32_t c = m_.LineColor;
    glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
  }
  const float w = m_.LineWidth * env_.context.deviceScale;
  glLineWidth(w);
  const bool stippled = m_.LineStyle != 0;
  if (stippled) {
    glPushAttrib(GL_LINE_BIT);
    glEnable(GL_LINE_STIPPLE);
    const bool wide = w > 2.0f;
    GLushort pattern = 0xFFFF;
    switch (m_.LineStyle) {
      case 1: pattern = wide ? 0xEEEE : 0xF8F8; break;
      case 2: pattern = wide ? 0xAAAA : 0xCCCC; break;
      case 3: pattern = wide ? 0xEBAE : 0xF870; break;
      default: break;
    }
    // OpenGL takes stipple factors from 1 to 256.
    glLineStipple(static_cast<GLint>(std::clamp(std::isnan(w) ? 1.0f : w, 1.0f, 256.0f)), pattern);
  }
  bool ok = true;
  const int k = m_.LineColorMap ? m_.ColormapIndex : -1;
  if (m_.view_as() == ViewAs::bar || m_.view_as() == ViewAs::patch) {
    ok = draw_cells(CellStyle::lines);
  } else if (wants_contour_lines(m_, env_)) {
    ok = draw_contour_lines(box);
  } else if (m_.view_as() == ViewAs::data_points) {
    ok = draw_connected_points(box);
  } else if (env_.lighting || alpha_of(m_.LineColor) < 255) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    ok = draw_strips(m_.flag(Flag::SmoothShading) ? Strip::smooth_quads : Strip::flat_quads, box, k, nullptr);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  } else {
    const int M = m_.rows(), N = m_.columns();
    for (int i = 0; i < M && ok; ++i) {
      glBegin(GL_LINE_STRIP);
      for (int j = 0; j < N; ++j) emit_coloured_vertex(i, j, box, k);
      glEnd();
      ok = !interrupted();
    }
    for (int j = 0; j < N && ok; ++j) {
      glBegin(GL_LINE_STRIP);
      for (int i = 0; i < M; ++i) emit_coloured_vertex(i, j, box, k);
      glEnd();
      ok = !interrupted();
    }
  }
  if (stippled) glPopAttrib();
  return ok;
}

bool MeshDrawer::draw(const Extent& sceneBox, int pass) {
  const ViewAs kind = m_.view_as();
  if (kind == ViewAs::vector_field) return m_.builtAsVectorField && draw_vector_field(pass);
  if (m_.builtAsVectorField) return false;
  const bool cells = kind == ViewAs::bar || kind == ViewAs::patch;
  drop_stale_textures();
  const bool contourPlot = kind == ViewAs::contour;
  const bool filledContours = fills_contours(m_, 0) || fills_contours(m_, 1) || fills_contours(m_, 2);
  if (pass == 3) {
    if (!pass_flag(m_, &PassFlags::points) || !m_.has_data()) return false;
    m_.restore_stored_grid();
    if (kind != ViewAs::data_points && m_.can_interpolate()) {
      // Points of a gridded model are its grid nodes.
      if (!ensure_interpolated_grid()) return false;
    }
    return draw_points(sceneBox);
  }

  if (kind != ViewAs::data_points && m_.can_interpolate()) {
    if (!ensure_interpolated_grid()) return false;
  } else {
    m_.restore_stored_grid();
  }

  int axes = 0;
  if (contourPlot) {
    if (pass == 2) {
      axes = (m_.flag(Flag::DrawXContours) ? 1 : 0) | (m_.flag(Flag::DrawYContours) ? 2 : 0) |
             (m_.flag(Flag::DrawZContours) || numbers_z_contours(m_, env_) ? 4 : 0);
    } else if (pass == 1) {
      axes = (m_.flag(Flag::FillXContours) ? 8 : 0) | (m_.flag(Flag::FillYContours) ? 16 : 0) |
             (m_.flag(Flag::FillZContours) ? 32 : 0);
    }
  }
  if (!m_.has_data() || m_.rows() == 0 || m_.columns() == 0) return false;

  const bool fillWanted = pass_flag(m_, &PassFlags::fill) || filledContours;
  const bool halfWanted = pass_flag(m_, &PassFlags::half);
  const bool lineFlag = pass_flag(m_, &PassFlags::lines);
  const uint64_t savedFlags = m_.flags;
  bool result = true;
  do {
    if (contourPlot) {
      glPushAttrib(GL_ENABLE_BIT);
      glPushMatrix();
      glDepthMask(GL_FALSE);
      // One direction at a time, flattened into the scene's middle plane across it.
      struct Direction {
        int bits;
        Flag draw, fill;
        GLuint plane;
      };
      static constexpr Direction kDirections[3] = {
          {1 | 8, Flag::DrawXContours, Flag::FillXContours, 13},
          {2 | 16, Flag::DrawYContours, Flag::FillYContours, 17},
          {4 | 32, Flag::DrawZContours, Flag::FillZContours, 9},
      };
      for (int d = 0; d < 3; ++d) {
        const Direction& dir = kDirections[d];
        if (!(axes & dir.bits)) continue;
        for (int o = 0; o < 3; ++o) {
          if (o == d) continue;
          if (axes & dir.bits & 7) m_.set_flag(kDirections[o].draw, false);
          if ((axes & dir.bits & 7) && d != 2) m_.set_flag(Flag::NumberedContoursZ, false);
          if (axes & dir.bits & 56) m_.set_flag(kDirections[o].fill, false);
        }
        if (glIsList(dir.plane)) glCallList(dir.plane);
        const Vec3 lo = sceneBox.min, hi = sceneBox.max;
        if (d == 0) {
          glScalef(1, 1, 0.001f);
          glTranslatef(0, 0, -(lo.z + hi.z) / 2);
        } else if (d == 1) {
          glScalef(0.001f, 1, 1);
          glTranslatef(-(lo.x + hi.x) / 2, 0, 0);
        } else {
          glScalef(1, 0.001f, 1);
          glTranslatef(0, -(lo.y + hi.y) / 2, 0);
        }
        axes &= ~dir.bits;
        break;
      }
      glDisable(GL_LIGHTING);
    }
    glPolygonOffset(m_.PolygonOffsetFactor, 1.0f);
    if (pass == 1 && fillWanted) {
      if (cells) {
        result = draw_cells(halfWanted ? CellStyle::half_filled : CellStyle::filled);
      } else if (filledContours) {
        result = draw_with_contour_bands(sceneBox, halfWanted);
      } else {
        result = halfWanted ? draw_half_filled(sceneBox, nullptr) : draw_filled(sceneBox, nullptr);
      }
    } else if (pass == 2) {
      if (lineFlag || wants_contour_lines(m_, env_)) {
        result = draw_lines(sceneBox);
      } else if (!contourPlot) {
        return result;
      }
    } else if (pass == 0 && m_.flag(Flag::HiddenLineRemoval) && kind != ViewAs::data_points && !filledContours &&
               !fillWanted && !halfWanted) {
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      if (cells) {
        draw_cells(CellStyle::filled);
      } else {
        draw_filled(sceneBox, nullptr);
      }
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (contourPlot) {
      glDepthMask(GL_TRUE);
      glPopMatrix();
      glPopAttrib();
      m_.flags = savedFlags;
    }
  } while (axes != 0);
  return result;
}

bool MeshDrawer::ensure_interpolated_grid() {
  if (m_.has_interpolated_grid() && m_.rows() == m_.InterpolatedRows && m_.columns() == m_.InterpolatedColumns)
    return true;
  if (fit_scattered_points(m_)) return true;
  if (env_.message) env_.message(kInterpolationFailed);
  return false;
}

bool MeshDrawer::draw_for_picking() {
  if (!m_.has_data()) return false;
  glPushAttrib(GL_POINT_BIT);
  glPointSize(3.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (int i = 0; i < m_.rows(); ++i) {
    glPushName(static_cast<GLuint>(i));
    for (int j = 0; j < m_.columns(); ++j) {
      glPushName(static_cast<GLuint>(j));
      const Vec3 v = m_.vertex(i, j);
      glBegin(GL_POINTS);
      glVertex3f(v.x, v.y, v.z);
      glEnd();
      glPopName();
    }
    glPopName();
  }
  glPopAttrib();
  glFlush();
  return true;
}

bool MeshDrawer::draw_points(const Extent& box) {
  if (!m_.PointColormap) {
    const uint32_t c = m_.PointColor;
    glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
  }
  const float size = env_.context.lineScale * m_.PointSize / 4 + 1;
  glPointSize(size);
  const float penWidth = env_.context.deviceScale * (m_.PointSize / 2 + 1) / 2;
  const int pen = penWidth >= 2 ? static_cast<int>(std::min(penWidth, 64.0f)) : 1;
  const int k = m_.PointColormap ? m_.ColormapIndex : -1;
  const int M = m_.rows(), N = m_.columns();
  if (m_.view_as() == ViewAs::bar || m_.view_as() == ViewAs::patch) return draw_cells(CellStyle::points);
  if (!use_opengl_points(size, env_.context.maxPointSize, m_.PointSymbol)) {
    const SymbolBitmap symbol = make_symbol_bitmap(m_.PointSymbol, size, pen);
    const std::vector<uint8_t> bits = symbol.packed();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const float origin = size / 2;
    for (int i = 0; i < M; ++i) {
      for (int j = 0; j < N; ++j) {
        const Vec3 v = m_.vertex(i, j);
        if (k >= 0) vertex_colour(box, v, k);
        emit_normal(i, j);
        glRasterPos3f(v.x, v.y, v.z);
        glBitmap(symbol.side, symbol.side, origin, origin, 0, 0, bits.data());
      }
      if (interrupted()) return false;
    }
    return true;
  }
  if (m_.can_interpolate() || (!env_.lighting && alpha_of(m_.PointColor) == 255)) {
    bool ok = true;
    glBegin(GL_POINTS);
    for (int i = 0; i < M && ok; ++i) {
      for (int j = 0; j < N; ++j) emit_coloured_vertex(i, j, box, k);
      ok = !interrupted();
    }
    glEnd();
    return ok;
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
  const bool ok = draw_strips(m_.flag(Flag::SmoothShading) ? Strip::smooth_quads : Strip::flat_quads, box, k, nullptr);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  return ok;
}

bool MeshDrawer::draw_connected_points(const Extent& box) {
  const int M = m_.rows(), N = m_.columns();
  const int k = m_.LineColorMap ? m_.ColormapIndex : -1;
  const bool heights = m_.as_height_grid() != nullptr;
  const int c = m_.DataPointsConnectivity;
  if (c < 0 || c > 3) return false;
  bool ok = true;
  glBegin(GL_LINE_STRIP);
  if (c == 0 || (c == 2 && heights)) {
    for (int j = 0; j < N && ok; ++j) {
      for (int i = 0; i < M; ++i) emit_coloured_vertex(i, j, box, k);
      ok = !interrupted();
    }
  } else if (c == 1 && heights) {
    for (int i = 0; i < M && ok; ++i) {
      for (int j = 0; j < N; ++j) emit_coloured_vertex(i, j, box, k);
      ok = !interrupted();
    }
  } else {
    // By data x, y or z: drawing z, x or y.
    static constexpr int kDrawingAxis[4] = {0, 2, 0, 1};
    for (int index : sort_point_indices(m_, kDrawingAxis[c])) emit_coloured_vertex(index % M, index / M, box, k);
  }
  glEnd();
  return ok;
}

bool MeshDrawer::draw_vector_field(int pass) {
  glPolygonOffset(m_.PolygonOffsetFactor, 1.0f);
  glPointSize(1);
  int k = -1;
  bool filled;
  if (pass == 1) {
    if (!m_.flag(Flag::VectorFilled)) return true;
    filled = true;
    if (m_.PolygonColormap && m_.ColormapIndex >= 0) {
      k = m_.ColormapIndex;
    } else {
      const uint32_t c = m_.PolygonColor;
      glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
    }
  } else if (pass == 2) {
    if (!m_.flag(Flag::VectorLines)) return true;
    filled = false;
    glLineWidth(env_.context.deviceScale * m_.LineWidth);
    if (m_.LineColorMap) {
      k = m_.ColormapIndex;
    } else {
      const uint32_t c = m_.LineColor;
      glColor4ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16), GLubyte(c >> 24));
    }
  } else {
    return true;
  }
  glPushAttrib(GL_CURRENT_BIT);
  const Extent colourBox = Extent::make({0, 0, 0}, {360, 360, 360});
  const int M = m_.rows(), N = m_.columns();
  const float origin = static_cast<float>(m_.origin);
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < M; ++j) {
      const Vec3 v = m_.vertex(j, i);
      // An all-zero field draws points.
      const float length = m_.maxVectorLength > 0 ? float(vector_length(v) / m_.maxVectorLength) : 0.0f;
      const float a = float(vector_azimuth(v) * 57.29577951308232), p = float(vector_polar_angle(v) * 57.29577951308232);
      glPushMatrix();
      glTranslatef(float(i) + origin, 0, float(j) + origin);
      if (glIsList(9)) glCallList(9);
      glRotatef(a, 0, 1, 0);
      glRotatef(p, 1, 0, 0);
      if (k >= 0) vertex_colour(colourBox, {a, a, a}, k);
      if (!(length >= std::numeric_limits<float>::min())) {
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
      } else {
        const ArrowShape s = arrow_shape(length);
        glNormal3f(0, 0, 1);
        glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        glVertex3f(0, s.tip, 0);
        if (!filled) {
          glVertex3f(0, s.tip, 0);
          glVertex3f(s.barbX, s.barbY, 0);
          glVertex3f(0, s.tip, 0);
          glVertex3f(-s.barbX, s.barbY, 0);
        }
        glEnd();
        if (filled) {
          glBegin(GL_TRIANGLES);
          glVertex3f(0, s.tip, 0);
          glVertex3f(s.barbX, s.barbY, 0);
          glVertex3f(-s.barbX, s.barbY, 0);
          glEnd();
        }
      }
      glPopMatrix();
    }
    if (interrupted()) {
      glPopAttrib();
      return false;
    }
  }
  glPopAttrib();
  return true;
}

bool MeshDrawer::draw_cells(CellStyle style) {
  if (!m_.boxValid) m_.compute_box();
  const bool patches = m_.view_as() == ViewAs::patch;
  // The style's colour pair.
  uint32_t colour = m_.PolygonColor;
  int16_t mapped = m_.PolygonColormap;
  if (style == CellStyle::lines) colour = m_.LineColor, mapped = m_.LineColorMap;
  if (style == CellStyle::points) colour = m_.PointColor, mapped = m_.PointColormap;
  const bool scaled = mapped != 0 && m_.ColormapIndex != -1;
  if (!scaled) glColor4ub(GLubyte(colour), GLubyte(colour >> 8), GLubyte(colour >> 16), GLubyte(colour >> 24));
  const Extent box = m_.box;
  // Before the plot has scaled its axes the normals are unscaled.
  const Vec3 s = m_.axisScale == Vec3{} ? Vec3{1, 1, 1} : m_.axisScale;
  if (patches) {
    send_normal({0, s.y, 0});
    const int M = m_.rows(), N = m_.columns();
    const GLenum mode = style == CellStyle::filled ? GL_QUADS : style == CellStyle::half_filled ? GL_TRIANGLES : GL_POINTS;
    if (style != CellStyle::lines) glBegin(mode);
    for (int i = 0; i < M; ++i) {
      for (int j = 0; j < N; ++j) {
        const Vec3 v = m_.vertex(i, j);
        if (scaled) vertex_colour(box, v, m_.ColormapIndex);
        const float x0 = v.x - 0.5f, x1 = v.x + 0.5f, z0 = v.z - 0.5f, z1 = v.z + 0.5f;
        switch (style) {
          case CellStyle::filled:
            glVertex3f(x1, v.y, z0), glVertex3f(x0, v.y, z0), glVertex3f(x0, v.y, z1), glVertex3f(x1, v.y, z1);
            break;
          case CellStyle::half_filled:
            glVertex3f(x1, v.y, z0), glVertex3f(x0, v.y, z0), glVertex3f(x1, v.y, z1);
            break;
          case CellStyle::lines:
            glNormal3f(0, 1, 0);
            glBegin(GL_LINE_LOOP);
            glVertex3f(x1, v.y, z0), glVertex3f(x0, v.y, z0), glVertex3f(x0, v.y, z1), glVertex3f(x1, v.y, z1);
            glEnd();
            break;
          case CellStyle::points:
            glNormal3f(0, 1, 0);
            glVertex3f(x1, v.y, z0), glVertex3f(x0, v.y, z0), glVertex3f(x0, v.y, z1), glVertex3f(x1, v.y, z1);
            break;
        }
      }
    }
    if (style != CellStyle::lines) glEnd();
    return true;
  }
  if (m_.BarPlotLayout < 0 || m_.BarPlotLayout > 2) return false;
  const auto bars = bar_cells(m_);
  const int M = m_.rows();
  auto series_colour = [&](int row) {
    const double t = M > 1 ? double(row) / (M - 1) : 0.0;
    const Rgb c = scale_colour(t, m_.ColormapIndex, env_.colormaps);
    glColor3f(float(c[0]), float(c[1]), float(c[2]));
  };
  auto colour_bar = [&](const BarCell& b) {
    if (!scaled) return;
    if (m_.BarPlotLayout == 0) {
      vertex_colour(box, b.vertex, m_.ColormapIndex);
    } else {
      series_colour(b.row);
    }
  };
  const bool cull = style == CellStyle::filled && m_.BarPlotLayout == 0;
  if (cull) {
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_CULL_FACE);
  }
  if (style == CellStyle::filled || style == CellStyle::half_filled) {
    const bool full = style == CellStyle::filled;
    glBegin(full ? GL_QUADS : GL_TRIANGLES);
    for (const BarCell& b : bars) {
      colour_bar(b);
      auto face = [&](Vec3 n, std::array<Vec3, 4> q) {
        send_normal(n);
        for (int k = 0; k < (full ? 4 : 3); ++k) glVertex3f(q[size_t(k)].x, q[size_t(k)].y, q[size_t(k)].z);
      };
      // Counter-clockwise seen from outside.
      face({0, 0, s.z}, {{{b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}}});
      face({s.x, 0, 0}, {{{b.x1, b.y0, b.z1}, {b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}}});
      face({0, -s.y, 0}, {{{b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y0, b.z1}, {b.x0, b.y0, b.z1}}});
      face({0, 0, -s.z}, {{{b.x1, b.y0, b.z0}, {b.x0, b.y0, b.z0}, {b.x0, b.y1, b.z0}, {b.x1, b.y1, b.z0}}});
      face({-s.x, 0, 0}, {{{b.x0, b.y0, b.z0}, {b.x0, b.y0, b.z1}, {b.x0, b.y1, b.z1}, {b.x0, b.y1, b.z0}}});
      face({0, s.y, 0}, {{{b.x0, b.y1, b.z1}, {b.x1, b.y1, b.z1}, {b.x1, b.y1, b.z0}, {b.x0, b.y1, b.z0}}});
    }
    glEnd();
  } else if (style == CellStyle::lines) {
    for (const BarCell& b : bars) {
      colour_bar(b);
      glBegin(GL_LINE_STRIP);
      glVertex3f(b.x1, b.y1, b.z1), glVertex3f(b.x1, b.y0, b.z1), glVertex3f(b.x0, b.y0, b.z1), glVertex3f(b.x0, b.y1, b.z1);
      glVertex3f(b.x0, b.y1, b.z0), glVertex3f(b.x0, b.y0, b.z0), glVertex3f(b.x1, b.y0, b.z0), glVertex3f(b.x1, b.y1, b.z0);
      glVertex3f(b.x1, b.y1, b.z1), glVertex3f(b.x0, b.y1, b.z1);
      glEnd();
      glBegin(GL_LINES);
      glVertex3f(b.x0, b.y0, b.z1), glVertex3f(b.x0, b.y0, b.z0);
      glVertex3f(b.x1, b.y0, b.z1), glVertex3f(b.x1, b.y0, b.z0);
      glVertex3f(b.x0, b.y1, b.z0), glVertex3f(b.x1, b.y1, b.z0);
      glEnd();
    }
  } else {
    glBegin(GL_POINTS);
    for (const BarCell& b : bars) {
      colour_bar(b);
      for (float x : {b.x0, b.x1})
        for (float y : {b.y0, b.y1})
          for (float z : {b.z0, b.z1}) glVertex3f(x, y, z);
    }
    glEnd();
  }
  if (cull) glPopAttrib();
  return true;
}

void draw_models(const std::vector<MeshModel*>& models, const Extent& sceneBox, const DrawEnvironment& env) {
  for (int pass = 0; pass < 4; ++pass) {
    for (MeshModel* m : models) {
      if (!m || !m->hasData) continue;
      glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
      glShadeModel(m->flag(Flag::SmoothShading) && m->view_as() != ViewAs::bar ? GL_SMOOTH : GL_FLAT);
      glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m->Shininess);
      MeshDrawer(*m, env).draw(sceneBox, pass);
      glPopAttrib();
    }
  }
}

}  // namespace plot3d
