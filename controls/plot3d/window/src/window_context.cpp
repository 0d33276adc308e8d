#include "plot3d/window_context.h"

#include <GL/gl.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurface>
#include <QSurfaceFormat>

namespace plot3d {

WindowContext::WindowContext() = default;

WindowContext::~WindowContext() { make_not_current(); }

bool WindowContext::create(QSurface* surface, bool double_buffered) {
  if (!surface) return false;
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  format.setAlphaBufferSize(8);
  format.setSwapBehavior(double_buffered ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(format);
  if (!context->create()) return false;
  make_not_current();
  context_ = std::move(context);
  surface_ = surface;
  identity_ = new_context_identity();
  if (!make_current()) return false;
  record_ = ContextRecord{};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) record_.lineScale = float(screen->logicalDotsPerInchX() / 12.0);
  GLfloat range[2] = {1, 1};
  glGetFloatv(GL_POINT_SIZE_RANGE, range);
  record_.maxPointSize = range[1];
  init_plot_gl_state();
  return true;
}

bool WindowContext::make_current() {
  if (!context_ || !surface_) return false;
  if (QOpenGLContext::currentContext() == context_.get()) return true;
  if (!context_->makeCurrent(surface_)) return false;
  set_current_context_identity(identity_);
  return true;
}

void WindowContext::make_not_current() {
  if (!context_ || QOpenGLContext::currentContext() != context_.get()) return;
  context_->doneCurrent();
  set_current_context_identity(0);
}

void WindowContext::swap_buffers() {
  if (context_ && surface_) context_->swapBuffers(surface_);
}

bool WindowContext::valid() const { return context_ && context_->isValid(); }

}  // namespace plot3d
