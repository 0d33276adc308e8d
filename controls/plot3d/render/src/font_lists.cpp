#include "plot3d/font_lists.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "freetype_face.h"
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include "plot3d/glyph_textures.h"

namespace plot3d {
namespace font_lists_build {

using TessCallback = void (*)();

// One pass of the lists: the normal or the superscript size.
struct Pass {
  uint32_t base = 0;
  int height = 0;          // negative font height (the em in pixels)
  float outline_scale = 1;  // outline glyphs: the pass's size over the font's
  std::map<uint8_t, GlyphBox>* table = nullptr;
};

// Flattened contours of a glyph outline in font units.
struct Contours {
  std::vector<std::vector<std::array<double, 3>>> loops;
};

int outline_move(const FT_Vector* to, void* user) {
  auto* c = static_cast<Contours*>(user);
  c->loops.push_back({{double(to->x), double(to->y), 0}});
  return 0;
}
int outline_line(const FT_Vector* to, void* user) {
  auto* c = static_cast<Contours*>(user);
  if (c->loops.empty()) c->loops.emplace_back();
  c->loops.back().push_back({double(to->x), double(to->y), 0});
  return 0;
}
constexpr int kCurveSteps = 8;
int outline_conic(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* c = static_cast<Contours*>(user);
  if (c->loops.empty() || c->loops.back().empty()) return outline_line(to, user);
  const auto p0 = c->loops.back().back();
  for (int k = 1; k <= kCurveSteps; ++k) {
    const double t = double(k) / kCurveSteps, u = 1 - t;
    c->loops.back().push_back({u * u * p0[0] + 2 * u * t * double(control->x) + t * t * double(to->x),
                               u * u * p0[1] + 2 * u * t * double(control->y) + t * t * double(to->y), 0});
  }
  return 0;
}
int outline_cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* c = static_cast<Contours*>(user);
  if (c->loops.empty() || c->loops.back().empty()) return outline_line(to, user);
  const auto p0 = c->loops.back().back();
  for (int k = 1; k <= kCurveSteps; ++k) {
    const double t = double(k) / kCurveSteps, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    c->loops.back().push_back({a * p0[0] + b * double(c1->x) + d * double(c2->x) + e * double(to->x),
                               a * p0[1] + b * double(c1->y) + d * double(c2->y) + e * double(to->y), 0});
  }
  return 0;
}

Contours flatten(const FT_Outline& outline, double scale) {
  FT_Outline_Funcs funcs{};
  funcs.move_to = outline_move;
  funcs.line_to = outline_line;
  funcs.conic_to = outline_conic;
  funcs.cubic_to = outline_cubic;
  Contours c;
  FT_Outline copy = outline;
  FT_Outline_Decompose(&copy, &funcs, &c);
  for (auto& loop : c.loops) {
    if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
    for (auto& p : loop) {
      p[0] *= scale;
      p[1] *= scale;
    }
  }
  return c;
}

// Tessellator callbacks; vertices made by combining live in the deque until the polygon ends.
void GLAPIENTRY tess_combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* extra = static_cast<std::deque<std::array<double, 3>>*>(data);
  extra->push_back({coords[0], coords[1], coords[2]});
  *out = extra->back().data();
}
void GLAPIENTRY tess_vertex(void* v) { glVertex3dv(static_cast<const GLdouble*>(v)); }
void GLAPIENTRY tess_begin(GLenum mode) { glBegin(mode); }
void GLAPIENTRY tess_end() { glEnd(); }

// The filled outline: nonzero winding (TrueType), or even-odd when the outline asks for it.
void emit_polygons(Contours& c, bool even_odd) {
  GLUtesselator* t = gluNewTess();
  if (!t) return;
  std::deque<std::array<double, 3>> extra;
  gluTessCallback(t, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&tess_begin));
  gluTessCallback(t, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&tess_vertex));
  gluTessCallback(t, GLU_TESS_END, reinterpret_cast<TessCallback>(&tess_end));
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&tess_combine));
  gluTessProperty(t, GLU_TESS_WINDING_RULE, even_odd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
  gluTessNormal(t, 0, 0, 1);
  gluTessBeginPolygon(t, &extra);
  for (auto& loop : c.loops) {
    if (loop.size() < 3) continue;
    gluTessBeginContour(t);
    for (auto& p : loop) gluTessVertex(t, p.data(), p.data());
    gluTessEndContour(t);
  }
  gluTessEndPolygon(t);
  gluDeleteTess(t);
}

