// A light of the plot: position and colours as OpenGL takes them, with the property view that
// speaks of the plot's axes (x along OpenGL z, y along OpenGL x, z up along OpenGL y).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace plot3d {

class Light {
 public:
  // Light n of a plot (GL_LIGHT0 + n), enabled, all zero.
  explicit Light(int n = 0) : lightId(0x4000 + n) {}

  std::array<float, 4> position{};  // OpenGL x, y, z, w
  std::array<float, 4> diffuse{};
  std::array<float, 4> specular{};
  uint8_t enabled = 1;
  int32_t lightId = 0x4000;

  // Colours as red | green << 8 | blue << 16; a changed colour is stored with alpha 1.
  // Setters return whether anything changed.
  uint32_t specular_colour() const { return colour_value(specular); }
  uint32_t diffuse_colour() const { return colour_value(diffuse); }
  bool set_specular_colour(uint32_t c) { return set_colour(specular, c); }
  bool set_diffuse_colour(uint32_t c) { return set_colour(diffuse, c); }
  float pos_x() const { return position[2]; }
  float pos_y() const { return position[0]; }
  float pos_z() const { return position[1]; }
  float position_scale() const { return position[3]; }
  bool set_pos_x(float v) { return set_float(position[2], v); }
  bool set_pos_y(float v) { return set_float(position[0], v); }
  bool set_pos_z(float v) { return set_float(position[1], v); }
  bool set_position_scale(float v) { return set_float(position[3], v); }
  int16_t id() const { return static_cast<int16_t>(lightId & 0xFFFF); }
  bool set_id(int16_t v);
  int16_t is_enabled() const { return enabled ? 1 : 0; }
  bool set_enabled(int16_t v);

  // Enables and sets the OpenGL light, or disables it.
  void apply() const;

  // The saved form: specular, diffuse (4 bytes each), PosX, PosY, PosZ, PositionScale (4-byte
  // floats), ID and Enabled (2 bytes each), little-endian: 28 bytes.
  static constexpr size_t kSavedSize = 28;
  std::vector<uint8_t> save() const;
  // Loads through the setters; false (nothing changed) when fewer than 28 bytes are given.
  bool load(const uint8_t* data, size_t size);

 private:
  static uint32_t colour_value(const std::array<float, 4>& c);
  static bool set_colour(std::array<float, 4>& c, uint32_t value);
  static bool set_float(float& slot, float v);
};

}  // namespace plot3d
