// Filled contour bands: counts, texture sizes, coordinates, texels and the areas they cover.
#include <gtest/gtest.h>

#include <cmath>

#include "plot3d/colour_scale.h"
#include "plot3d/contour_bands.h"
#include "surface_fixture.h"

namespace plot3d {
namespace {

std::unique_ptr<MeshModel> surface_with(std::initializer_list<Flag> fills, bool automatic, double lo, double hi) {
  auto m = testing_surface::xyz_grid(5, 5, 0, 1, [&](double x, double y) { return lo + (hi - lo) * (x + y) / 2; });
  m->view_kind = static_cast<int>(ViewAs::surface);
  for (Flag f : fills) m->set_flag(f, true);
  for (Flag f : {Flag::AutoContourX3D, Flag::AutoContourY3D, Flag::AutoContourZ3D}) m->set_flag(f, automatic);
  return m;
}

TEST(ContourBands, StoredLevelsGiveEqualBandsOverTheSceneBox) {
  auto m = surface_with({Flag::FillZContours3D}, false, 0, 30);
  const Extent scene = Extent::make({0, -5, 0}, {1, 25, 1});
  const auto b = make_contour_bands(*m, scene);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->twoDimensional);
  EXPECT_EQ(b->combination, 2);
  EXPECT_EQ(b->bands1, 15);
  EXPECT_EQ(b->width, 16);
  EXPECT_NEAR(b->tex_coord({0, 25, 0})[0], 15.0 / 16, 1e-12);
  EXPECT_NEAR(b->tex_coord({0, -5, 0})[0], 0, 1e-12);
  EXPECT_EQ(b->band_of(b->tex_coord({0, 25, 0})[0]), 14) << "the top shows the last band";
  EXPECT_EQ(b->band_of(b->tex_coord({0, -4, 0})[0]), 0);
  EXPECT_EQ(b->band_of(b->tex_coord({0, -2.5f, 0})[0]), 1) << "bands 2 high from -5";
}

TEST(ContourBands, AutomaticLevelsAreNiceAndAnEmptyRangeHasNoBands) {
  auto m = surface_with({Flag::FillZContours3D}, true, 0, 1);
  const auto b = make_contour_bands(*m, Extent::make({0, 0.13f, 0}, {1, 9.7f, 1}));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->bands1, 10);
  EXPECT_NEAR(b->tex_coord({0, 3.5f, 0})[0] * b->width, 3.5, 1e-5) << "one unit a band from 0";
  EXPECT_FALSE(make_contour_bands(*m, Extent::make({0, 2, 0}, {1, 2, 1})));
  auto none = surface_with({}, false, 0, 1);
  EXPECT_FALSE(make_contour_bands(*none, Extent::make({0, 0, 0}, {1, 1, 1})));
}

TEST(ContourBands, TwoDirectionsShareColoursAlongDiagonals) {
  auto m = surface_with({Flag::FillXContours3D, Flag::FillYContours3D}, false, 0, 1);
  m->contours3D = {2, 4, 14};
  const auto b = make_contour_bands(*m, Extent::make({0, 0, 0}, {1, 1, 1}));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->combination, 3);
  EXPECT_EQ(b->bands1, 3);
  EXPECT_EQ(b->bands2, 5);
  EXPECT_EQ(b->width, 4);
  EXPECT_EQ(b->height, 8);
  const auto tex = b->texels(nullptr);
  ASSERT_EQ(tex.size(), 4u * 8u * 4u);
  auto texel = [&](int row, int col) {
    const size_t k = (static_cast<size_t>(row) * 4 + static_cast<size_t>(col)) * 4;
    return std::array<int, 4>{tex[k], tex[k + 1], tex[k + 2], tex[k + 3]};
  };
  EXPECT_EQ(texel(1, 2), texel(2, 1));
  EXPECT_EQ(texel(0, 0)[2], std::lround(255 * rainbow_colour(0)[2]));
  EXPECT_EQ(texel(4, 2)[0], std::lround(255 * rainbow_colour(1)[0])) << "the last bands are the top colour";
  EXPECT_EQ(texel(4, 2)[3], 255);
  // All three filled: x and y are banded, z is not.
  m->set_flag(Flag::FillZContours3D, true);
  EXPECT_EQ(make_contour_bands(*m, Extent::make({0, 0, 0}, {1, 1, 1}))->combination, 3);
  m->set_flag(Flag::FillYContours3D, false);
  const auto xz = make_contour_bands(*m, Extent::make({0, 0, 0}, {1, 1, 1}));
  EXPECT_EQ(xz->combination, 4);
  EXPECT_EQ(xz->bands1, 15) << "the first texture axis takes z's count";
  EXPECT_EQ(xz->bands2, 3);
}

