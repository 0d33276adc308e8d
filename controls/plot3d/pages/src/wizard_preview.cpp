// The wizard's sample plot drawn with OpenGL in the current context; apart from the wizard's
// flow so that a program using the flow alone links no OpenGL.
#include <GL/gl.h>

#include "plot3d/mesh_drawing.h"
#include "plot3d/pages/plot_wizard.h"

namespace plot3d::pages {

WizardPreview::WizardPreview() { refresh(WizardChoices{0, 0, false, 0, 1, 0, 0xFF000000u}); }

void WizardPreview::refresh(const WizardChoices& ch) {
  // The new sample takes the model's settings, its plot kind among them, when it is built.
  apply_wizard_settings(ch, view_, &models_.model(0));
  int counter = 0;
  if (ch.plotType == 2) {
    const auto v = wizard_vector_sample();
    models_.build_vector_field(Plane{v[0].data(), 5}, Plane{v[1].data(), 5}, 5, 5, &counter);
  } else if (ch.plotType >= 0 && ch.plotType <= 4) {
    const auto v = wizard_surface_sample(ch.plotType == 1);
    models_.build_height_grid(Plane{v.data(), 6}, 6, 6, &counter);
  }
  models_.clear_errors();
  apply_wizard_settings(ch, view_, &models_.model(0));
}

void WizardPreview::draw(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  MeshModel* mesh = models_.model(0).as_mesh();
  if (!mesh || !mesh->has_data()) return;
  const Extent box = mesh->box_in_force();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(static_cast<float>(view_.tilt), 1, 0, 0);
  glRotatef(static_cast<float>(view_.rotation), 0, 1, 0);
  glRotatef(static_cast<float>(view_.twist), 0, 0, 1);
  auto span = [](float lo, float hi) { return hi > lo ? hi - lo : 1.0f; };
  glScalef(1.2f / span(box.min.x, box.max.x), 1.2f / span(box.min.y, box.max.y), 1.2f / span(box.min.z, box.max.z));
  glTranslatef(-(box.min.x + box.max.x) / 2, -(box.min.y + box.max.y) / 2, -(box.min.z + box.max.z) / 2);
  DrawEnvironment env;
  env.lighting = view_.lighting;
  if (view_.lighting) {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
  } else {
    glDisable(GL_LIGHTING);
  }
  draw_models({mesh}, box, env);
}

}  // namespace plot3d::pages
