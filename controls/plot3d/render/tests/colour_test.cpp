// Colour scales, spectrum fractions and the colormap table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graphics/colormap_file.h"
#include "plot3d/colormap_table.h"
#include "plot3d/colour_scale.h"
#include "testsupport/scoped_home.h"

namespace plot3d {
namespace {

void expect_rgb(const Rgb& c, double r, double g, double b, const char* what) {
  EXPECT_NEAR(c[0], r, 1e-12) << what;
  EXPECT_NEAR(c[1], g, 1e-12) << what;
  EXPECT_NEAR(c[2], b, 1e-12) << what;
}

TEST(ColourScale, RainbowAndGreyAtKnownFractions) {
  expect_rgb(rainbow_colour(0.5), 0, 0.75, 0.24375, "rainbow middle");
  expect_rgb(rainbow_colour(0.0), 0.3, 0, 0.5, "rainbow bottom: violet-blue");
  expect_rgb(rainbow_colour(1.0), 1, 0.05, 0, "rainbow top: red");
  expect_rgb(rainbow_colour(1.5), 1, 0.05, 0, "clamped above");
  expect_rgb(scale_colour(0.25, 1, nullptr), 0.25, 0.25, 0.25, "grey");
  expect_rgb(scale_colour(0.5, 7, nullptr), 0, 0.75, 0.24375, "missing colormap falls back");
  EXPECT_FALSE(colour_from_scale(2, 2, 2, 0, nullptr));
  EXPECT_FALSE(colour_from_scale(0, 1, 0.5, -1, nullptr));
  expect_rgb(*colour_from_scale(10, 20, 12.5, 1, nullptr), 0.25, 0.25, 0.25, "value between low and high");
}

TEST(ColourScale, SpectrumFractionByAxes) {
  // Drawing box: x carries data y, y the height, z data x.
  const Extent box = Extent::make({0, 0, 0}, {4, 10, 2});
  struct Case {
    uint32_t bits;
    Vec3 vertex;
    double expected;
  } cases[] = {
      {4, {1, 10, 1}, 1.0},           // z only: the top
      {4, {1, 0, 1}, 0.0},            // z only: the bottom
      {1, {1, 5, 1}, 0.5},            // data x is drawing z
      {2, {1, 5, 1}, 0.25},           // data y is drawing x
      {3, {4, 7, 2}, 1.0},            // x and y: the far corner
      {3, {0, 7, 0}, 0.0},            // the near corner
      {7, {2, 5, 1}, 0.5},            // the box centre
  };
  for (const Case& c : cases) {
    auto f = spectrum_fraction(c.bits, box, c.vertex);
    ASSERT_TRUE(f) << c.bits;
    EXPECT_NEAR(*f, c.expected, 1e-6) << c.bits;
  }
  EXPECT_FALSE(spectrum_fraction(0, box, {1, 1, 1}));
  EXPECT_FALSE(spectrum_fraction(4, Extent::make({0, 3, 0}, {1, 3, 1}), {0, 3, 0}));
}

class ColormapFiles : public ::testing::Test {
 protected:
  std::filesystem::path folder(const std::string& name) {
    auto p = std::filesystem::path(home_.path()) / name;
    std::filesystem::create_directories(p);
    return p;
  }
  static void write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ts::testing::ScopedHome home_;
};

TEST_F(ColormapFiles, ColoursInterpolateBetweenNeighbours) {
  ColormapTable t;
  ASSERT_TRUE(t.add("three", {0x000000FFu, 0x0000FF00u, 0x00FF0000u}));
  EXPECT_EQ(t.entry(0).colours[0], 0xFF0000FFu) << "stored opaque";
  auto c = t.colour(0, 0.75);
  ASSERT_TRUE(c);
  EXPECT_NEAR((*c)[0], 0, 1e-12);
  EXPECT_NEAR((*c)[1], 0.5, 1e-12);
  EXPECT_NEAR((*c)[2], 0.5, 1e-12);
  ASSERT_TRUE(t.add("one", {0x00102030u}));
  for (double x : {0.0, 0.4, 1.0}) EXPECT_NEAR((*t.colour(1, x))[0], 0x30 / 255.0, 1e-12);
  EXPECT_FALSE(t.colour(2, 0.5));
  EXPECT_FALSE(t.colour(-1, 0.5));
  // The scale reaches a colormap through index + 2.
  expect_rgb(scale_colour(1.0, 2, &t), 0, 0, 1, "colormap top");
}

TEST_F(ColormapFiles, FolderReadsValidFilesAndKeepsTheTableWithoutAny) {
  const auto f = folder("cmaps");
  write(f / "b.cmp", encode_colormap({0x00FF0000u, 0x0000FF00u}));
  write(f / "a.cmp", encode_colormap({0x000000FFu}));
  auto upper = encode_colormap({1u});
  upper[1] = 'o';  // "orvantis Colormap": a header that differs in case only
  write(f / "c.cmp", upper);
  write(f / "d.cmp", {17});  // short
  write(f / "readme.txt", encode_colormap({1u}));
  ColormapTable t;
  t.load_folder(f.string());
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t.entry(0).name, "a");
  EXPECT_EQ(t.index_of_name("b"), 3);
  EXPECT_EQ(t.index_of_name(ColormapTable::kGreyName), 1);
  EXPECT_EQ(t.index_of_name("none"), 0);
  EXPECT_EQ(t.index_of_name("A"), 0) << "names compare exactly";

  t.load_folder(folder("empty").string());
  EXPECT_EQ(t.size(), 2u) << "a folder without colormaps keeps the table";
  const auto other = folder("other");
  write(other / "a.cmp", encode_colormap({0x00000001u}));
  EXPECT_TRUE(t.read_file((other / "a.cmp").string()));
  EXPECT_EQ(t.index_of_name("a"), 2) << "the first of two entries of one name";
  t.load_folder(other.string());
  EXPECT_EQ(t.size(), 1u) << "a folder with colormaps replaces the table";
}

TEST_F(ColormapFiles, ProgramColormapsComeFromTheFolderBesideTheProgram) {
  EXPECT_EQ(colormap_folder_beside("/opt/tessary/bin/tessary"), "/opt/tessary/bin/cmaps");
  // The test program has no "cmaps" folder beside it: the shared table keeps what it holds.
  ColormapTable& shared = program_colormaps();
  shared.clear();
  ASSERT_TRUE(shared.add("kept", {0x00000001u}));
  ASSERT_TRUE(load_program_colormaps());
  EXPECT_EQ(&program_colormaps(), &shared);
  EXPECT_EQ(shared.index_of_name("kept"), 2);
  shared.clear();
}

}  // namespace
}  // namespace plot3d
