// Encapsulated PostScript of the plot through the OpenGL feedback buffer: the scene is drawn
// once more in feedback mode and the returned points, lines and polygons (window coordinates,
// colour per vertex) become PostScript, optionally sorted back to front.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace plot3d {

// Feedback tokens of OpenGL (GL_3D_COLOR, RGBA: 7 values a vertex).
enum class FeedbackToken : int {
  pass_through = 0x0700, point = 0x0701, line = 0x0702, polygon = 0x0703, bitmap = 0x0704,
  draw_pixel = 0x0705, copy_pixel = 0x0706, line_reset = 0x0707,
};

// The OpenGL state the file's frame is made of.
struct EpsFrame {
  float viewport[4] = {0, 0, 0, 0};  // x, y, width, height
  float clearColour[4] = {1, 1, 1, 1};
  float lineWidth = 1.0f;
  float pointSize = 1.0f;
};

// The EPS text of `count` feedback values with 7 values a vertex. Tokens other than points,
// lines and polygons are skipped with their data; a primitive cut off by the end is dropped.
std::string eps_text(const EpsFrame& frame, const float* buffer, size_t count, bool sort, const std::string& creator);

// Draws the scene (the current context, render mode untouched by `render`) into a feedback
// buffer of (values a vertex x vertex_estimate + extra_values) x 4 values, grown by half again
// plus one and redrawn while it overflows, then writes the file. False when no file was given,
// memory ran out, drawing threw or writing failed. The file is not closed.
bool export_scene_as_eps(int vertex_estimate, int extra_values, bool sort, const std::function<void()>& render,
                         std::FILE* file, const std::string& creator);
// The plot's export: opens the path, exports with 10000 vertices, 1000 extra values and
// sorting, closes the file. False when the file cannot be opened or the export failed.
bool export_eps_file(const std::filesystem::path& path, const std::function<void()>& render);

inline constexpr const char* kEpsCreator = "Tessary 3-D Plot";

// The size of the feedback buffer after an overflow.
inline size_t grown_feedback_size(size_t size) { return size + size / 2 + 1; }

}  // namespace plot3d
