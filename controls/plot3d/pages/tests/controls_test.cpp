// The number rule, the floating-point spin and the bitmap export dialog.
#include <gtest/gtest.h>

#include <clocale>

#include "plot3d/pages/bitmap_export_dialog.h"
#include "plot3d/pages/float_spin.h"
#include "plot3d/pages/number_text.h"
#include "testsupport/skip.h"

namespace plot3d::pages {
namespace {

TEST(NumberText, WholeTextIsOneNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},       {" \t-2e3 \t", true, -2000}, {"0", true, 0},   {"  0.000", true, 0},
      {"abc", false, 0},        {"", false, 0},              {"   ", false, 0}, {"1.5x", false, 0},
      {"1.5 2", false, 0},      {".0", false, 0},            {"-0", false, 0}, {"1.5\n", false, 0},
      {"+4", true, 4},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(parse_number_text(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(NumberText, DecimalPointWhateverTheLocale) {
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  double v = 0;
  const bool ok = parse_number_text("2.5", v);
  std::setlocale(LC_NUMERIC, old.c_str());
  if (!comma) TS_SKIP_WITHOUT("a locale with a decimal comma");
  EXPECT_TRUE(ok);
  EXPECT_EQ(v, 2.5);
}

TEST(FloatSpin, StepsWithAFittingPrecision) {
  FloatSpin spin;  // 0.1 to 10 in 100 divisions: a step of 0.099
  struct Case {
    int position, delta;
    const char* edit;
    const char* text;
    int newPosition;
  } cases[] = {
      {1, 1, "0.1", "0.2", 1},      // 0.199 at one digit; position round(0.099 / 0.099) = 1
      {99, 1, "10", "10.0", 100},   // clamped to the upper limit
      {10, 1, "abc", "1.1", 10},    // not a number: the position's value, position kept
      {0, 1, "0", "0.1", 0},        // 0.099 lies below the lower limit
      {50, 1, "5", "5.1", 50},      // 5.099 at two digits: position 49.5 rounded
      {50, -1, " 0.5 ", "0.4", 3},  // 0.401
      {0, -3, "0.2", "0.1", 0},     // below the lower limit
  };
  for (const auto& c : cases) {
    const auto step = spin.delta(c.position, c.delta, std::string(c.edit));
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->text, c.text) << c.edit << " " << c.delta;
    EXPECT_EQ(step->position, c.newPosition) << c.edit << " " << c.delta;
  }
  EXPECT_FALSE(spin.delta(3, 1, std::nullopt).has_value()) << "no edit: nothing happens";
}

TEST(FloatSpin, DivisionsBelowOneAreIgnored) {
  FloatSpin spin;
  spin.set_divisions(0);
  spin.set_divisions(-5);
  EXPECT_EQ(spin.divisions(), 100);
  spin.lowerLimit = 0;
  spin.upperLimit = 1000;
  spin.set_divisions(10);
  EXPECT_EQ(spin.step(), 100);
  EXPECT_EQ(spin.delta(0, 1, std::string("250"))->text, "350.");
}

TEST(BitmapExportDialog, ChoicesGiveResolutionAndDepth) {
  BitmapExportDialog d;
  EXPECT_EQ(d.resolution(), 300) << "no choice yet";
  EXPECT_EQ(d.bits_per_pixel(), 24);
  d.open();
  EXPECT_EQ(d.choice().dotsPerInch, 600);
  EXPECT_EQ(d.choice().bitsPerPixel, 24);
  const int dpi[] = {150, 300, 600, 1200, 300};
  for (int k = 0; k < 5; ++k) {
    d.resolutionChoice = k;
    EXPECT_EQ(d.resolution(), dpi[k]);
  }
  const int bits[] = {8, 16, 24, 24};
  for (int k = 0; k < 4; ++k) {
    d.depthChoice = k;
    EXPECT_EQ(d.bits_per_pixel(), bits[k]);
  }
}

}  // namespace
}  // namespace plot3d::pages
