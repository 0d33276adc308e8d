#include "plot3d/light.h"

#include <cstring>

namespace plot3d {

uint32_t Light::colour_value(const std::array<float, 4>& c) {
  auto channel = [](float x) { return static_cast<uint32_t>(static_cast<int64_t>(x * 255.0f + 0.5f)) & 0xFFu; };
  return channel(c[0]) | channel(c[1]) << 8 | channel(c[2]) << 16;
}

bool Light::set_colour(std::array<float, 4>& c, uint32_t value) {
  if (value == colour_value(c)) return false;
  c = {float(value & 0xFFu) / 255.0f, float((value >> 8) & 0xFFu) / 255.0f, float((value >> 16) & 0xFFu) / 255.0f, 1.0f};
  return true;
}

bool Light::set_float(float& slot, float v) {
  // An unordered comparison (a NaN) counts as equal.
  if (!(slot < v || slot > v)) return false;
  slot = v;
  return true;
}

bool Light::set_id(int16_t v) {
  if (v == id()) return false;
  lightId = v;
  return true;
}

bool Light::set_enabled(int16_t v) {
  const uint8_t e = v != 0 ? 1 : 0;
  if (e == enabled) return false;
  enabled = e;
  return true;
}

namespace {
template <class T>
void light_put(std::vector<uint8_t>& out, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.insert(out.end(), b, b + sizeof(T));
}
template <class T>
T light_get(const uint8_t*& p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  p += sizeof(T);
  return v;
}
}  // namespace

std::vector<uint8_t> Light::save() const {
  std::vector<uint8_t> out;
  out.reserve(kSavedSize);
  light_put<uint32_t>(out, specular_colour());
  light_put<uint32_t>(out, diffuse_colour());
  light_put<float>(out, pos_x());
  light_put<float>(out, pos_y());
  light_put<float>(out, pos_z());
  light_put<float>(out, position_scale());
  light_put<int16_t>(out, id());
  light_put<int16_t>(out, is_enabled());
  return out;
}

bool Light::load(const uint8_t* data, size_t size) {
  if (!data || size < kSavedSize) return false;
  const uint8_t* p = data;
  set_specular_colour(light_get<uint32_t>(p));
  set_diffuse_colour(light_get<uint32_t>(p));
  set_pos_x(light_get<float>(p));
  set_pos_y(light_get<float>(p));
  set_pos_z(light_get<float>(p));
  set_position_scale(light_get<float>(p));
  set_id(light_get<int16_t>(p));
  set_enabled(light_get<int16_t>(p));
  return true;
}

}  // namespace plot3d
