// Printed texts, byte for byte.
#include <gtest/gtest.h>

#include "script_fixture.h"

using flo2_test::Script;

TEST(Print, AScalarIsOneText) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("x = 5\n"));
  EXPECT_EQ(s.texts, (std::vector<std::string>{"\r\nx[1;1] =\r\n   5.000000000 "}));
}

TEST(Print, ComplexScalarsAndSpecialValues) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("z = 2 + 3i\nw = 2 - 3j\nn = nan\ni = -Inf\n5\n"));
  ASSERT_EQ(s.texts.size(), 5u);
  EXPECT_EQ(s.texts[0], "\r\nz[1;1] =\r\n   2.000000000 + 3.000000000i\t");
  EXPECT_EQ(s.texts[1], "\r\nw[1;1] =\r\n   2.000000000 - 3.000000000i\t");
  EXPECT_EQ(s.texts[2], "\r\nn[1;1] =\r\n           NaN ");
  EXPECT_EQ(s.texts[3], "\r\ni[1;1] =\r\n           Inf ");
  EXPECT_EQ(s.texts[4], "\r\nanswer [1;1] =\r\n   5.000000000 ");
}

TEST(Print, AMatrixIsScaledByItsLargestMagnitude) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("x = {1, 2, 3; 4, 5, 6; 7, 8, 123456}\n"));
  EXPECT_EQ(s.texts, (std::vector<std::string>{
                         "\r\n", "x", "[3;3] =\r\n",
                         "1.0e002 *\r\n\r\n    0.0100     0.0200     0.0300 \r\n",
                         "    0.0400     0.0500     0.0600 \r\n",
                         "    0.0700     0.0800  1234.5600 "}));
}

TEST(Print, SmallValuesScaleUpAndZerosDoNot) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("v = {0.00002, 0.00001}\nz = {0, 0; 0, 0}\ne = new(0 + 1, 1) * 0\n"));
  ASSERT_GE(s.texts.size(), 2u);
  EXPECT_EQ(s.texts[0], "\r\nv[1;2] =\r\n1.0e-05 *\r\n\r\n    2.0000     1.0000 ");
  EXPECT_EQ(s.texts[4], "    0.0000     0.0000 \r\n");
}

TEST(Print, ComplexMatrixElements) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("v = {1 + 2i, 3 - 4i}\n"));
  EXPECT_EQ(s.texts, (std::vector<std::string>{
                         "\r\nv[1;2] =\r\n    1.0000 + 2.0000i\t    3.0000 - 4.0000i\t"}));
}

TEST(Print, EmptyValuesAndLongRowsAreCut) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("e = 3:1:2\nv = new(1, 600) + 1;\nshow(v)\n"));
  EXPECT_EQ(s.texts[0], "\r\ne=\r\n    [ ]");
  ASSERT_EQ(s.texts.size(), 5u);  // then "\r\n", label, size, one row
  EXPECT_EQ(s.texts[2], "v");
  EXPECT_EQ(s.texts[3], "[1;600] =\r\n");
  EXPECT_NE(s.texts[4].find(" ...(+ "), std::string::npos);
  EXPECT_LT(s.texts[4].size(), 4200u);
}

TEST(Print, InterruptStopsAfterTheCurrentRow) {
  struct Stopper {
    CExecute* exec = nullptr;
    int rows = 0;
  } stopper;
  CModule root;
  std::istringstream in("m = new(10, 3)\n");
  CParser p(&in, "t");
  int debug = 0;
  while (p.lineParse(&root, &debug) == 1) {
  }
  CExecute exec(
      &root,
      [](const char*, void* user) {
        auto* st = static_cast<Stopper*>(user);
        if (++st->rows == 4) st->exec->interupt();
      },
      &stopper);
  stopper.exec = &exec;
  while (exec.step()) {
  }
  EXPECT_EQ(stopper.rows, 4);  // "\r\n", label, size, first row
}

TEST(Print, ListAndSay) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("a = 1;\nb = {1, 2; 3, 4};\nc = 2i;\n$say \"hello there\"\nlist\n"));
  EXPECT_EQ(s.output(),
            "hello there\r\n"
            "\r\n        Name       Size       Elements    Bytes    Complex\r\n"
            "           a      1 by 1            1         8       No\r\n"
            "           b      2 by 2            4        32       No\r\n"
            "           c      1 by 1            1        16      Yes\r\n"
            "\r\n\t56 bytes data memory usage");
}
