#include "plot3d/offscreen_context.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstddef>

namespace plot3d {

OffscreenContext::~OffscreenContext() {
  if (!context_) return;
  make_not_current();
  OSMesaDestroyContext(static_cast<OSMesaContext>(context_));
}

bool OffscreenContext::create(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  OSMesaContext c = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (!c) return false;
  if (context_) {
    make_not_current();
    OSMesaDestroyContext(static_cast<OSMesaContext>(context_));
  }
  context_ = c;
  identity_ = new_context_identity();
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
  if (is_current()) return true;
  if (!OSMesaMakeCurrent(static_cast<OSMesaContext>(context_), buffer_.data(), GL_UNSIGNED_BYTE, width_, height_))
    return false;
  set_current_context_identity(identity_);
  return true;
}

bool OffscreenContext::is_current() const {
  return context_ != nullptr && OSMesaGetCurrentContext() == static_cast<OSMesaContext>(context_);
}

bool OffscreenContext::make_not_current() {
  if (!is_current()) return true;
  if (!OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0)) return false;
  set_current_context_identity(0);
  return true;
}

const std::vector<uint8_t>& OffscreenContext::pixels() {
  if (make_current()) glFinish();
  return buffer_;
}

}  // namespace plot3d
