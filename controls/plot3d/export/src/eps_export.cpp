#include "plot3d/eps_export.h"

#include <GL/gl.h>

#include <limits>
#include <memory>
#include <new>

namespace plot3d {

namespace eps_export_detail {

// The largest buffer tried: a scene that needs more is refused instead of growing without end.
constexpr size_t kMaxFeedbackValues = size_t{1} << 28;

EpsFrame read_eps_frame() {
  EpsFrame f;
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  for (int k = 0; k < 4; ++k) f.viewport[k] = static_cast<float>(vp[k]);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, f.clearColour);
  glGetFloatv(GL_LINE_WIDTH, &f.lineWidth);
  glGetFloatv(GL_POINT_SIZE, &f.pointSize);
  return f;
}

}  // namespace eps_export_detail

bool export_scene_as_eps(int vertex_estimate, int extra_values, bool sort, const std::function<void()>& render,
                         std::FILE* file, const std::string& creator) {
  using eps_export_detail::kMaxFeedbackValues;
  GLboolean rgba = GL_TRUE;
  glGetBooleanv(GL_RGBA_MODE, &rgba);
  const size_t per_vertex = rgba ? 7 : 4;
  if (vertex_estimate < 0 || extra_values < 0) return false;
  size_t size = (per_vertex * static_cast<size_t>(vertex_estimate) + static_cast<size_t>(extra_values)) * 4;
  if (size == 0) size = 1;
  std::unique_ptr<GLfloat[]> buffer;
  GLint count = 0;
  for (;;) {
    if (size > kMaxFeedbackValues || size > static_cast<size_t>(std::numeric_limits<GLsizei>::max())) return false;
    buffer.reset(new (std::nothrow) GLfloat[size]);
    if (!buffer) return false;
    glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D_COLOR, buffer.get());
    glRenderMode(GL_FEEDBACK);
    try {
      if (render) render();
    } catch (...) {
      glRenderMode(GL_RENDER);
      return false;
    }
    count = glRenderMode(GL_RENDER);
    if (count >= 0) break;
    size = grown_feedback_size(size);
  }
  if (!file) return false;
  const std::string text =
      eps_text(eps_export_detail::read_eps_frame(), buffer.get(), static_cast<size_t>(count), sort, creator);
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

bool export_eps_file(const std::filesystem::path& path, const std::function<void()>& render) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const bool ok = export_scene_as_eps(10000, 1000, true, render, f, kEpsCreator);
  return std::fclose(f) == 0 && ok;
}

}  // namespace plot3d
