#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_texts.h"
#include "sheetdialogs/error_tip.h"

namespace {

using errortip::ErrorTipState;
using errortip::tip_lines;

TEST(ErrorTipLines, AtMostFiveLinesSplitAtLineFeeds) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one", {"one"}},
      {"a\nb", {"a", "b"}},
      {"a\n", {"a", ""}},
      {"1\n2\n3\n4\n5\n6\n7\n8", {"1", "2", "3", "4", "5"}},
      {"1\n2\n3\n4\n5", {"1", "2", "3", "4", "5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tip_lines(c.text), c.lines) << c.text;
}

TEST(ErrorTip, AVisibleTipIsNotTakenOverAndRepeatsChangeNothing) {
  ErrorTipState tip;
  const int a = 0, b = 0;
  EXPECT_TRUE(tip.set_error(&a, "first", 10, 20, false));
  EXPECT_TRUE(tip.shown());
  EXPECT_FALSE(tip.set_error(&a, "first", 10, 20, false)) << "same owner, text and place";
  EXPECT_FALSE(tip.set_error(&b, "second", 0, 0, false)) << "another region cannot take it over";
  EXPECT_EQ(tip.owner(), &a);
  EXPECT_TRUE(tip.set_error(&a, "first", 11, 20, false)) << "moved";
  EXPECT_TRUE(tip.hide(&a, true));
  EXPECT_FALSE(tip.shown());
  EXPECT_TRUE(tip.set_error(&b, "second", 0, 0, false)) << "after hiding it can";
  EXPECT_EQ(tip.lines(), std::vector<std::string>{"second"});
}

TEST(ErrorTip, MessageKeysShowTheirTextAndUnknownKeysThemselves) {
  ErrorTipState tip;
  const int a = 0;
  tip.set_error(&a, "IllOverlap", 0, 0);
  EXPECT_EQ(tip.text(), Msg("IllOverlap"));
  tip.hide(&a, true);
  tip.set_error(&a, "no such key here", 0, 0);
  EXPECT_EQ(tip.text(), "no such key here");
}

TEST(ErrorTip, AHideWithoutATipRemembersAnErrorRegion) {
  ErrorTipState tip;
  const int a = 0, b = 0;
  EXPECT_FALSE(tip.hide(&a, true));
  EXPECT_EQ(tip.remembered_error_region(), &a);
  tip.hide(&b, false);
  EXPECT_EQ(tip.remembered_error_region(), nullptr);
  tip.disable();
  EXPECT_FALSE(tip.set_error(&a, "x", 0, 0, false)) << "without a window tips stay off";
}

}  // namespace
