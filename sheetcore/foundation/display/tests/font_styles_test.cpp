#include "display/font_styles.h"

#include <gtest/gtest.h>

#include "display/display_format.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"

#include <climits>
#include <string>

#include "platform/message_texts.h"

namespace {

// A fixed face table: the stand-in names, a bitmap face with a few sizes, and Symbol.
class FontStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({
        {"Times New Roman", 0, {}},
        {"Arial", 0, {}},
        {"Courier New", 0, {}},
        {"Symbol", SYMBOL_CHARSET, {}},
        {"Fixedsys", 0, {9, 12, 15}},
        {"Small Fonts", 0, {}},
    }));
    build_font_face_table();
    list.init_ts_fonts();
  }
  void TearDown() override {
    reset_font_tables();
    reset_default_font_mapper();
  }
  font_style_list list;
};

}  // namespace

TEST_F(FontStylesTest, DefaultsComeFromTheFaceTable) {
  EXPECT_STREQ(list[0].face, "Times New Roman");
  EXPECT_STREQ(list[2].face, "Arial");
  EXPECT_STREQ(list[5].face, "Courier New");
  EXPECT_STREQ(list[3].face, "Symbol");
  EXPECT_EQ(list[3].charset, SYMBOL_CHARSET);
  EXPECT_STREQ(list[13].face, "");
  for (int id = 0; id < FONT_STYLE_COUNT; ++id) {
    EXPECT_EQ(list[id].points, 10) << id;
    EXPECT_EQ(list[id].color_id, -1);
    EXPECT_EQ(list[id].rotated, id == 16 ? 1 : 0);
  }
  EXPECT_EQ(list[0].height, points_to_font_height(10));
  EXPECT_EQ(list[0].level1_height, points_to_font_height(9));
  EXPECT_EQ(list[0].level2_height, points_to_font_height(8));
  EXPECT_EQ(list[12].level1_height, 0);  // no reduced sizes for the selection style
  EXPECT_EQ(std::string(list.get_style_name(0)), Msg("Variables"));
  EXPECT_STREQ(list.get_style_name(17), "Operators");
  EXPECT_STREQ(list.get_style_name(18), "OperatorsText");
  EXPECT_EQ(points_to_font_height(10), -13);
  EXPECT_EQ(font_height_to_points(-13), 10);
  // Truncated and rounded in unsigned integers at 96 dots per inch.
  struct Case {
    int points, height;
  } heights[] = {{8, -10}, {9, -12}, {11, -14}, {12, -16}, {14, -18}, {72, -96}};
  for (const Case& c : heights) EXPECT_EQ(points_to_font_height(c.points), c.height) << c.points;
  struct Back {
    int height, points;
  } back[] = {{-16, 12}, {-14, 10}, {-15, 11}, {-10, 7}, {-11, 8}, {-12, 9}};
  for (const Back& b : back) EXPECT_EQ(font_height_to_points(b.height), b.points) << b.height;
}

TEST_F(FontStylesTest, Style0CarriesTheRotatedAndOperatorStyles) {
  list.set_font_info(0, "Courier^New", 12, 1, 2, 2, 5);
  EXPECT_STREQ(list[0].face, "Courier New");
  EXPECT_EQ(list[0].points, 12);
  EXPECT_EQ(list[0].bold, 1);
  EXPECT_EQ(list[0].color_id, 5);
  EXPECT_STREQ(list[16].face, "Courier New");
  EXPECT_EQ(list[16].points, 12);
  EXPECT_EQ(list[16].color_id, 5);
  EXPECT_STREQ(list[17].face, "Symbol");
  EXPECT_EQ(list[17].points, 13);
  EXPECT_EQ(list[17].bold, 0);
  EXPECT_EQ(list[17].color_id, -1);
  EXPECT_STREQ(list[18].face, "Courier New");
  EXPECT_EQ(list[18].points, 12);
  EXPECT_EQ(list[18].bold, 1);
  EXPECT_EQ(list[18].underline, 0);
  EXPECT_EQ(list[0].height, points_to_font_height(12));
  EXPECT_EQ(list[0].level1_height, points_to_font_height(11));
  EXPECT_EQ(list[0].level2_height, points_to_font_height(10));
  for (const int id : {0, 16, 17, 18}) EXPECT_EQ(list[id].font_releases, 1) << id;
  EXPECT_EQ(list[1].font_releases, 0);
}

TEST_F(FontStylesTest, OperatorStyleOfTheLargestSizeStaysThatSize) {
  list.set_font_info(0, "Arial", INT_MAX, 0, 0, 0, 0);
  EXPECT_EQ(list[0].points, INT_MAX);
  EXPECT_EQ(list[17].points, INT_MAX);
}

