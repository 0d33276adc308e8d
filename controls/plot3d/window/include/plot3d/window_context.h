// A plot's rendering context on screen: an OpenGL 2.1 compatibility context with a depth
// buffer over a window's surface, set up with the plot's fixed state.
#pragma once

#include <memory>

#include "plot3d/gl_context.h"

class QOpenGLContext;
class QSurface;

namespace plot3d {

class WindowContext {
 public:
  WindowContext();
  ~WindowContext();
  WindowContext(const WindowContext&) = delete;
  WindowContext& operator=(const WindowContext&) = delete;

  // A new context for `surface` (a window or an off-screen surface of the window system),
  // double-buffered when asked; replaces an earlier one. False when the window system gives
  // no OpenGL context.
  bool create(QSurface* surface, bool double_buffered = true);
  // A second make_current of a current context does nothing.
  bool make_current();
  void make_not_current();
  void swap_buffers();
  bool valid() const;
  const ContextRecord& record() const { return record_; }

 private:
  std::unique_ptr<QOpenGLContext> context_;
  QSurface* surface_ = nullptr;
  ContextRecord record_;
  uint64_t identity_ = 0;
};

}  // namespace plot3d
