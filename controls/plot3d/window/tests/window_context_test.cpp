// A plot drawn through a window-system OpenGL context (needs a display with OpenGL; skipped
// where the window system has none).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include "plot3d/mesh_drawing.h"
#include "plot3d/window_context.h"
#include "testsupport/skip.h"

namespace plot3d {
namespace {

TEST(WindowContext, CreatesACurrentContextWithThePlotState) {
  // Without a display the offscreen platform starts (and offers no OpenGL).
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "plot3d_window_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  QOffscreenSurface surface;
  surface.create();
  WindowContext ctx;
  const bool made = surface.isValid() && ctx.create(&surface, false);
  if (!made && qEnvironmentVariableIsSet("PLOT3D_REQUIRE_GL")) FAIL() << "no OpenGL context under the X server";
  if (!made) TS_SKIP_WITHOUT("an OpenGL context from the window system");
  EXPECT_TRUE(ctx.make_current());
  EXPECT_TRUE(ctx.make_current()) << "a current context stays current";
  EXPECT_GT(ctx.record().lineScale, 0.0f);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  ctx.make_not_current();
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

}  // namespace
}  // namespace plot3d