TEST_F(FontStylesTest, NoChangeReleasesNothing) {
  const font_style before = list[4];
  list.set_font_info(4, "no_change", 0, 2, 2, 2, 0);
  list.set_font_info(4, nullptr, -3, 2, 2, 2, 0);
  list.set_font_info(4, "0ignored", 0, 2, 2, 2, 0);
  list.set_font_info(0, "no_change", 0, 2, 2, 2, 0);
  EXPECT_EQ(list[4].font_releases, 0);
  for (const int id : {0, 16, 17, 18}) EXPECT_EQ(list[id].font_releases, 0) << id;
  EXPECT_STREQ(list[4].face, before.face);
  EXPECT_EQ(list[4].points, before.points);
  list.set_font_info(40, "Arial", 12, 1, 1, 1, 3);  // no such style
}

TEST_F(FontStylesTest, SizesComeFromTheFacesList) {
  // A bitmap face: 10 points is not there, the largest size below it is.
  list.set_font_info(4, "Fixedsys", 10, 2, 2, 2, 0);
  EXPECT_EQ(list[4].height, points_to_font_height(9));
  EXPECT_EQ(list[4].level1_height, points_to_font_height(9));
  list.set_font_info(4, "Fixedsys", 99, 2, 2, 2, 0);
  EXPECT_EQ(list[4].height, points_to_font_height(15));
  EXPECT_EQ(list[4].level1_height, points_to_font_height(12));
  EXPECT_EQ(list[4].level2_height, points_to_font_height(9));
  // An unknown face keeps its name, gets character set 0 and its own size as the only one.
  list.set_font_info(5, "Nowhere Sans", 17, 2, 2, 2, 0);
  EXPECT_STREQ(list[5].face, "Nowhere Sans");
  EXPECT_EQ(list[5].charset, 0);
  EXPECT_EQ(list[5].height, points_to_font_height(17));
  // A substitute that is installed replaces an old face.
  list.set_font_info(7, "Helvetica", 0, 2, 2, 2, 0);
  EXPECT_STREQ(list[7].face, "Arial");
  EXPECT_EQ(font_size_list::instance().find_size_index(10), 2);
}

TEST_F(FontStylesTest, FaceNamesAreCutToTheirField) {
  const std::string long_face(200, 'F');
  list.set_font_info(7, long_face.c_str(), 0, 2, 2, 2, 0);
  EXPECT_EQ(std::string(list[7].face), std::string(63, 'F'));
  font_line line;
  const std::string text = "fontID=3 family=" + long_face + " points=9 bold=1 italic=0 underline=1";
  EXPECT_EQ(parse_font_info(text.c_str(), &line), 2);  // the rest of the name stops the line
  EXPECT_EQ(std::string(line.family), std::string(63, 'F'));
  const std::string html = "id:4;name:" + long_face + ";face:" + long_face +
                           ";size:11;bold:1;ital:0;ul:0;cid:2";
  EXPECT_EQ(list.read_font_html(html.c_str()), 1);
  EXPECT_EQ(std::string(list.get_style_name(4)), std::string(63, 'F'));
  EXPECT_EQ(std::string(list[4].face), std::string(63, 'F'));
}

TEST_F(FontStylesTest, FontLinesRoundTrip) {
  font_line line;
  EXPECT_EQ(parse_font_info("fontID=2 family=Courier^New points=12 bold=1 italic=0 underline=1 colrid=4", &line), 7);
  EXPECT_EQ(line.id, 2);
  EXPECT_STREQ(line.family, "Courier New");
  EXPECT_EQ(line.color, 4);
  EXPECT_EQ(format_font_info(line), "fontID=2 family=Courier^New points=12 bold=1 italic=0 underline=1 colrid=4");
  EXPECT_EQ(parse_font_info("fontID=2 family=Arial points=12 bold=1 italic=0 underline=1", &line), 6);
  EXPECT_EQ(line.color, -1);
  char name[FACE_SIZE];
  int id = -1;
  EXPECT_EQ(parse_font_style_name("fontID=4 name=My^Style", &id, name), 2);
  EXPECT_EQ(id, 4);
  EXPECT_STREQ(name, "My Style");

  list.set_style_name(1, "Big Constants");
  list.set_font_info(1, "Arial", 14, 1, 0, 0, 3);
  const auto lines = list.write_font_info(".CMD ");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[1], ".CMD DEFINE_FONTSTYLE_NAME fontID=1 name=Big^Constants");
  EXPECT_EQ(lines[11], ".CMD DEFINE_FONTSTYLE fontID=1 family=Arial points=14 bold=1 italic=0 underline=0 colrid=3");
  for (const std::string& l : lines) EXPECT_EQ(l.find("fontID=3 "), std::string::npos);
}

