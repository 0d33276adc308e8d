// Contour levels and the traced lines against analytic level sets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "plot3d/contour_lines.h"
#include "plot3d/nice_scale.h"
#include "surface_fixture.h"

namespace plot3d {
namespace {

TEST(NiceScale, RoundsRangesToNiceSteps) {
  struct Case {
    double lo, hi;
    double lower, upper, step;
    int marks;
  } cases[] = {
      {0.13, 9.7, 0, 10, 1, 11},
      {0, 1, 0, 1, 0.1, 11},
      {-3, 7, -3, 7, 1, 11},
      {2, 2, 2, 2, 1, 1},
  };
  for (const Case& c : cases) {
    const NiceScale s = nice_scale(c.lo, c.hi, 15);
    EXPECT_DOUBLE_EQ(s.lower, c.lower) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(s.upper, c.upper) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(s.step, c.step) << c.lo << ".." << c.hi;
    EXPECT_EQ(s.marks, c.marks) << c.lo << ".." << c.hi;
  }
}

TEST(ContourLevels, StoredCountsSpanTheRangeAndAutomaticOnesAreNice) {
  auto m = testing_surface::height_grid(5, 5, 0, 10, [](double x, double y) { return 10 * (x + y) / 8; });
  auto levels = contour_levels(*m, 2, false, 3);
  EXPECT_EQ(levels.values, (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  auto nice = testing_surface::height_grid(5, 5, 0, 10, [](double x, double y) { return 0.13 + (9.7 - 0.13) * (x + y) / 8; });
  EXPECT_EQ(contour_levels(*nice, 2, true, 15).values.size(), 11u);
  // A level that rounding leaves a hair away from zero is exactly zero.
  auto around = testing_surface::height_grid(5, 5, 0, 10, [](double x, double y) { return -1.1 + 2.2 * (x + y) / 8; });
  auto snapped = contour_levels(*around, 2, false, 9);
  ASSERT_EQ(snapped.values.size(), 11u);
  EXPECT_EQ(snapped.values[5], 0.0);
  auto flat = testing_surface::height_grid(3, 3, 0, 1, [](double, double) { return 4.0; });
  EXPECT_TRUE(contour_levels(*flat, 2, true, 15).values.empty());
}

// z = x^2 + y^2 over [-2, 2]^2: the lines of level r^2 lie on circles of radius r.
TEST(ContourTracing, ParaboloidLinesLieOnTheirCircles) {
  const int n = 41;
  const double h = 4.0 / (n - 1);
  auto m = testing_surface::xyz_grid(n, n, -2, 2, [](double x, double y) { return x * x + y * y; });
  const std::vector<double> levels{0.25, 1.0, 2.25};
  const auto lines = trace_contours(*m, 2, levels);
  int perLevel[3] = {0, 0, 0};
  for (const auto& line : lines) {
    ++perLevel[line.level];
    EXPECT_TRUE(line.closed);
    const double r = std::sqrt(levels[static_cast<size_t>(line.level)]);
    ASSERT_GT(line.points.size(), 8u);
    double turned = 0;
    for (size_t k = 0; k < line.points.size(); ++k) {
      const auto& p = line.points[k];
      EXPECT_EQ(p[2], levels[static_cast<size_t>(line.level)]);
      // The centre value is the mean of two diagonal corners, h * sqrt(2) apart: r^2 is off
      // by at most h^2 / 2 inside a cell, so r by h^2 / (2 r).
      EXPECT_NEAR(std::hypot(p[0], p[1]), r, h * h / (4 * r) * 2 + 1e-6) << "level " << line.level;
      const auto& q = line.points[(k + 1) % line.points.size()];
      double d = std::atan2(q[1], q[0]) - std::atan2(p[1], p[0]);
      if (d > M_PI) d -= 2 * M_PI;
      if (d < -M_PI) d += 2 * M_PI;
      turned += d;
    }
    EXPECT_NEAR(std::fabs(turned), 2 * M_PI, 1e-9) << "one full turn round the origin";
    EXPECT_EQ(line.points.front(), line.points.back()) << "a closed line ends where it began";
  }
  EXPECT_EQ(perLevel[0], 1);
  EXPECT_EQ(perLevel[1], 1);
  EXPECT_EQ(perLevel[2], 1);
}

// Lines of a plane cross the grid from border to border; x and y directions trace too.
TEST(ContourTracing, PlaneLinesRunBorderToBorderInEveryDirection) {
  auto m = testing_surface::xyz_grid(11, 11, 0, 1, [](double x, double y) { return x + 2 * y; });
  struct Case {
    int direction;
    double level;
  } cases[] = {{2, 1.5}, {0, 0.35}, {1, 0.55}};
  for (const Case& c : cases) {
    const auto lines = trace_contours(*m, c.direction, {c.level});
    ASSERT_EQ(lines.size(), 1u) << c.direction;
    const auto& pts = lines[0].points;
    EXPECT_FALSE(lines[0].closed);
    for (const auto& p : pts) {
      EXPECT_NEAR(p[static_cast<size_t>(c.direction)], c.level, 1e-12);
      EXPECT_NEAR(p[0] + 2 * p[1], p[2], 1e-5) << "on the plane";
    }
    auto on_border = [](const std::array<double, 3>& p) {
      return std::fabs(p[0]) < 1e-6 || std::fabs(p[0] - 1) < 1e-6 || std::fabs(p[1]) < 1e-6 || std::fabs(p[1] - 1) < 1e-6;
    };
    EXPECT_TRUE(on_border(pts.front())) << c.direction;
    EXPECT_TRUE(on_border(pts.back())) << c.direction;
  }
}

// The saddle z = x*y: the level 0 lines are the two axes, each found once.
TEST(ContourTracing, SaddleGivesTwoLinesThroughTheCentre) {
  auto m = testing_surface::xyz_grid(10, 10, -1, 1, [](double x, double y) { return x * y; });
  const auto lines = trace_contours(*m, 2, {0.3, -0.3});
  // Two hyperbola branches per level.
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) {
    const double level = line.level == 0 ? 0.3 : -0.3;
    for (const auto& p : line.points) EXPECT_NEAR(p[0] * p[1], level, 0.02);
  }
}

TEST(ContourTracing, OneRowGridsHaveNoLines) {
  auto m = testing_surface::xyz_grid(1, 5, 0, 1, [](double x, double y) { return x + y; });
  EXPECT_TRUE(trace_contours(*m, 2, {0.5}).empty());
}

}  // namespace
}  // namespace plot3d
