#include "plot3d/offscreen_context.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstddef>

namespace plot3d {

OffscreenContext::~OffscreenContext() {
  if (context_) OSMesaDestroyContext(static_cast<OSMesaContext>(context_));
}

bool OffscreenContext::create(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  OSMesaContext c = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (!c) return false;
  if (context_) OSMesaDestroyContext(static_cast<OSMesaContext>(context_));
  context_ = c;
  width_ = width;
  height_ = height;
  buffer_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  record_ = ContextRecord{};
  record_.offscreen = true;
  if (!make_current()) return false;
  GLfloat range[2] = {1, 1};
  glGetFloatv(GL_POINT_SIZE_RANGE, range);
  record_.maxPointSize = range[1];
  init_plot_gl_state();
  resize_plot_viewport(width, height);
  return true;
}

bool OffscreenContext::make_current() {
  if (!context_) return false;
  if (OSMesaGetCurrentContext() == static_cast<OSMesaContext>(context_)) return true;
  return OSMesaMakeCurrent(static_cast<OSMesaContext>(context_), buffer_.data(), GL_UNSIGNED_BYTE, width_, height_);
}

void OffscreenContext::make_not_current() {
  // Mesa's off-screen contexts stay bound to their buffer; nothing to release.
}

const std::vector<uint8_t>& OffscreenContext::pixels() {
  if (make_current()) glFinish();
  return buffer_;
}

}  // namespace plot3d
