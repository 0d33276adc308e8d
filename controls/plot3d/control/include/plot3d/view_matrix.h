// 4 x 4 matrices in OpenGL's element order (column-major: element (row r, column c) is
// m[c * 4 + r]) and the fixed-function transforms built from them, computed in plain code so
// that the view can be worked out and checked without a rendering context.
#pragma once

#include <array>

namespace plot3d {

using Mat4 = std::array<double, 16>;

// The degree factor of the stored view angles (not exactly pi / 180).
inline constexpr double kViewDegree = 0.017453291479645996;
// Radians to degrees as the properties read them.
inline constexpr double kDegreesPerRadian = 57.29577951308232;

struct Dir3 {
  double x = 0, y = 0, z = 0;
};

Mat4 identity_matrix();
// a * b: b applied first, as glMultMatrix does to the current matrix a.
Mat4 multiply(const Mat4& a, const Mat4& b);
Mat4 translation_matrix(double x, double y, double z);
// glRotate: degrees about an axis (normalised here; a zero axis gives the identity).
Mat4 rotation_matrix(double degrees, double x, double y, double z);
Mat4 scale_matrix(double x, double y, double z);
Mat4 frustum_matrix(double left, double right, double bottom, double top, double near, double far);
Mat4 ortho_matrix(double left, double right, double bottom, double top, double near, double far);

double dot(const Dir3& a, const Dir3& b);
Dir3 cross(const Dir3& a, const Dir3& b);
double length(const Dir3& a);
// The unit vector; a zero vector stays as it is.
Dir3 normalised(const Dir3& a);

}  // namespace plot3d
