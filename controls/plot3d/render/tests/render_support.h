// Off-screen renders of plot models for the drawing tests: a top or tilted view of a scene box
// and the PNG files written into the build tree.
#pragma once

#include <GL/gl.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d::testing_render {

// Looks down on the scene: screen x is drawing x (data y), screen y is drawing -z (data -x);
// the box fills the viewport exactly.
inline void top_view(const Extent& box) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(box.min.x, box.max.x, -box.max.z, -box.min.z, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(90, 1, 0, 0);
}

// A tilted view of the box scaled into the unit cube.
inline void tilted_view(const Extent& box, float tilt, float rotation) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(tilt, 1, 0, 0);
  glRotatef(rotation, 0, 1, 0);
  glScalef(1.0f / (box.max.x - box.min.x), 1.0f / (box.max.y - box.min.y), 1.0f / (box.max.z - box.min.z));
  glTranslatef(-(box.min.x + box.max.x) / 2, -(box.min.y + box.max.y) / 2, -(box.min.z + box.max.z) / 2);
}

// Writes RGBA pixels (rows bottom-up) as a PNG; false when the file cannot be written.
inline bool write_png(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = height - 1; y >= 0; --y) {
    png_write_row(png, rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

inline std::string render_path(const std::string& name) { return std::string(TS_PLOT3D_RENDER_DIR) + "/" + name + ".png"; }

}  // namespace plot3d::testing_render
