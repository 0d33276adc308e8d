// What the plot's drawing needs of its OpenGL rendering context. The drawing calls OpenGL
// directly: a program links one OpenGL provider, the window system's (windows) or Mesa's
// off-screen one (plot3d_offscreen: printing, bitmap export, tests).
#pragma once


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

}  // namespace plot3d
