// --html pages as a browser shows them: the page text, then a headless Chromium's layout and
// screenshot of an exported worksheet with fractions and results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "testsupport/skip.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChromium = "/usr/bin/chromium";

// A definition shown as MathML, an evaluation and an evaluation of a fraction shown as pictures.
constexpr const char* kScript =
    "(-DEFINE a (-div 123456 7))\n"
    "(-EVAL (-plus a 1))\n"
    "(-EVAL (-div (-plus a 2) (-mult 3 a)))\n";

struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class WebPage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("tsrysheet_web_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "sheet.req") << kScript;
    page = dir / "sheet.htm";
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, {(dir / "sheet.req").string(), "--from-script", "--html",
                                                         page.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    html = read_file(page);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // Chromium without a desktop, network or profile of its own; `what` is --screenshot=FILE or
  // --dump-dom.
  ProgramRun browser(const std::string& what, const fs::path& shown) {
    const fs::path profile = dir / ("profile" + std::to_string(++runs_));
    fs::create_directories(profile);
    return run_program(kChromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                   "--user-data-dir=" + profile.string(), "--hide-scrollbars",
                                   "--force-device-scale-factor=1", "--window-size=800,600",
                                   "--virtual-time-budget=5000", what, "file://" + shown.string()});
  }

  // Where the browser puts each region's pictures and MathML.
  std::vector<Rect> region_rects() {
    const fs::path copy = dir / "sheet_rects.htm";
    std::string text = html;
    const std::string script = "<script>" + read_file(std::string(TS_TEST_DATA_DIR) + "/region_rects.js") + "</script>";
    text.insert(text.rfind("</body>"), script);
    std::ofstream(copy, std::ios::binary) << text;
    const ProgramRun r = browser("--dump-dom", copy);
    const std::string open = "<pre id=\"region-rects\">";
    const size_t at = r.out.rfind(open);  // the script names the element too
    EXPECT_NE(at, std::string::npos) << r.err;
    std::vector<Rect> rects;
    if (at == std::string::npos) return rects;
    std::string list = r.out.substr(at + open.size(), r.out.find("</pre>", at) - at - open.size());
    std::replace(list.begin(), list.end(), ';', '\n');
    std::istringstream in(list);
    for (Rect q; in >> q.x0 >> q.y0 >> q.x1 >> q.y1;) rects.push_back(q);
    return rects;
  }

  fs::path dir, page;
  std::string html;

 private:
  int runs_ = 0;
};

// The MathML in the page is plain MathML an HTML parser takes: no namespace prefix, every
// entity escaped once and known to HTML.
TEST_F(WebPage, MathMLIsWrittenOnceEscapedAndUnprefixed) {
  EXPECT_EQ(html.find("<m:math"), std::string::npos);
  size_t maths = 0;
  for (size_t at = html.find("<math"); at != std::string::npos; at = html.find("<math", at + 1), ++maths) {
    const std::string math = html.substr(at, html.find("</math>", at) - at);
    EXPECT_EQ(math.find("&amp;"), std::string::npos) << math;
    EXPECT_EQ(math.find("&Space;"), std::string::npos) << math;
  }
  EXPECT_EQ(maths, 1u);
  EXPECT_NE(html.find("<mfrac>"), std::string::npos);
  EXPECT_NE(html.find("<mo>&colon;&equals;&#32;</mo>"), std::string::npos);
}