TEST(ContourBands, CountsBeyondTheTexelTableAreClamped) {
  auto m = surface_with({Flag::FillZContours3D}, false, 0, 1);
  m->contours3D[2] = 500;
  const auto b = make_contour_bands(*m, Extent::make({0, 0, 0}, {1, 1, 1}));
  EXPECT_EQ(b->bands1, 128);
  EXPECT_EQ(b->width, 128);
  EXPECT_EQ(b->texels(nullptr).size(), 128u * 4u);
}

// Area of the part of the triangle (a, b, c) in the plane whose interpolated coordinate s lies in
// [lo, hi): the triangle clipped by the two lines.
double clipped_area(std::vector<std::array<double, 3>> poly, double lo, double hi) {
  auto clip = [](const std::vector<std::array<double, 3>>& in, double bound, bool keep_above) {
    std::vector<std::array<double, 3>> out;
    for (size_t k = 0; k < in.size(); ++k) {
      const auto& p = in[k];
      const auto& q = in[(k + 1) % in.size()];
      const bool pin = keep_above ? p[2] >= bound : p[2] < bound;
      const bool qin = keep_above ? q[2] >= bound : q[2] < bound;
      if (pin) out.push_back(p);
      if (pin != qin) {
        const double t = (bound - p[2]) / (q[2] - p[2]);
        out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), bound});
      }
    }
    return out;
  };
  poly = clip(clip(poly, lo, true), hi, false);
  double area = 0;
  for (size_t k = 0; k < poly.size(); ++k) {
    const auto& p = poly[k];
    const auto& q = poly[(k + 1) % poly.size()];
    area += p[0] * q[1] - q[0] * p[1];
  }
  return std::fabs(area) / 2;
}

// A flat contour plot of z = x^2 + y^2 over [-2, 2]^2 with four bands of height 2: the areas
// the band texture covers, triangle by triangle as the strips draw them, are the annuli cut by
// the square.
TEST(ContourBands, FilledBandsCoverTheAnnuli) {
  const int n = 81;
  auto m = testing_surface::xyz_grid(n, n, -2, 2, [](double x, double y) { return x * x + y * y; });
  m->view_kind = static_cast<int>(ViewAs::contour);
  m->set_flag(Flag::FillZContours, true);
  m->set_flag(Flag::AutoContourZ, false);
  m->contours[2] = 3;
  const auto b = make_contour_bands(*m, Extent{});
  ASSERT_TRUE(b);
  ASSERT_EQ(b->bands1, 4);
  std::vector<double> areas(4, 0.0);
  auto corner = [&](int i, int j) {
    const Vec3 v = m->vertex(i, j);
    return std::array<double, 3>{v.z, v.x, b->tex_coord(v)[0]};
  };
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = 0; j + 1 < n; ++j) {
      const auto p = corner(i, j), q = corner(i + 1, j), r = corner(i, j + 1), s = corner(i + 1, j + 1);
      for (const auto& tri : {std::vector{p, q, r}, std::vector{q, s, r}}) {
        for (int k = 0; k < 4; ++k) {
          const double lo = k == 0 ? -1e9 : double(k) / b->width;
          const double hi = k == 3 ? 1e9 : double(k + 1) / b->width;
          areas[static_cast<size_t>(k)] += clipped_area(tri, lo, hi);
        }
      }
    }
  }
  // Area of the square [-2, 2]^2 inside the circle of radius R.
  auto inside = [](double r2) {
    const double R = std::sqrt(r2);
    if (R <= 2) return M_PI * r2;
    return 4 * (M_PI * r2 / 4 - r2 * std::acos(2 / R) + 2 * std::sqrt(r2 - 4));
  };
  const double expected[4] = {inside(2), inside(4) - inside(2), inside(6) - inside(4), 16 - inside(6)};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(areas[static_cast<size_t>(k)], expected[k], 0.005 * expected[k]) << "band " << k;
}

}  // namespace
}  // namespace plot3d
