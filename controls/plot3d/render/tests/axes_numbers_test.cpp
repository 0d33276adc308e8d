// The plain numbers of the axes box: tick ranges at nice numbers, edge choice, box proportions,
// tick number digits and the zero tick, and the scene number format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "plot3d/axes_box.h"
#include "plot3d/axis_display.h"
#include "plot3d/scene_text.h"

namespace plot3d {
namespace {

struct NiceCase {
  double lo, hi;
  double tick_min, tick_max;
  int count;
};

TEST(AxisTicks, NiceScaleKeepsTicksInsideTheRawRange) {
  const NiceCase cases[] = {
      {0, 1, 0, 1, 6},           // step 0.2
      {0.13, 0.97, 0.2, 0.8, 4}, // the axis does not reach the data limits
      {2, 2, 2, 2, 2},           // one tick raised to two coinciding ones
      {-1, 1, -1, 1, 5},         // step 0.5
      {0, 100, 0, 100, 6},       // step 20
  };
  for (const auto& c : cases) {
    Axis a;
    a.data_min = c.lo;
    a.data_max = c.hi;
    a.compute_scale();
    EXPECT_NEAR(a.tick_min, c.tick_min, 1e-12) << c.lo << ".." << c.hi;
    EXPECT_NEAR(a.tick_max, c.tick_max, 1e-12) << c.lo << ".." << c.hi;
    EXPECT_EQ(a.tick_count, c.count) << c.lo << ".." << c.hi;
  }
  // Range 15.9 rounds up to 20, step 20 / 4 = 5 rounds to 5: ticks -0 ... 10 inside [-3.7, 12.2].
  const TickScale s = axis_tick_scale(-3.7, 12.2, 5);
  EXPECT_DOUBLE_EQ(s.step, 5);
  EXPECT_DOUBLE_EQ(s.first, 0);
  EXPECT_DOUBLE_EQ(s.last, 10);
  EXPECT_EQ(s.inside, 3);
  EXPECT_EQ(s.total, 5);  // -5 .. 15
}

TEST(AxisTicks, ReversedAndUnboundedRanges) {
  // A user range given high to low is scaled like the same range in order.
  const TickScale rev = axis_tick_scale(0.97, 0.13, 5);
  EXPECT_DOUBLE_EQ(rev.first, 0.2);
  EXPECT_DOUBLE_EQ(rev.last, 0.8);
  EXPECT_EQ(rev.inside, 4);
  const double inf = std::numeric_limits<double>::infinity();
  struct U {
    double lo, hi, tick;
  };
  for (const U& u : {U{0, inf, 0}, U{-inf, 3, 3}, U{std::nan(""), 1, 1}, U{-1e308, 1e308, -1e308}}) {
    const TickScale s = axis_tick_scale(u.lo, u.hi, 5);
    EXPECT_EQ(s.inside, 1) << u.lo << ".." << u.hi;
    EXPECT_EQ(s.first, u.tick) << u.lo << ".." << u.hi;
  }
}

TEST(AxisTicks, RawScaleAndUserRange) {
  Axis a;
  a.auto_scale = false;
  a.auto_grid = false;
  a.min_val = 0.13;
  a.max_val = 0.97;
  a.data_min = -50;
  a.data_max = 50;
  a.compute_scale();
  EXPECT_DOUBLE_EQ(a.tick_min, 0.13);
  EXPECT_DOUBLE_EQ(a.tick_max, 0.97);
  EXPECT_EQ(a.ticks_in_force(), 5);  // NumGrids
  // Wanted counts below two do not divide by zero.
  const TickScale one = axis_tick_scale(0, 1, 1);
  EXPECT_GT(one.step, 0);
  EXPECT_LE(one.last, 1);
}

TEST(AxisEdges, StyleAndViewChooseTheEdges) {
  const std::array<double, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int style : {kCornerAxes, kNoAxes}) {
    const AxisEdges e = choose_axis_edges(identity, style, false);
    EXPECT_EQ(e.x, 3);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(e.z, 8);
  }
  EXPECT_EQ(choose_axis_edges(identity, kPerimeterAxes, true).x, 3);  // the flat view
  // Identity: i = 4 + 2 + (1 xor 1) = 6, entry 0.
  AxisEdges e = choose_axis_edges(identity, kPerimeterAxes, false);
  EXPECT_EQ(e.x, 1);
  EXPECT_EQ(e.y, 2);
  EXPECT_EQ(e.z, 11);
  EXPECT_TRUE(e.z_ticks_along_x);
  // Seen from below (m6 < 0): X and Y axes move to the top edges.
  std::array<double, 16> below = identity;
  below[5] = std::cos(-0.5);
  below[6] = std::sin(-0.5);
  below[9] = -std::sin(-0.5);
  below[10] = std::cos(-0.5);
  e = choose_axis_edges(below, kPerimeterAxes, false);
  EXPECT_TRUE(e.x == 5 || e.x == 7) << e.x;
  EXPECT_TRUE(e.y == 4 || e.y == 6) << e.y;
  EXPECT_FALSE(e.z_ticks_along_x);
}

TEST(AxesBoxScale, SidesEqualUnlessConstrained) {
  AxesBox box;
  box.y_axis.data_min = 0, box.y_axis.data_max = 4;    // along x
  box.z_axis.data_min = 0, box.z_axis.data_max = 1;    // along y
  box.x_axis.data_min = -1, box.x_axis.data_max = 1;   // along z
  BoxFrame f;
  f.vertical_scale = 50;
  auto s = box.compute_scale(f);
  EXPECT_FLOAT_EQ(s[0] * 4, 4);
  EXPECT_FLOAT_EQ(s[1] * 1, 0.5f * 4);  // vertical side scaled by VerticalScale / 100
  EXPECT_FLOAT_EQ(s[2] * 2, 4);
  f.uniform_bars = true;  // r = max(Ry, Rz) = 2
  s = box.compute_scale(f);
  EXPECT_FLOAT_EQ(s[0], 1);
  EXPECT_FLOAT_EQ(s[1], 0.5f * 2);
  f.constrained = true;
  EXPECT_EQ(box.compute_scale(f), (std::array<float, 3>{1, 1, 1}));
  // A zero range gives a factor of one rather than infinity.
  box.x_axis.data_max = box.x_axis.data_min;
  f = BoxFrame{};
  EXPECT_FLOAT_EQ(box.compute_scale(f)[2], 1);
  // Limits: 3% margins, none along x and z in the flat view.
  box.x_axis.data_max = 1;
  const BoxLimits wide = box.limits(false), flat = box.limits(true);
  EXPECT_DOUBLE_EQ(wide.lo[0], -0.12);
  EXPECT_DOUBLE_EQ(flat.lo[0], 0);
  EXPECT_DOUBLE_EQ(flat.hi[1], 1.03);
}

TEST(TickNumbers, DigitsAndZeroTick) {
  struct D {
    double a, s;
    int digits;
  };
  for (const D& c : {D{std::nan(""), 1, 3}, D{1, std::numeric_limits<double>::infinity(), 3}, D{0, 0.2, 3}, D{0.4, 0.2, 2}, D{0.05, 0.02, 3}, D{12345, 1000, 2}, D{1e20, 1, 13}})
    EXPECT_EQ(tick_label_digits(c.a, c.s), c.digits) << c.a << " step " << c.s;
  EXPECT_EQ(zero_tick_index(0.3, -0.3, 0.1), 3);
  EXPECT_EQ(zero_tick_index(1, 0.1, 0.2), -1);
  EXPECT_EQ(zero_tick_index(1, -1, 0.5), 2);
  EXPECT_EQ(zero_tick_index(1, 1, 0.5), -1);
  EXPECT_EQ(zero_tick_index(1, 0, 0.5), 0);
  EXPECT_EQ(zero_tick_index(1, -1, 0), -1);  // one tick: no step
  // The residue of -0.3 + 3 * 0.1 prints as an exact zero.
  EXPECT_NE(-0.3 + 3 * 0.1, 0.0);
  EXPECT_EQ(tick_value(-0.3, 0.3, 7, 3), 0.0);
  EXPECT_EQ(format_scene_number(tick_value(-0.3, 0.3, 7, 3), 3), "0");
}

TEST(SceneNumberFormat, FixedAndScientific) {
  const std::string sci4 = std::string("1") + kCentredDot + "10" + kSuperscriptOn + "4" + kSuperscriptOff;
  struct F {
    double v;
    int digits;
    std::string text;
  };
  const F cases[] = {
      {0.5, 3, "0.5"},
      {2, 3, "2"},
      {100, 2, "100"},
      {-2.5, 3, "-2.5"},
      {12345, 2, std::string("1.23") + kCentredDot + "10" + kSuperscriptOn + "4" + kSuperscriptOff},
      {0.0001, 2, std::string("1") + kCentredDot + "10" + kSuperscriptOn + "-4" + kSuperscriptOff},
      {9999.96, 2, sci4},
      {-1e-300, 3, "0"},
      {-0.0, 3, "0"},
      {0, 3, "0"},
      {1e300, 3, std::string("1") + kCentredDot + "10" + kSuperscriptOn + "300" + kSuperscriptOff},
      {-std::numeric_limits<double>::infinity(), 3, "-inf"},
      {std::nan(""), 3, "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_scene_number(c.v, c.digits), c.text) << c.v;
}

TEST(SceneNumberFormat, MeasureCountsTheSuperscriptRise) {
  const TextExtent plain = measure_scene_text("12.5");
  EXPECT_EQ(plain.width, 4 * 6);
  EXPECT_EQ(plain.height, 7);
  const TextExtent sci = measure_scene_text(format_scene_number(12345, 2));
  EXPECT_EQ(sci.height, 7 + 4);
  EXPECT_EQ(sci.width, 8 * 6);  // "1.23", dot, "10", "4"
  EXPECT_EQ(measure_scene_text("{~}").width, 0);  // no glyphs: no room
  EXPECT_EQ(measure_scene_text("Ab 1").width, 4 * 6);  // letters and the space have cells
}

TEST(TickNumbers, FlatExponentShift) {
  Axis x, y;
  y.data_min = -1;
  y.data_max = 3;  // range 4
  struct Case {
    int first_height, last_height, viewport;
    float device_scale;
    double shift;
  } cases[] = {
      {11, 7, 200, 1, 4.0 / (200 - 21) * 3.5},   // the taller number counts
      {7, 11, 200, 2, 4.0 / (200 - 31) * 3.5},   // with the device scale
      {0, 0, 200, 1, 4.0 / 199 * 3.5},           // nothing measured yet
      {11, 11, 15, 1, 0},                        // no room left: no shift
  };
  for (const auto& c : cases) {
    x.first_label_size = {30, c.first_height};
    x.last_label_size = {30, c.last_height};
    EXPECT_DOUBLE_EQ(flat_exponent_shift(x, y, c.viewport, c.device_scale), c.shift) << c.viewport;
  }
}

}  // namespace
}  // namespace plot3d
