#include "platform/crt_string.h"

#include <gtest/gtest.h>

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

TEST(CrtStricmp, FoldsOnlyAsciiLetters) {
  struct Row {
    const char* a;
    const char* b;
    int expected_sign;
  };
  const Row rows[] = {
      {"abc", "ABC", 0},
      {"Tessary", "tESSARY", 0},
      {"", "", 0},
      {"a", "B", -1},
      {"B", "a", 1},
      {"ab", "abc", -1},
      {"_", "A", -1},           // 'A' compares as 'a' (0x61), above '_' (0x5F)
      {"[", "a", -1},
      {"\xE9", "\xC9", 1},      // 1252 letters beyond ASCII do not fold
      {"x\x80", "X\x7F", 1},    // bytes compare unsigned
  };
  for (const Row& r : rows)
    EXPECT_EQ(sign(ts::crt_stricmp(r.a, r.b)), r.expected_sign) << r.a << " vs " << r.b;
}

TEST(CrtStrnicmp, StopsAfterCountOrAtTheEnd) {
  EXPECT_EQ(ts::crt_strnicmp("abcX", "ABCy", 3), 0);
  EXPECT_NE(ts::crt_strnicmp("abcX", "ABCy", 4), 0);
  EXPECT_EQ(ts::crt_strnicmp("ab", "AB", 10), 0);
  EXPECT_LT(ts::crt_strnicmp("ab", "ABC", 10), 0);
  EXPECT_EQ(ts::crt_strnicmp("x", "y", 0), 0);
}

}  // namespace