void emit_lines(const Contours& c) {
  for (const auto& loop : c.loops) {
    glBegin(GL_LINE_LOOP);
    for (const auto& p : loop) glVertex3dv(p.data());
    glEnd();
  }
}

// Rows of a FreeType bitmap turned bottom-up, each padded to `align` bytes.
std::vector<GLubyte> bottom_up_rows(const FT_Bitmap& bm, size_t row_bytes, size_t align) {
  const size_t stride = (row_bytes + align - 1) / align * align;
  std::vector<GLubyte> out(stride * bm.rows + 1, 0);
  const size_t pitch = static_cast<size_t>(std::abs(bm.pitch));
  for (unsigned r = 0; r < bm.rows; ++r)
    std::copy_n(bm.buffer + static_cast<size_t>(r) * pitch, std::min(row_bytes, pitch),
                out.data() + static_cast<size_t>(bm.rows - 1 - r) * stride);
  return out;
}

// Moves the raster position by (dx, dy) pixels.
void move_raster_by(float dx, float dy) {
  static const GLubyte kNone[1] = {0};
  glBitmap(0, 0, 0, 0, dx, dy, kNone);
}

GlyphBox pixel_box(const FT_GlyphSlot g) {
  return {float(g->metrics.width >> 6),        float(g->metrics.height >> 6), float(g->metrics.horiBearingX >> 6),
          float(g->metrics.horiBearingY >> 6), float(g->advance.x >> 6),     float(g->advance.y >> 6)};
}

// Bitmap and grey glyphs of one range at the pass's pixel size; false at the first failure.
bool build_pixel_range(FT_Face face, FontKind kind, unsigned first, unsigned count, const Pass& pass) {
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::abs(pass.height))) != 0) return false;
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t code = static_cast<uint8_t>(first + i);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    const FT_Int32 flags = kind == FontKind::bitmap ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO : FT_LOAD_RENDER;
    if (index == 0 || FT_Load_Glyph(face, index, flags) != 0) {
      if (index == 0) continue;  // the font has no glyph: no list, no room
      return false;
    }
    const FT_GlyphSlot g = face->glyph;
    const GlyphBox box = pixel_box(g);
    const FT_Bitmap& bm = g->bitmap;
    const float left = float(g->bitmap_left), bottom = float(g->bitmap_top) - float(bm.rows);
    glNewList(pass.base + code, GL_COMPILE);
    if (kind == FontKind::bitmap) {
      const auto bits = bottom_up_rows(bm, (bm.width + 7) / 8, 1);
      glBitmap(static_cast<GLsizei>(bm.width), static_cast<GLsizei>(bm.rows), -left, -bottom, box.cell_x,
               box.cell_y, bits.data());
    } else {
      const auto image = bottom_up_rows(bm, bm.width, 4);
      move_raster_by(left, bottom);
      if (bm.width > 0 && bm.rows > 0)
        glDrawPixels(static_cast<GLsizei>(bm.width), static_cast<GLsizei>(bm.rows), GL_COLOR_INDEX, GL_UNSIGNED_BYTE,
                     image.data());
      move_raster_by(box.cell_x - left, box.cell_y - bottom);
    }
    glEndList();
    (*pass.table)[code] = box;
  }
  return true;
}

// Polygon and line glyphs in em units (scaled by the pass), each list ending with the move to
// the next character.
bool build_outline_range(FT_Face face, FontKind kind, unsigned first, unsigned count, const Pass& pass) {
  const double em = face->units_per_EM > 0 ? double(face->units_per_EM) : 2048.0;
  const double s = pass.outline_scale / em;
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t code = static_cast<uint8_t>(first + i);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) continue;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      return false;
    const FT_GlyphSlot g = face->glyph;
    const auto& m = g->metrics;
    const GlyphBox box{float(double(m.width) * s),        float(double(m.height) * s),
                       float(double(m.horiBearingX) * s), float(double(m.horiBearingY) * s),
                       float(double(g->advance.x) * s),   float(double(g->advance.y) * s)};
    Contours c = flatten(g->outline, s);
    glNewList(pass.base + code, GL_COMPILE);
    if (kind == FontKind::polygons) emit_polygons(c, (g->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0);
    else emit_lines(c);
    glTranslatef(box.cell_x, box.cell_y, 0);
    glEndList();
    (*pass.table)[code] = box;
  }
  return true;
}

