#include <gtest/gtest.h>

#include <cstring>

#include "platform/message_texts.h"

TEST(MessageTexts, KnownKeysHaveTextsAndOthersAnswerThemselves) {
  EXPECT_TRUE(InTable("MapleFail"));
  EXPECT_TRUE(InTable("interrupted"));
  EXPECT_FALSE(InTable("maplefail"));
  EXPECT_FALSE(InTable("Error, syntax error"));
  EXPECT_FALSE(InTable(nullptr));
  EXPECT_STRNE(Msg("MapleFail"), "MapleFail");
  EXPECT_STREQ(Msg("no such key"), "no such key");
}
