#include "plot3d/scene_render.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "plot3d/gl_context.h"
#include "plot3d/gl_font.h"
#include "plot3d/offscreen_context.h"
#include "plot3d/primitive_list.h"

namespace plot3d {
namespace {

void load_gl_matrix(GLenum mode, const Mat4& m) {
  glMatrixMode(mode);
  glLoadMatrixd(m.data());
}

// The axes box's per-frame step: data ranges from the scene, ticks, edges and lists.
void prepare_scene_box(AxesBox& box, const Extent& scene, const PlotView& view, float device_scale,
                       const SceneFonts& fonts, const SceneSettings& s) {
  static const GlFont pixel_font;
  const GlFont& number_font = fonts.valid() ? fonts.number_font() : pixel_font;
  const GlFont& label_font = fonts.valid() ? fonts.label_font() : pixel_font;
  for (int k = 0; k < 3; ++k) {
    Axis& a = box.axis_of_kind(k);
    a.data_min = scene.min[k];
    a.data_max = scene.max[k];
    a.compute_scale();
  }
  BoxFrame frame;
  std::copy(view.model_view.begin(), view.model_view.end(), frame.view.begin());
  frame.flat_view = view.flat;
  frame.constrained = view.constrained;
  frame.vertical_scale = view.vertical_scale;
  frame.device_scale = device_scale;
  frame.number_font = &number_font;
  frame.label_font = &label_font;
  if (fonts.valid())
    frame.text_height = scene_title_height(s.fonts.title_points, view.depth_scale, view.flat, s.text_scale) *
                        s.title_glyph_scale / kTitleTextScale;
  frame.viewing_distance = view.z_position;
  box.prepare(frame);
  box.call_plane_fills();
}

// The scene's fonts made in the current context for the view and the output, and the text
// settings of the models' drawing (the level numbers of flat contour plots); without fonts the
// pixel font draws the numbers.
void set_up_scene_text(SceneFonts& fonts, const PlotView& view, const SceneSettings& s, DrawEnvironment& env) {
  static const GlFont pixel_font;
  env.flatView = view.flat;
  env.backColour = s.background;
  env.textColour = s.text_colour;
  if (s.scene_text) fonts.make(s.fonts, view.depth_scale, view.flat, s.text_scale);
  env.numberFont = fonts.valid() ? &fonts.number_font() : &pixel_font;
}

// A model whose faces are seen through: drawn after the box lines, without depth writes.
bool scene_model_translucent(const PlotModel& m) {
  return (m.PolygonColor >> 24) < 255 && m.view_as() != ViewAs::contour && m.view_as() != ViewAs::vector_field;
}

// The models of one kind of the scene: grids in their four passes, then graphics lists.
void draw_scene_models(ModelSet& models, int model_count, const DrawEnvironment& env, bool translucent) {
  std::vector<MeshModel*> grids;
  for (MeshModel* m : drawable_models(models, model_count))
    if (scene_model_translucent(*m) == translucent) grids.push_back(m);
  draw_models(grids, models.scene_bounds(), env);
  for (int pass = 1; pass < 4; ++pass)
    for (int n = 0; n < model_count; ++n)
      if (auto* list = dynamic_cast<PrimitiveListModel*>(models.find(n));
          list && list->has_data() && scene_model_translucent(*list) == translucent)
        list->draw(pass, env.context.lineScale);
}

// Translucent models: back faces first, then front faces, neither writing depth.
void draw_translucent_models(ModelSet& models, int model_count, const DrawEnvironment& env) {
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  for (GLenum culled : {GL_FRONT, GL_BACK}) {
    glCullFace(culled);
    draw_scene_models(models, model_count, env, true);
  }
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Planes that cut the models to the axis ranges fixed narrower than the data (a thousandth of
// the range beyond them); true when the enable and transform attributes were pushed.
bool set_up_clip_planes(const AxesBox& box) {
  int plane = 0;
  for (int k = 0; k < 3; ++k) {
    const Axis& a = box.axis_of_kind(k);
    const double lo = a.raw_min(), hi = a.raw_max(), m = 0.001 * (hi - lo);
    std::array<GLdouble, 4> keep_above{}, keep_below{};
    keep_above[static_cast<size_t>(k)] = 1;
    keep_above[3] = -(lo - m);
    keep_below[static_cast<size_t>(k)] = -1;
    keep_below[3] = hi + m;
    for (const auto& [needed, equation] : {std::pair{lo > a.data_min, keep_above}, std::pair{a.data_max > hi, keep_below}}) {
      if (!needed || plane >= 6) continue;
      if (plane == 0) glPushAttrib(GL_TRANSFORM_BIT | GL_ENABLE_BIT);
      glClipPlane(GL_CLIP_PLANE0 + static_cast<GLenum>(plane), equation.data());
      glEnable(GL_CLIP_PLANE0 + static_cast<GLenum>(plane));
      ++plane;
    }
  }
  return plane > 0;
}

// One frame into the current context: background, lights fixed to the eye, the models.
void draw_scene_frame(ModelSet& models, int model_count, const PlotView& view, const Mat4& projection,
                      const SceneSettings& s, const DrawEnvironment& env, const SceneFonts& fonts) {
  const GLfloat background[4] = {(s.background & 0xFF) / 255.0f, ((s.background >> 8) & 0xFF) / 255.0f,
                                 ((s.background >> 16) & 0xFF) / 255.0f, 1.0f};
  glClearColor(background[0], background[1], background[2], background[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (s.fog) {
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, background);
    glFogf(GL_FOG_START, static_cast<GLfloat>(view.near_plane));
    glFogf(GL_FOG_END, static_cast<GLfloat>(view.far_plane / 2));
    glEnable(GL_FOG);
  } else {
    glDisable(GL_FOG);
  }
  load_gl_matrix(GL_PROJECTION, projection);
  load_gl_matrix(GL_MODELVIEW, translation_matrix(0, 0, -view.z_position));
  if (s.lights) {
    for (const auto& light : *s.lights)
      if (light) light->apply();
  }
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, s.ambient.data());
  if (s.lighting) glEnable(GL_LIGHTING);
  else glDisable(GL_LIGHTING);
  load_gl_matrix(GL_MODELVIEW, view.model_view);
  if (s.axes_box) prepare_scene_box(*s.axes_box, models.scene_bounds(), view, env.context.deviceScale, fonts, s);
  const bool clipped = s.axes_box && set_up_clip_planes(*s.axes_box);
  draw_scene_models(models, model_count, env, false);
  if (clipped) glPopAttrib();
  if (s.axes_box) {
    s.axes_box->call_box_list();
    s.axes_box->draw_axes(true);
  }
  const bool clipped_again = s.axes_box && set_up_clip_planes(*s.axes_box);
  draw_translucent_models(models, model_count, env);
  if (clipped_again) glPopAttrib();
  if (s.axes_box) s.axes_box->draw_axes(false);
  glFinish();
}

// Copies `rows` rows of a bottom-up buffer, starting at buffer row `from_top` counted from its
// top, into the picture at row `to`.
void copy_band_rows(const std::vector<uint8_t>& band, int width, int band_height, int from_top, int rows,
                    RgbaImage& out, int to) {
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int r = 0; r < rows; ++r) {
    const int source_row = band_height - 1 - (from_top + r);  // bottom-up
    std::memcpy(out.pixels.data() + static_cast<size_t>(to + r) * stride,
                band.data() + static_cast<size_t>(source_row) * stride, stride);
  }
}

}  // namespace

BandPlan plan_bands(int width, int height, int64_t threshold) {
  BandPlan p;
  const int64_t area = int64_t{width} * height;
  if (width <= 0 || height <= 0 || threshold <= 0 || area <= threshold) {
    p.height = std::max(height, 0);
    return p;
  }
  p.count = static_cast<int>(std::max<int64_t>(1, area / threshold));
  // A very wide picture would ask for more bands than it has rows: one row a band at least.
  p.height = std::max(1, height / p.count);
  p.full = height / p.height;
  p.last_rows = height - p.full * p.height;
  return p;
}

std::vector<MeshModel*> drawable_models(ModelSet& models, int model_count) {
  std::vector<MeshModel*> out;
  for (int n = 0; n < model_count; ++n) {
    PlotModel* m = models.find(n);
    if (m && m->has_data() && m->as_mesh()) out.push_back(m->as_mesh());
  }
  return out;
}

// What a drawing of the scene takes from the plot's settings; the plot's hook for what the
// drawing could not show among them.
static DrawEnvironment scene_environment(const SceneSettings& settings) {
  DrawEnvironment env;
  env.colormaps = settings.colormaps;
  env.lighting = settings.lighting;
  env.interrupted = settings.interrupted;
  env.message = settings.message;
  return env;
}

void draw_scene_current(ModelSet& models, int model_count, PlotView& view, const SceneSettings& settings,
                        int width, int height) {
  view.set_viewport(width, height);
  view.set_up_scene(models.scene_bounds());
  DrawEnvironment env = scene_environment(settings);
  env.context.offscreen = true;
  env.context.lineScale = settings.line_scale;
  SceneFonts fonts;
  set_up_scene_text(fonts, view, settings, env);
  glViewport(0, 0, width, height);
  draw_scene_frame(models, model_count, view, view.projection, settings, env, fonts);
  fonts.clear();
}

namespace {

// Releases a kept context after the drawing when it was not current before.
class ContextUse {
 public:
  explicit ContextUse(OffscreenContext& context) : context_(context), was_current_(context.is_current()) {}
  ~ContextUse() {
    if (!was_current_) context_.make_not_current();
  }
  ContextUse(const ContextUse&) = delete;
  ContextUse& operator=(const ContextUse&) = delete;

