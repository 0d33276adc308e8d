// The list of message keys: one row per text, and the "N." forms of each key.
#include "values/message_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Row {
  const char* name;
  const char* text;
};

constexpr Row ROWS[] = {
#define X(name, text) {#name, text},
#include "values/message_keys.def"
#undef X
};

TEST(MessageKeys, EveryNameAndTextOnce) {
  std::set<std::string> names;
  std::set<std::string> texts;
  for (const Row& row : ROWS) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(texts.insert(row.text).second) << row.text;
    EXPECT_NE(std::string(row.text), "") << row.name;
  }
}

TEST(MessageKeys, ArgumentFormsCarryTheirNumber) {
  EXPECT_STREQ(keys::MUST_BE_REAL, "must be real");
  EXPECT_STREQ(keys::MUST_BE_REAL_ARG[0], "must be real");
  EXPECT_STREQ(keys::MUST_BE_REAL_ARG[2], "2.must be real");
  EXPECT_STREQ(keys::INDEX_OUT_OF_BOUNDS_ARG[9], "9.index out of bounds");
  // Keys that differ only in case stay apart.
  EXPECT_STREQ(keys::MUST_BE_LIST, "must be list");
  EXPECT_STREQ(keys::MUST_BE_LIST_CAPITAL, "Must be list");
}

}  // namespace
