// Matrices shown with each colour model, palette and window equal the pictures numpy computes
// from the same fixtures pixel for pixel; histograms equal numpy.histogram.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "imageviewer/image_view.h"
#include "testsupport/skip.h"

namespace imageviewer_test {
namespace {

using namespace imageviewer;
namespace fs = std::filesystem;

struct PictureCase {
  std::string name;
  bool three = false;
  int32_t model = kModelGrey;
  float wmin = 0, wmax = 255;
  Colour gmin = 0, gmax = 0xFFFFFF;
  int colours = 256;
  int rows = 0, cols = 0;
  std::vector<double> values;  // column-major; three matrices one after the other
};

// Values that cover rounding halves, wrapping, negatives and the window's ends.
std::vector<double> grey_values(int count) {
  static const double kSeed[] = {0, 1, 254.5, 255.4, 255.5, 256, -1, -0.4, 300, 99.5, 100, 150, 199.5, 200,
                                 201, 49.6, 50.5, 77.7, 128, 180.7, 12.25, 63.5};
  std::vector<double> v;
  for (int i = 0; i < count; ++i) v.push_back(kSeed[i % std::size(kSeed)] + (i / std::size(kSeed)) * 37);
  return v;
}

std::vector<double> model_values(int32_t model, int rows, int w) {
  std::vector<double> v;
  for (int plane = 0; plane < 3; ++plane)
    for (int j = 0; j < w; ++j)
      for (int i = 0; i < rows; ++i) {
        const int k = i * w + j;
        if (model != kModelRGB && plane == 0) v.push_back((k * 45) % 360);  // hue in degrees
        else v.push_back(static_cast<double>((k * 53 + plane * 71) % 256));
      }
  return v;
}

std::vector<PictureCase> picture_cases() {
  std::vector<PictureCase> cases;
  struct Window {
    float lo, hi;
  };
  const Window windows[] = {{0, 255}, {100, 200}, {50.3f, 180.7f}, {50, 100}};
  int id = 0;
  for (const Window& w : windows) {
    // Greyscale with the default and with a coloured colormap of 16 steps.
    PictureCase g{"grey" + std::to_string(id), false, kModelGrey, w.lo, w.hi, 0, 0xFFFFFF, 256, 5, 7, grey_values(35)};
    cases.push_back(g);
    PictureCase c = g;
    c.name = "map" + std::to_string(id);
    c.gmin = rgb(10, 20, 30), c.gmax = rgb(200, 100, 50), c.colours = 16;
    cases.push_back(c);
    for (int32_t model : {kModelRGB, kModelHSV, kModelHLS}) {
      PictureCase m{"model" + std::to_string(model) + "_" + std::to_string(id), false, model, w.lo, w.hi, 0, 0xFFFFFF, 256, 4, 9, {}};
      m.values = model_values(model, 4, 3);
      cases.push_back(m);
      PictureCase t = m;
      t.name = "three" + std::to_string(model) + "_" + std::to_string(id);
      t.three = true, t.cols = 3;
      cases.push_back(t);
    }
    PictureCase lum{"lum" + std::to_string(id), true, kModelGrey, w.lo, w.hi, 0, 0xFFFFFF, 256, 3, 4, {}};
    lum.values = model_values(kModelRGB, 3, 4);
    cases.push_back(lum);
    ++id;
  }
  return cases;
}

ImageView show(const PictureCase& c) {
  ImageView view;
  ViewState& st = view.state();
  st.color_data_type = c.model;
  st.window_min = c.wmin, st.window_max = c.wmax;
  st.gray_min = c.gmin, st.gray_max = c.gmax;
  st.greyscale_num_colors = static_cast<int16_t>(c.colours);
  if (c.three) {
    const size_t n = static_cast<size_t>(c.rows) * static_cast<size_t>(c.cols);
    MatrixRef a{c.rows, c.cols, c.values.data()}, b{c.rows, c.cols, c.values.data() + n}, d{c.rows, c.cols, c.values.data() + 2 * n};
    view.convert_three(a, b, d);
  } else {
    view.convert_one(MatrixRef{c.rows, c.cols, c.values.data()});
  }
  return view;
}

class NumpyReference : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("/usr/bin/python3 -c 'import numpy' >/dev/null 2>&1") != 0) TS_SKIP_WITHOUT("python3 with numpy");
    dir_ = fs::temp_directory_path() / ("imageviewer_numpy_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Runs the reference over the input lines; its answer lines by case name.
  std::map<std::string, std::vector<long>> reference(const std::string& input) {
    std::ofstream(dir_ / "in.txt") << input;
    const std::string command = "/usr/bin/python3 " + std::string(TS_IMAGEVIEWER_TESTS) + "/numpy_pictures.py " +
                                (dir_ / "in.txt").string() + " " + (dir_ / "out.txt").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::map<std::string, std::vector<long>> answers;
    std::ifstream in(dir_ / "out.txt");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string name;
      fields >> name;
      long v;
      while (fields >> v) answers[name].push_back(v);
    }
    return answers;
  }
  fs::path dir_;
};