TEST_F(FontStylesTest, HtmlFormRoundTrips) {
  list.set_style_name(9, "Matrix Names");
  list.set_font_info(9, "Courier New", 16, 0, 1, 1, 7);
  const std::string html = list.write_font_html();
  EXPECT_EQ(html.rfind("tsd:mathfonts=\"id:0;name:", 0), 0u);
  EXPECT_EQ(html.find("id:3;"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 2), "\"\n");
  font_style_list other;
  other.init_ts_fonts();
  EXPECT_EQ(other.read_font_html(html.c_str()), 10);
  EXPECT_STREQ(other.get_style_name(9), "Matrix Names");
  EXPECT_STREQ(other[9].face, "Courier New");
  EXPECT_EQ(other[9].points, 16);
  EXPECT_EQ(other[9].italic, 1);
  EXPECT_EQ(other[9].color_id, 7);
  // Short lines and unknown ids are ignored.
  EXPECT_EQ(other.read_font_html("id:4;name:x;face:Arial;size:9\nid:99;name:x;face:Arial;size:9;bold:0;ital:0;ul:0;cid:1"), 0);
}

TEST_F(FontStylesTest, UserStylesAndGreekConversion) {
  EXPECT_FALSE(font_style_list::IsUserStyle(3));
  EXPECT_FALSE(font_style_list::IsUserStyle(11));
  EXPECT_TRUE(font_style_list::IsUserStyle(10));
  EXPECT_TRUE(font_style_list::IsUserStyle(0));
  EXPECT_EQ(list.convert_30_greek_font(), 0);
  list.set_font_info(3, nullptr, 14, 1, 2, 2, 6);
  EXPECT_EQ(list.convert_30_greek_font(), 10);
  EXPECT_STREQ(list[10].face, list[0].face);
  EXPECT_EQ(list[10].points, 14);
  EXPECT_EQ(list[10].bold, 1);
  EXPECT_EQ(list[10].color_id, 6);
  EXPECT_EQ(std::string(list.get_style_name(10)), Msg("GreekCompat"));
}

TEST_F(FontStylesTest, FaceTableAndOldCodes) {
  font_face_list& faces = font_face_list::instance();
  int cursor = 0;
  EXPECT_STREQ(faces.first_face(&cursor), "Arial");
  EXPECT_STREQ(faces.next_face(&cursor), "Courier New");
  EXPECT_EQ(faces.find_face("symbol"), faces.find_face("Symbol"));
  EXPECT_EQ(faces.find_face("Nowhere"), -1);
  EXPECT_EQ(font_size_list::instance().first_size("Fixedsys", &cursor), 9);
  EXPECT_EQ(font_size_list::instance().next_size(&cursor), 12);
  EXPECT_EQ(font_size_list::instance().next_size(&cursor), 15);
  EXPECT_EQ(font_size_list::instance().next_size(&cursor), 0);
  EXPECT_EQ(old_text_font_index("Arial"), 0);
  EXPECT_EQ(old_text_font_index("Times"), 1);  // substituted to Times New Roman
  EXPECT_EQ(old_text_font_index("Times New Roman"), 1);
  EXPECT_TRUE(is_old_greek_code(224));
  EXPECT_FALSE(is_old_greek_code(228));
  EXPECT_EQ(old_greek_to_symbol(236), 165);
  EXPECT_EQ(old_greek_to_symbol(100), 100);
  EXPECT_TRUE(is_old_operator_code(254));
  EXPECT_EQ(normalize_old_char_code(0x1E1), 0xE1);
  EXPECT_EQ(normalize_old_char_code(246), 246);
}

TEST_F(FontStylesTest, DefaultMapperIsMadeOnceAndReset) {
  font_style_list& a = default_font_mapper();
  a.set_font_info(1, "Arial", 20, 2, 2, 2, 0);
  EXPECT_EQ(default_font_mapper()[1].points, 20);
  reset_default_font_mapper();
  EXPECT_EQ(default_font_mapper()[1].points, 10);
}

// The installed fonts: the Liberation faces stand for the faces worksheets name.
TEST(InstalledFaces, FontconfigListsTheStandInFaces) {
  reset_font_tables();
  build_font_face_table();
  const font_face_list& faces = font_face_list::instance();
  for (const char* face : {"Times New Roman", "Arial", "Courier New", "Symbol", "Liberation Serif"})
    EXPECT_GE(faces.find_face(face), 0) << face;
  int cursor = 0;
  EXPECT_EQ(font_size_list::instance().first_size("Times New Roman", &cursor), 8);
  reset_font_tables();
}

