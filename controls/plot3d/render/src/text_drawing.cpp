#include "plot3d/text_drawing.h"

#include <GL/gl.h>

#include <cmath>

namespace plot3d {
namespace text_drawing_detail {

void move_raster(float dx, float dy) {
  static const GLubyte kNone[1] = {0};
  glBitmap(0, 0, 0, 0, dx, dy, kNone);
}

bool draws_geometry(FontKind k) { return k == FontKind::textured || k == FontKind::polygons || k == FontKind::lines; }

struct Matrices {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  Matrices() {
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  // Eye coordinates of a point.
  std::array<double, 4> eye(double x, double y, double z) const {
    std::array<double, 4> e{};
    for (int r = 0; r < 4; ++r) e[r] = model[r] * x + model[4 + r] * y + model[8 + r] * z + model[12 + r];
    return e;
  }
  std::array<double, 4> clip(const std::array<double, 4>& e) const {
    std::array<double, 4> c{};
    for (int r = 0; r < 4; ++r)
      c[r] = projection[r] * e[0] + projection[4 + r] * e[1] + projection[8 + r] * e[2] + projection[12 + r] * e[3];
    return c;
  }
};

}  // namespace text_drawing_detail

void set_text_matrix(const std::array<double, 16>& m) {
  glNewList(kTextMatrixList, GL_COMPILE);
  glMultMatrixd(m.data());
  glEndList();
}

std::vector<uint16_t> text_list_codes(const std::string& text) {
  std::vector<uint16_t> codes;
  codes.reserve(text.size());
  uint16_t shift = 0;
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (c == 1 || c == 2) {
      shift = c == 1 ? uint16_t(kSuperscriptLists) : 0;
      codes.push_back(c);
    } else {
      codes.push_back(static_cast<uint16_t>(c + shift));
    }
  }
  return codes;
}

std::array<float, 2> text_alignment_offset(const FontTextMetrics& m, int alignment, const std::string& text) {
  if (alignment == 0) return {0, 0};
  float dy = 0;
  switch (alignment & 0x18) {
    case 0: dy = -m.ascent; break;
    case 0x18: dy = -m.descent; break;
    default: dy = m.height * 0.5f; break;
  }
  const float w = m.average_width;
  const size_t count = text.size();
  const size_t super = text.find('\x01');
  const float before = super == std::string::npos ? 0 : float(super);
  const float after = super == std::string::npos ? 0 : float(count - super - 1);
  float dx = w;
  switch (alignment & 0x06) {
    case 0x06: {
      const float width = super == std::string::npos ? float(count) * w : before * w + (after - 1) * 0.8f * w;
      dx = text.find('.') != std::string::npos ? -(width - 0.5f * w) / 2 : -width / 2;
      break;
    }
    case 0x02: {
      const float half = std::floor(w / 2);
      const float width = super == std::string::npos ? float(count) * w : before * w + (after - 1) * half;
      dx = -(0.5f * w + width);
      break;
    }
    default: break;
  }
  return {dx, dy};
}

TextDrawer::TextDrawer(const FontLists& font, bool offscreen) : font_(font), offscreen_(offscreen) {
  switch (font.kind()) {
    case FontKind::bitmap: glPushAttrib(GL_LIST_BIT); break;
    case FontKind::grey: {
      // Grey levels become the alpha of the current colour.
      GLfloat c[4];
      glGetFloatv(GL_CURRENT_COLOR, c);
      glPushAttrib(GL_LIST_BIT | GL_PIXEL_MODE_BIT);
      const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
      set_glyph_pixel_maps(byte(c[0]) | byte(c[1]) << 8 | byte(c[2]) << 16);
      glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
      break;
    }
    case FontKind::lines:
      glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT);
      glDisable(GL_LIGHTING);
      glDisable(GL_FOG);
      glLineWidth(0.5f);
      break;
    case FontKind::polygons:
      glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
      glDisable(GL_LIGHTING);
      glDisable(GL_FOG);
      break;
    case FontKind::textured:
      glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT |
                   GL_TEXTURE_BIT | GL_POLYGON_BIT);
      glEnable(GL_TEXTURE_2D);
      glEnable(GL_BLEND);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
      glPolygonOffset(-2.0f, -2.0f);
      break;
  }
  if (text_drawing_detail::draws_geometry(font.kind())) glDepthMask(GL_TRUE);
  glListBase(font.list_base());
}

TextDrawer::~TextDrawer() { glPopAttrib(); }

void TextDrawer::call_lists(const std::string& text) const {
  const auto codes = text_list_codes(text);
  if (!codes.empty()) glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_SHORT, codes.data());
}

void TextDrawer::align(const std::string& text) const {
  if (alignment_ == 0) return;
  const auto d = text_alignment_offset(font_.metrics(), alignment_, text);
  if (text_drawing_detail::draws_geometry(font_.kind())) {
    glTranslatef(d[0], d[1], 0);
  } else {
    text_drawing_detail::move_raster(0, d[1]);
    text_drawing_detail::move_raster(d[0], 0);
  }
}

void TextDrawer::draw(const std::array<float, 3>& p, const std::string& text) const {
  if (text_drawing_detail::draws_geometry(font_.kind())) {
    const double black = font_.average().black_y > 0 ? font_.average().black_y : 1.0;
    const double s = std::abs(font_.height()) * units_per_pixel_at(p) / black;
    glPushMatrix();
    glTranslatef(p[0], p[1], p[2]);
    glScaled(s, s, s);
    if (glIsList(kTextMatrixList)) glCallList(kTextMatrixList);
    align(text);
    call_lists(text);
    glPopMatrix();
    return;
  }
  if (offscreen_) set_raster_pos_projected(p[0], p[1], p[2]);
  else glRasterPos3f(p[0], p[1], p[2]);
  align(text);
  call_lists(text);
}

double units_per_pixel_at(const std::array<float, 3>& p) {
  const text_drawing_detail::Matrices m;
  const auto e = m.eye(p[0], p[1], p[2]);
  const double w = m.clip(e)[3];
  const double sy = m.projection[5] * double(m.viewport[3]);
  if (sy == 0 || !std::isfinite(w)) return 0;
  return std::fabs(2 * w / sy);
}

void set_raster_pos_projected(double x, double y, double z) {
  const text_drawing_detail::Matrices m;
  const auto c = m.clip(m.eye(x, y, z));
  if (c[3] == 0) return;
  const double wx = m.viewport[0] + (c[0] / c[3] + 1) * m.viewport[2] / 2;
  const double wy = m.viewport[1] + (c[1] / c[3] + 1) * m.viewport[3] / 2;
  const double wz = (c[2] / c[3] + 1) / 2;
  glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDepthRange(wz, wz);
  const double fx = std::floor(wx), fy = std::floor(wy);
  glViewport(static_cast<GLint>(fx) - 1, static_cast<GLint>(fy) - 1, 2, 2);
  glRasterPos3d(wx - fx, wy - fy, 0);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace plot3d
