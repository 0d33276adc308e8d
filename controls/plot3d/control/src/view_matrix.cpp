#include "plot3d/view_matrix.h"

#include <cmath>

namespace plot3d {

Mat4 identity_matrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[static_cast<size_t>(k * 4 + r)] * b[static_cast<size_t>(c * 4 + k)];
      m[static_cast<size_t>(c * 4 + r)] = s;
    }
  return m;
}

Mat4 translation_matrix(double x, double y, double z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

Mat4 rotation_matrix(double degrees, double x, double y, double z) {
  const Dir3 u = normalised({x, y, z});
  if (u.x == 0 && u.y == 0 && u.z == 0) return identity_matrix();
  const double a = degrees * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a), t = 1 - c;
  Mat4 m = identity_matrix();
  m[0] = t * u.x * u.x + c;
  m[1] = t * u.x * u.y + s * u.z;
  m[2] = t * u.x * u.z - s * u.y;
  m[4] = t * u.x * u.y - s * u.z;
  m[5] = t * u.y * u.y + c;
  m[6] = t * u.y * u.z + s * u.x;
  m[8] = t * u.x * u.z + s * u.y;
  m[9] = t * u.y * u.z - s * u.x;
  m[10] = t * u.z * u.z + c;
  return m;
}

Mat4 scale_matrix(double x, double y, double z) {
  return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

Mat4 frustum_matrix(double l, double r, double b, double t, double n, double f) {
  Mat4 m{};
  m[0] = 2 * n / (r - l);
  m[5] = 2 * n / (t - b);
  m[8] = (r + l) / (r - l);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  m[11] = -1;
  m[14] = -2 * f * n / (f - n);
  return m;
}

Mat4 ortho_matrix(double l, double r, double b, double t, double n, double f) {
  Mat4 m = identity_matrix();
  m[0] = 2 / (r - l);
  m[5] = 2 / (t - b);
  m[10] = -2 / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  return m;
}

double dot(const Dir3& a, const Dir3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Dir3 cross(const Dir3& a, const Dir3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const Dir3& a) { return std::sqrt(dot(a, a)); }

Dir3 normalised(const Dir3& a) {
  const double l = length(a);
  return l > 0 ? Dir3{a.x / l, a.y / l, a.z / l} : a;
}

}  // namespace plot3d