bool build_textured_range(const std::string& file, int height, unsigned first, unsigned count, const Pass& pass,
                          std::vector<uint32_t>& textures) {
  std::vector<GLuint> names(count);
  glGenTextures(static_cast<GLsizei>(count), names.data());
  textures.insert(textures.end(), names.begin(), names.end());
  std::vector<GlyphMetrics> metrics(count);
  const int built = build_texture_font_lists({file, std::abs(height), 0}, static_cast<int>(first),
                                             static_cast<int>(count), pass.base + first, names.data(), metrics.data());
  for (unsigned i = 0; i < count; ++i) {
    glBindTexture(GL_TEXTURE_2D, names[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (!glIsList(pass.base + first + i)) continue;
    const GlyphMetrics& g = metrics[i];
    (*pass.table)[static_cast<uint8_t>(first + i)] = {g.blackBoxX, g.blackBoxY, g.originX,
                                                      g.originY,   g.advanceX,  g.advanceY};
  }
  return built != 0;
}

// The metrics of the font in pixels at `height` (bitmap and grey glyphs) or in ems.
FontTextMetrics text_metrics(FT_Face face, FontKind kind, int height) {
  const double em = face->units_per_EM > 0 ? double(face->units_per_EM) : 2048.0;
  const double unit = (kind == FontKind::bitmap || kind == FontKind::grey ? std::abs(height) : 1) / em;
  FontTextMetrics t;
  t.ascent = float(std::ceil(double(face->ascender) * unit * 64) / 64);
  t.descent = float(std::ceil(double(-face->descender) * unit * 64) / 64);
  t.height = t.ascent + t.descent;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF) {
    t.average_width = float(double(os2->xAvgCharWidth) * unit);
    t.superscript_x = float(double(os2->ySuperscriptXOffset) * unit);
    t.superscript_y = float(double(os2->ySuperscriptYOffset) * unit);
    t.superscript_size = float(double(os2->ySuperscriptYSize) * unit);
  } else {
    t.average_width = float(0.5 * em * unit);
    t.superscript_y = float(0.35 * em * unit);
    t.superscript_size = float(0.6 * em * unit);
  }
  if (kind == FontKind::bitmap || kind == FontKind::grey) {
    t.superscript_x = std::round(t.superscript_x);
    t.superscript_y = std::round(t.superscript_y);
  }
  return t;
}

}  // namespace font_lists_build

std::vector<uint32_t> number_font_ranges() {
  return {font_range('0', 10), font_range('.', 1), font_range('-', 1), font_range(0xB7, 1)};
}

std::vector<uint32_t> label_font_ranges() { return {font_range(0x1A, 102)}; }

int point_size_to_height(int tenths) {
  const int h = static_cast<int>(std::lround(std::fabs(double(tenths)) * 96.0 / 720.0));
  return h == 0 ? -1 : -h;
}

std::string font_file_for_face(const std::string& face, int weight) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
    file = reinterpret_cast<const char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

