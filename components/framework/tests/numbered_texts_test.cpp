// Texts found by their number in a table.
#include <gtest/gtest.h>

#include "lwfc/numbered_texts.h"

namespace {

constexpr NumberedText kTexts[] = {{7, "seven"}, {3, "three"}, {7, "another seven"}, {0, ""}};

TEST(NumberedTexts, TheFirstRowOfANumberAnswersAndAMissingNumberNone) {
  EXPECT_STREQ(find_numbered_text(kTexts, 3), "three");
  EXPECT_STREQ(find_numbered_text(kTexts, 7), "seven");
  EXPECT_EQ(find_numbered_text(kTexts, 4), nullptr);
  EXPECT_EQ(numbered_text(kTexts, 7), "seven");
  EXPECT_EQ(numbered_text(kTexts, 4), "");
  // An empty text is a text: found, unlike a missing number.
  ASSERT_NE(find_numbered_text(kTexts, 0), nullptr);
  EXPECT_EQ(numbered_text(kTexts, 0), "");
  EXPECT_EQ(find_numbered_text({}, 7), nullptr);
}

}  // namespace
