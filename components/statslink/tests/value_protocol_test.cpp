// The bytes that cross the pipes: answer frames, matrix text, and the literals sent.
#include "statslink/value_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace statslink;

TEST(AnswerFrame, ReadsCompleteFramesAndRefusesOthers) {
  struct Case {
    const char* bytes;
    FrameRead want;
    bool ok;
    const char* text;
    size_t consumed;
  };
  const Case cases[] = {
      {"TSX ok 5\nhello", FrameRead::complete, true, "hello", 14},
      {"TSX error 3\nbadTSX ok 0\n", FrameRead::complete, false, "bad", 15},
      {"TSX ok 0\n", FrameRead::complete, true, "", 9},
      {"TSX ok 6\nhel", FrameRead::incomplete, false, "", 0},
      {"TSX o", FrameRead::incomplete, false, "", 0},
      {"", FrameRead::incomplete, false, "", 0},
      {"TSX maybe 1\nx", FrameRead::bad, false, "", 0},
      {"TSX ok -1\n", FrameRead::bad, false, "", 0},
      {"TSX ok 1x\nx", FrameRead::bad, false, "", 0},
      {"TSX ok \n", FrameRead::bad, false, "", 0},
      {"noise before TSX ok 1\nx", FrameRead::bad, false, "", 0},
      {"TSX ok 9999999999999\n", FrameRead::bad, false, "", 0},  // more digits than allowed
  };
  for (const Case& c : cases) {
    Answer a;
    size_t used = 99;
    EXPECT_EQ(read_answer_frame(c.bytes, a, used), c.want) << c.bytes;
    if (c.want != FrameRead::complete) continue;
    EXPECT_EQ(a.ok, c.ok) << c.bytes;
    EXPECT_EQ(a.text, c.text) << c.bytes;
    EXPECT_EQ(used, c.consumed) << c.bytes;
  }
  // A frame announcing more than the bound is refused before its bytes arrive.
  Answer a;
  size_t used = 0;
  EXPECT_EQ(read_answer_frame("TSX ok 101\n", a, used, 100), FrameRead::bad);
  // A header that never ends is not waited for forever.
  EXPECT_EQ(read_answer_frame("TSX ok " + std::string(100, '1'), a, used), FrameRead::bad);
}

TEST(MatrixText, ReadsWholeMatricesOnly) {
  MatrixText m;
  ASSERT_TRUE(read_matrix_text("2 2\n0x1p+0\n-0x1.8p+1\nNA\n-Inf", m));
  EXPECT_EQ(m.rows, 2);
  EXPECT_EQ(m.columns, 2);
  EXPECT_EQ(m.values[0], 1.0);
  EXPECT_EQ(m.values[1], -3.0);
  EXPECT_TRUE(std::isnan(m.values[2]));
  EXPECT_EQ(m.values[3], -std::numeric_limits<double>::infinity());
  const char* refused[] = {
      "",         "2",          "2 2\n1\n2\n3",  // too few
      "1 1\n1\n2",                                // too many
      "0 3\n",    "3 0\n",      "1 1\nabc",      "1 1\n0x",  "1 1\n--1", "1 1\n1e",
      "-1 1\n1",  "1 1\n0x1p+0junk",
      "99999 99999\n1",  // beyond the element bound
  };
  for (const char* text : refused) EXPECT_FALSE(read_matrix_text(text, m)) << text;
  EXPECT_FALSE(read_matrix_text("2 2\n1\n2\n3\n4", m, 3));
}

TEST(Literals, NumbersCrossExactly) {
  const double values[] = {0.1, 1.0 / 3.0, -0.0, 1e-300, 4.9406564584124654e-324,
                           std::numeric_limits<double>::max(), -123456.789,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    double back = 0;
    ASSERT_TRUE(read_number(number_literal(v), back)) << number_literal(v);
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << number_literal(v);
  }
  double nan = 0;
  EXPECT_EQ(number_literal(std::nan("")), "NaN");
  EXPECT_TRUE(read_number("NaN", nan) && std::isnan(nan));
  EXPECT_EQ(matrix_literal(2, 1, values), "matrix(c(0x1.999999999999ap-4,0x1.5555555555555p-2),nrow=2,ncol=1)");
}

TEST(Literals, TextsAreEscaped) {
  EXPECT_EQ(string_literal("plain"), "\"plain\"");
  EXPECT_EQ(string_literal("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(string_literal("1\n2\t3\r"), "\"1\\n2\\t3\\r\"");
  EXPECT_EQ(string_literal(std::string("\x01", 1)), "\"\\x01\"");
  EXPECT_EQ(request_frame('E', "1+1"), "E00000000003\n1+1");
}

}  // namespace