TEST_F(FontStylesTest, DisplayFormatWithoutADocument) {
  const DisplayFormat d;
  EXPECT_EQ(d.font_mapper, &default_font_mapper());
  EXPECT_EQ(d.mult_style, 4);
  EXPECT_EQ(d.background_color, tsryRGBcolor(255, 255, 255));
  EXPECT_FALSE(d.partial_derivative || d.define_is_equals || d.globeq_is_equals ||
               d.local_define_is_equals || d.constraint_is_equals || d.small_literal_subscript);
  EXPECT_EQ(d.numerical_format, NumericalFormat());
  DisplayFormat copy;
  copy.mult_style = 2;
  copy = d;
  EXPECT_EQ(copy.mult_style, 4);
}

TEST_F(FontStylesTest, MissingPrinterSizesAreReported) {
  sheet_testing::RecordingHost sink{MessageAnswer::no};
  ApplicationHost* previous = attach_application_host(&sink);
  EXPECT_EQ(list.check_font_types(FONT_ON_PRINTER), 0);  // scalable faces have 10 points
  list.set_font_info(0, "Fixedsys", 10, 2, 2, 2, 0);
  EXPECT_EQ(list.check_font_types(FONT_ON_SCREEN), 0);   // only the printer is asked about
  EXPECT_EQ(list.check_font_types(FONT_ON_PRINTER), 1);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("Fixedsys"), std::string::npos);
  sink.answer = MessageAnswer::yes;
  EXPECT_EQ(list.check_font_types(FONT_ON_PRINTER), 0);
  attach_application_host(previous);
}

TEST_F(FontStylesTest, LevelSizesFollowThePointSize) {
  font_style s = list[0];
  s.points = 14;
  s.compute_level_sizes();
  EXPECT_EQ(s.height, points_to_font_height(14));
  EXPECT_EQ(s.level1_height, points_to_font_height(12));
  EXPECT_EQ(s.level2_height, points_to_font_height(11));
  font_style plain = list[12];  // no reduced sizes in use
  plain.points = 20;
  plain.compute_level_sizes();
  EXPECT_EQ(plain.level1_height, plain.height);
  EXPECT_EQ(plain.level2_height, plain.height);
}

TEST_F(FontStylesTest, ProfileSubstitutesComeFirst) {
  set_profile_font_substitutes({{"Swiss", "Courier New"}, {"Helvetica", "Courier New"}});
  char out[FACE_SIZE];
  EXPECT_EQ(substitute_face_name("Swiss", out), 1);
  EXPECT_STREQ(out, "Courier New");
  EXPECT_EQ(substitute_face_name("Helvetica", out), 1);
  EXPECT_STREQ(out, "Courier New");
  EXPECT_EQ(substitute_face_name("Arial", out), 0);  // installed faces stay
  EXPECT_STREQ(out, "Arial");
  EXPECT_EQ(substitute_face_name("Unknown", out), 0);
  EXPECT_STREQ(out, "Unknown");
}

TEST_F(FontStylesTest, GreekReplacementFacesMustBeInstalled) {
  set_greek_replacement_faces("Arial", "Nowhere Greek");
  EXPECT_STREQ(greek_on_printer_face(), "Arial");
  EXPECT_STREQ(greek_on_screen_face(), "");
  set_greek_replacement_faces(nullptr, nullptr);
  EXPECT_STREQ(greek_on_printer_face(), "");
}

TEST_F(FontStylesTest, SymbolStyleFollowsTheStyleItDrawsFor) {
  list.set_font_info(4, "Arial", 14, 1, 1, 0, 6);
  list.prepare_symbol_font(4, true, false);
  EXPECT_STREQ(list[11].face, "Symbol");
  EXPECT_EQ(list[11].points, 14);
  EXPECT_EQ(list[11].bold, 1);
  EXPECT_EQ(list[11].color_id, 6);
  set_greek_replacement_faces("Courier New", "Arial");
  list.prepare_symbol_font(1, false, true);
  EXPECT_STREQ(list[11].face, "Courier New");
  EXPECT_EQ(list[11].points, 10);
  EXPECT_EQ(list[11].bold, 0);
  EXPECT_EQ(list[11].color_id, 6);  // kept
  list.prepare_symbol_font(1, false, false);
  EXPECT_STREQ(list[11].face, "Arial");
}
