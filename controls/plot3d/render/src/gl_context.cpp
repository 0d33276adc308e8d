#include "plot3d/gl_context.h"

#include <GL/gl.h>

#include <atomic>

namespace plot3d {

void init_plot_gl_state() {
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glHint(GL_FOG_HINT, GL_NICEST);
  const GLfloat white[] = {1, 1, 1, 1};
  const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 4.0f);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void resize_plot_viewport(int width, int height) {
  glViewport(0, 0, width, height);
  glScissor(0, 0, width, height);
  if (glIsList(1000)) glDeleteLists(1000, 255);
}

namespace {

thread_local uint64_t current_identity = 0;

}  // namespace

uint64_t new_context_identity() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

uint64_t current_context_identity() { return current_identity; }

void set_current_context_identity(uint64_t identity) { current_identity = identity; }

}  // namespace plot3d
