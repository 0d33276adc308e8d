// What the plot's drawing needs of its OpenGL rendering context. The drawing calls OpenGL
// directly: a program links one OpenGL provider, the window system's (windows) or Mesa's
// off-screen one (plot3d_offscreen: printing, bitmap export, tests).
#pragma once

#include <cstdint>

namespace plot3d {

// What the drawing code reads of the current context.
struct ContextRecord {
  float lineScale = 8.0f;    // pixels per inch / 12
  float deviceScale = 1.0f;  // line weights scale for printers and bitmaps
  float maxPointSize = 1.0f;
  bool offscreen = false;
};

// The plot's fixed OpenGL state: depth test, blending, smoothing, two-sided local-viewer
// lighting, colour material and the default material.
void init_plot_gl_state();
// The viewport for a new size; the display lists 1000 to 1254 are dropped.
void resize_plot_viewport(int width, int height);

// Each context the plot makes gets an identity of its own, and the drawing knows which one is
// current on its thread, so that what a model keeps of a context (its band textures) is used
// in that context only. 0 is no context.
uint64_t new_context_identity();
uint64_t current_context_identity();
void set_current_context_identity(uint64_t identity);

}  // namespace plot3d