 private:
  OffscreenContext& context_;
  bool was_current_;
};

// `context` ready for a drawing of width x height: made again for another size, else made
// current with the plot's fixed state set again.
bool ready_context(OffscreenContext& context, int width, int height) {
  if (!context.valid() || context.width() != width || context.height() != height) return context.create(width, height);
  if (!context.make_current()) return false;
  init_plot_gl_state();
  resize_plot_viewport(width, height);
  return true;
}

}  // namespace

bool render_scene(ModelSet& models, int model_count, PlotView& view, const SceneSettings& settings, int width,
                  int height, RgbaImage& out, int64_t band_threshold, OffscreenContext* kept) {
  if (width <= 0 || height <= 0) return false;
  const BandPlan plan = plan_bands(width, height, band_threshold);
  OffscreenContext own;
  OffscreenContext& context = kept != nullptr ? *kept : own;
  const ContextUse use(context);
  if (!ready_context(context, width, plan.height)) return false;

  view.set_viewport(width, height);
  view.set_up_scene(models.scene_bounds());
  DrawEnvironment env = scene_environment(settings);
  env.context = context.record();
  env.context.lineScale = settings.line_scale;
  SceneFonts fonts;
  set_up_scene_text(fonts, view, settings, env);
  auto abandoned = [&] { return settings.interrupted && settings.interrupted(); };

  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  if (plan.count == 1 && plan.height == height) {
    glViewport(0, 0, width, height);
    draw_scene_frame(models, model_count, view, view.projection, settings, env, fonts);
    copy_band_rows(context.pixels(), width, height, 0, height, out, 0);
    return true;
  }

  // Bands from the top; each draws its slice of the view window into the band's rows.
  const ViewWindow w = view.window;
  const double dv = (w.top - w.bottom) / height * plan.height;
  glViewport(0, 0, width, plan.height);
  for (int b = 0; b < plan.full; ++b) {
    if (b > 0 && abandoned()) return true;
    const double top = w.top - b * dv;
    draw_scene_frame(models, model_count, view, view.slice_projection(top - dv, top), settings, env, fonts);
    copy_band_rows(context.pixels(), width, plan.height, 0, plan.height, out, b * plan.height);
  }
  if (plan.last_rows > 0 && !abandoned()) {
    draw_scene_frame(models, model_count, view, view.slice_projection(w.bottom, w.bottom + dv), settings, env, fonts);
    copy_band_rows(context.pixels(), width, plan.height, plan.height - plan.last_rows, plan.last_rows, out,
                   plan.full * plan.height);
  }
  return true;
}

}  // namespace plot3d

namespace plot3d {

std::vector<ColourRun> colour_runs(const RgbaImage& image, uint32_t skip) {
  std::vector<ColourRun> runs;
  for (int y = 0; y < image.height; ++y) {
    int x = 0;
    while (x < image.width) {
      const uint8_t* p = image.at(x, y);
      const uint32_t c = p[0] | p[1] << 8 | static_cast<uint32_t>(p[2]) << 16;
      int end = x + 1;
      while (end < image.width) {
        const uint8_t* q = image.at(end, y);
        if ((q[0] | q[1] << 8 | static_cast<uint32_t>(q[2]) << 16) != c) break;
        ++end;
      }
      if (c != skip) runs.push_back({x, end, y, c});
      x = end;
    }
  }
  return runs;
}

}  // namespace plot3d

namespace plot3d {

PictureSize capped_picture_size(int width, int height, int cx, int cy, bool high_quality) {
  PictureSize s{width, height};
  if (high_quality || cx <= 0 || cy <= 0 || width <= 0 || height <= 0) return s;
  const int64_t dpi_x = int64_t{kScreenDpi} * width / cx;
  const int64_t dpi_y = int64_t{kScreenDpi} * height / cy;
  if (dpi_x > kPrintDpiCap) s.width = static_cast<int>(std::max<int64_t>(1, int64_t{width} * kPrintDpiCap / dpi_x));
  if (dpi_y > kPrintDpiCap) s.height = static_cast<int>(std::max<int64_t>(1, int64_t{height} * kPrintDpiCap / dpi_y));
  return s;
}

PictureSize face_picture_size(int width, int height, double zoom, int cx, int cy, bool high_quality) {
  if (zoom == 1.0 || !(zoom > 0)) return capped_picture_size(width, height, cx, cy, high_quality);
  const double z = std::clamp(zoom, 0.25, 4.0);
  auto scaled = [z](int units) { return std::max(1, static_cast<int>(std::lround(units * z))); };
  return {scaled(width), scaled(height)};
}

}  // namespace plot3d