// In the browser every region shows (pictures drawn, MathML rendered), the fractions show their
// bars where the regions with fractions are, and no two regions overlap.
TEST_F(WebPage, AHeadlessBrowserShowsFractionsAndResults) {
  if (access(kChromium, X_OK) != 0) TS_SKIP_WITHOUT("chromium");
  if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  const std::vector<Rect> rects = region_rects();
  ASSERT_EQ(rects.size(), 3u);
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t k = i + 1; k < rects.size(); ++k)
      EXPECT_FALSE(rects[i].overlaps(rects[k])) << "regions " << i + 1 << " and " << k + 1;

  const fs::path shot = dir / "shot.png";
  const ProgramRun r = browser("--screenshot=" + shot.string(), page);
  ASSERT_TRUE(fs::exists(shot)) << r.err;
  std::vector<std::string> args{std::string(TS_TEST_DATA_DIR) + "/png_marks.py", shot.string()};
  for (const Rect& q : rects)
    for (int v : {q.x0, q.y0, q.x1, q.y1}) args.push_back(std::to_string(v));
  const ProgramRun marks = run_program("/usr/bin/python3", args);
  ASSERT_EQ(marks.status, 0) << marks.err;
  std::istringstream in(marks.out);
  int width = 0, height = 0;
  in >> width >> height;
  EXPECT_EQ(width, 800);
  std::vector<std::pair<int, int>> found;  // dark pixels, longest dark run along a row
  for (int dark = 0, run = 0; in >> dark >> run;) found.emplace_back(dark, run);
  ASSERT_EQ(found.size(), 3u);
  for (size_t i = 0; i < found.size(); ++i) EXPECT_GT(found[i].first, 30) << "region " << i + 1 << " is blank";
  // 123456/7 and (a+2)/(3a) have bars wider than any sign of a + 1 = 17637.857.
  EXPECT_GE(found[0].second, 20);
  EXPECT_LT(found[1].second, 20);
  EXPECT_GE(found[2].second, 20);
}

// A worksheet whose answers changed after it was last laid out (the example, calculated again
// after a changed definition) and opened without a window: every result picture holds its whole
// answer, and the MathML shows brackets and function calls with their fences as browsers draw
// them (no mfenced, which MathML Core leaves out).
TEST(WebPages, ResultPicturesAreWholeAndFencesAreOperators) {
  if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  const fs::path dir = fs::path(::testing::TempDir()) / ("tsrysheet_web_example_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string sheet = (dir / "example.tsd").string(), page = (dir / "example.htm").string();
  ASSERT_EQ(run_program(TSRYCALC_PROGRAM, {"--save", sheet, std::string(TS_EXAMPLES_DIR) + "/worksheet.req"}).status, 0);
  const ProgramRun exported = run_program(TSRYSHEET_PROGRAM, {sheet, "--html", page});
  ASSERT_EQ(exported.status, 0) << exported.err;

  const std::string html = read_file(page);
  EXPECT_EQ(html.find("<mfenced"), std::string::npos);
  // M(x) := w (L x) / 2 - ...: the call's and the product's parentheses.
  EXPECT_TRUE(std::regex_search(html, std::regex(R"(<mi>M</mi>\s*<mo>&ApplyFunction;</mo>\s*<mrow><mo>\(</mo>)")));
  EXPECT_TRUE(std::regex_search(html, std::regex(R"(<mo>&middot;</mo>\s*<mrow><mo>\(</mo>(\s*<mrow>)+\s*<mi>L</mi>)")));

  std::vector<std::string> args{std::string(TS_TEST_DATA_DIR) + "/picture_ink.py"};
  for (const auto& entry : fs::directory_iterator(dir / "example_images")) args.push_back(entry.path().string());
  ASSERT_GE(args.size(), 5u) << "a picture for each of the four results";
  const ProgramRun ink = run_program("/usr/bin/python3", args);
  ASSERT_EQ(ink.status, 0) << ink.err;
  std::istringstream in(ink.out);
  size_t seen = 0;
  for (int w, h, x0, y0, x1, y1, edge; in >> w >> h >> x0 >> y0 >> x1 >> y1 >> edge; ++seen) {
    SCOPED_TRACE(args[seen + 1]);
    EXPECT_GT(x1 - x0, w * 6 / 10) << "the answer covers a corner of its picture only";
    EXPECT_GT(y1 - y0, h * 4 / 10);
    EXPECT_EQ(edge, 0) << "the answer runs past the picture's right edge";
  }
  EXPECT_EQ(seen, args.size() - 1);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace tsrysheet::testing
