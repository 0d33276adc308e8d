// The OpenGL calls of the entry table.
#include "graphics_gl/opengl_backend.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

GLfloat f(const GlWord& w) { return gl_float(w.value); }
GLint i(const GlWord& w) { return static_cast<GLint>(w.value); }
GLenum e(const GlWord& w) { return static_cast<GLenum>(w.value); }
const double* data(const GlWord& w) { return w.array->data.rvp; }

}  // namespace

void OpenGlBackend::call(const GlEntryInfo& entry, const GlWord* w) {
  switch (entry.entry) {
    case GlEntry::glBegin: glBegin(e(w[0])); break;
    case GlEntry::glEnd: glEnd(); break;
    case GlEntry::glNewList: glNewList(w[0].value, e(w[1])); break;
    case GlEntry::glEndList: glEndList(); break;
    case GlEntry::glNormal3f: glNormal3f(f(w[0]), f(w[1]), f(w[2])); break;
    case GlEntry::glColor4f: glColor4f(f(w[0]), f(w[1]), f(w[2]), f(w[3])); break;
    case GlEntry::glTranslatef: glTranslatef(f(w[0]), f(w[1]), f(w[2])); break;
    case GlEntry::glScalef: glScalef(f(w[0]), f(w[1]), f(w[2])); break;
    case GlEntry::glRotatef: glRotatef(f(w[0]), f(w[1]), f(w[2]), f(w[3])); break;
    case GlEntry::glPushMatrix: glPushMatrix(); break;
    case GlEntry::glPopMatrix: glPopMatrix(); break;
    case GlEntry::glEdgeFlag: glEdgeFlag(static_cast<GLboolean>(w[0].value != 0)); break;
    case GlEntry::glEnable: glEnable(e(w[0])); break;
    case GlEntry::glDisable: glDisable(e(w[0])); break;
    case GlEntry::glEnableClientState: glEnableClientState(e(w[0])); break;
    case GlEntry::glDisableClientState: glDisableClientState(e(w[0])); break;
    case GlEntry::glVertexPointer: glVertexPointer(i(w[0]), e(w[1]), i(w[2]), data(w[3])); break;
    case GlEntry::glNormalPointer: glNormalPointer(e(w[0]), i(w[1]), data(w[2])); break;
    case GlEntry::glColorPointer: glColorPointer(i(w[0]), e(w[1]), i(w[2]), data(w[3])); break;
    case GlEntry::glEdgeFlagPointer: glEdgeFlagPointer(i(w[0]), data(w[1])); break;
    case GlEntry::glVertex3f: glVertex3f(f(w[0]), f(w[1]), f(w[2])); break;
    case GlEntry::glCallList: glCallList(w[0].value); break;
    case GlEntry::glArrayElement: glArrayElement(i(w[0])); break;
    case GlEntry::glDrawArrays: glDrawArrays(e(w[0]), i(w[1]), i(w[2])); break;
    case GlEntry::glDrawElements: glDrawElements(e(w[0]), i(w[1]), e(w[2]), data(w[3])); break;
    case GlEntry::invalid:
    case GlEntry::extent: break;
  }
}

void OpenGlBackend::extent(const double b[6]) {
  for (int k = 0; k < 6; k += 2) {
    box[k] = std::min(box[k], b[k]);
    box[k + 1] = std::max(box[k + 1], b[k + 1]);
  }
  has_box = true;
}

void OpenGlBackend::polyhedron(const char*) {}  // drawn by the plot control's polyhedra