std::unique_ptr<FontLists> FontLists::build(const Request& r) {
  using namespace font_lists_build;
  if (r.ranges.empty()) return nullptr;
  auto font = std::make_unique<FontLists>();
  font->kind_ = r.kind;
  font->ranges_ = r.ranges;
  font->height_ = point_size_to_height(r.size);
  font->base_ = r.kind == FontKind::bitmap ? kBitmapFontListBase : kOutlineFontListBase;
  for (const uint32_t range : r.ranges) font->glyph_count_ += static_cast<int>(range >> 16);

  const std::string file = r.file.empty() ? font_file_for_face(r.face, r.weight) : r.file;
  FreetypeFace ft;
  if (!ft.open(file)) return font;
  font->metrics_ = text_metrics(ft.face, r.kind, font->height_);

  const bool has_superscript = r.size > 80;
  const int super_height = has_superscript ? point_size_to_height(static_cast<int>(r.size * 0.8)) : font->height_;
  const Pass passes[2] = {
      {font->base_, font->height_, 1.0f, &font->normal_},
      {font->base_ + kSuperscriptLists, super_height, float(double(super_height) / font->height_), &font->superscript_}};
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, r.kind == FontKind::bitmap ? 1 : 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  for (const Pass& pass : passes) {
    for (const uint32_t range : r.ranges) {
      const unsigned first = range & 0xFFFFu, count = range >> 16;
      if (first + count > 256) continue;
      bool ok = true;
      switch (r.kind) {
        case FontKind::bitmap:
        case FontKind::grey: ok = build_pixel_range(ft.face, r.kind, first, count, pass); break;
        case FontKind::textured: ok = build_textured_range(file, pass.height, first, count, pass, font->textures_); break;
        case FontKind::polygons:
        case FontKind::lines: ok = build_outline_range(ft.face, r.kind, first, count, pass); break;
      }
      if (!ok) break;  // the glyphs built so far stay usable
    }
  }
  glPopClientAttrib();

  // Averages over both tables; the black-box height sum starts at 1.
  std::array<double, 6> sum{0, 1, 0, 0, 0, 0};
  for (const auto* table : {&font->normal_, &font->superscript_}) {
    for (const auto& [code, g] : *table) {
      sum[0] += g.black_x;
      sum[1] += g.black_y;
      sum[2] += g.origin_x;
      sum[3] += g.origin_y;
      sum[4] += g.cell_x;
      sum[5] += g.cell_y;
    }
  }
  const double n = font->glyph_count_ > 0 ? font->glyph_count_ : 1;
  font->average_ = {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n),
                    float(sum[3] / n), float(sum[4] / n), float(sum[5] / n)};

  // Into a superscript and back down: the raster position, or the geometry glyphs' origin.
  const FontTextMetrics& t = font->metrics_;
  const bool geometry = r.kind != FontKind::bitmap && r.kind != FontKind::grey;
  glNewList(font->base_ + 1, GL_COMPILE);
  if (geometry) glTranslatef(t.superscript_x, t.superscript_y, 0);
  else move_raster_by(t.superscript_x, t.superscript_y);
  glEndList();
  glNewList(font->base_ + 2, GL_COMPILE);
  if (geometry) glTranslatef(0, -t.superscript_y, 0);
  else move_raster_by(0, -t.superscript_y);
  glEndList();
  return font;
}

const GlyphBox* FontLists::glyph(uint8_t c, bool superscript) const {
  const auto& table = superscript ? superscript_ : normal_;
  const auto it = table.find(c);
  return it == table.end() ? nullptr : &it->second;
}

void FontLists::delete_lists() {
  for (const uint32_t range : ranges_) {
    const uint32_t first = range & 0xFFFFu, count = range >> 16;
    if (count == 0) continue;
    glDeleteLists(base_ + first, static_cast<GLsizei>(count));
    glDeleteLists(base_ + kSuperscriptLists + first, static_cast<GLsizei>(count));
  }
  glDeleteLists(base_ + 1, 2);
  if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  textures_.clear();
}

void delete_gl_font(std::unique_ptr<FontLists>& font) {
  if (!font) return;
  font->delete_lists();
  font.reset();
}

void set_glyph_pixel_maps(uint32_t colour) {
  GLushort red[256], green[256], blue[256], alpha[256];
  const auto level = [](uint32_t c) { return static_cast<GLushort>(std::lround(double(c & 0xFF) / 255.0 * 65535.0)); };
  for (int i = 0; i < 256; ++i) {
    red[i] = level(colour);
    green[i] = level(colour >> 8);
    blue[i] = level(colour >> 16);
    alpha[i] = static_cast<GLushort>(i * 257);
  }
  glPixelMapusv(GL_PIXEL_MAP_I_TO_R, 256, red);
  glPixelMapusv(GL_PIXEL_MAP_I_TO_G, 256, green);
  glPixelMapusv(GL_PIXEL_MAP_I_TO_B, 256, blue);
  glPixelMapusv(GL_PIXEL_MAP_I_TO_A, 256, alpha);
}

}  // namespace plot3d