TEST_F(NumpyReference, EveryModelPaletteAndWindowGivesTheSamePixels) {
  const std::vector<PictureCase> cases = picture_cases();
  std::ostringstream input;
  input.precision(17);
  for (const PictureCase& c : cases) {
    input << c.name << ' ' << (c.three ? 3 : 1) << ' ' << c.model << ' ' << c.wmin << ' ' << c.wmax << ' ' << c.gmin << ' '
          << c.gmax << ' ' << c.colours << ' ' << c.rows << ' ' << c.cols;
    for (double v : c.values) input << ' ' << v;
    input << '\n';
  }
  const auto answers = reference(input.str());
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageView view = show(c);
    const Picture& pic = view.displayed();
    ASSERT_TRUE(answers.count(c.name));
    const std::vector<long>& want = answers.at(c.name);
    ASSERT_GE(want.size(), 2u);
    ASSERT_EQ(pic.width(), want[0]);
    ASSERT_EQ(pic.height(), want[1]);
    ASSERT_EQ(want.size(), 2u + 3u * static_cast<size_t>(pic.width() * pic.height()));
    int mismatches = 0;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) {
        const size_t at = 2 + 3 * static_cast<size_t>(y * pic.width() + x);
        const Colour got = pic.colour(x, y);
        const Colour expected = rgb(static_cast<int>(want[at]), static_cast<int>(want[at + 1]), static_cast<int>(want[at + 2]));
        if (got != expected && ++mismatches < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got << " numpy " << expected;
      }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(NumpyReference, HistogramsEqualNumpyHistogram) {
  struct HistCase {
    std::string name;
    PictureCase picture;
    int bins;
  };
  const std::vector<PictureCase> cases = picture_cases();
  std::vector<HistCase> hists;
  for (int bins : {256, 16, 10, 7}) {
    hists.push_back({"grey_" + std::to_string(bins), cases[0], bins});
    hists.push_back({"colour_" + std::to_string(bins), cases[2], bins});
  }
  std::ostringstream input;
  for (const HistCase& h : hists) {
    const ImageView shown = show(h.picture);
    const Picture& pic = shown.main();
    std::vector<int> bytes;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) {
        if (pic.depth() == 8) {
          bytes.push_back(pic.index(x, y));
        } else {
          const Colour c = pic.colour(x, y);
          bytes.insert(bytes.end(), {red_of(c), green_of(c), blue_of(c)});
        }
      }
    input << "hist " << h.name << ' ' << h.bins << ' ' << pic.depth() << ' ' << bytes.size();
    for (int b : bytes) input << ' ' << b;
    input << '\n';
  }
  const auto answers = reference(input.str());
  for (const HistCase& h : hists) {
    SCOPED_TRACE(h.name);
    const ImageView view = show(h.picture);
    const std::vector<uint32_t>& got = view.main().histogram(h.bins);
    ASSERT_TRUE(answers.count(h.name));
    EXPECT_EQ(std::vector<long>(got.begin(), got.end()), answers.at(h.name));
  }
}

}  // namespace
}  // namespace imageviewer_test
