#include "sheetcore/area_password.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AreaPassword, TheScrambleIsItsOwnInverseAndHidesTheText) {
  for (std::string plain : {std::string("a"), std::string("secret"), std::string("with blank"),
                            std::string("\0\xff\x01", 3), std::string(300, 'x')}) {
    const std::string stored = scramble_area_password(plain);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);
    EXPECT_EQ(scramble_area_password(stored), plain);
  }
}

TEST(AreaPassword, TheEmptyPasswordStaysEmptyAndTextsDiffer) {
  EXPECT_EQ(scramble_area_password(""), "");
  EXPECT_NE(scramble_area_password("abc"), scramble_area_password("abd"));
  EXPECT_EQ(scramble_area_password("abc"), scramble_area_password("abc"));
}

}  // namespace
