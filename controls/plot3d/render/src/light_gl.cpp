// A light set in the current OpenGL context; apart from the light's settings so that a program
// editing lights links no OpenGL.
#include <GL/gl.h>

#include "plot3d/light.h"

namespace plot3d {

void Light::apply() const {
  const GLenum light = static_cast<GLenum>(lightId);
  if (!enabled) {
    glDisable(light);
    return;
  }
  glEnable(light);
  glLightfv(light, GL_POSITION, position.data());
  glLightfv(light, GL_DIFFUSE, diffuse.data());
  glLightfv(light, GL_SPECULAR, specular.data());
}

}  // namespace plot3d
