// Reading what the graphing program writes back: request answers among its messages, counts,
// sheet names, the list of magic numbers, and the messages themselves.
#include "graphlink/gnuplot_answers.h"

#include <gtest/gtest.h>

namespace {

using namespace graphlink;

// A real error of the program as it writes it on its error stream.
constexpr const char* kErrorAnswer =
    "\ngnuplot> plot $nothing using 1:2\n              ^\n"
    "         line 3: no datablock named $nothing\n\n";

TEST(GraphAnswers, RequestAnswersSkipTheProgramsMessages) {
  EXPECT_EQ(answer_line("_TSRY3\n"), "_TSRY3");
  EXPECT_EQ(answer_line(std::string(kErrorAnswer) + "2\n"), "2");
  EXPECT_EQ(answer_line(kErrorAnswer), "");
  EXPECT_EQ(answer_line("Warning: empty y range [0:0], adjusting to [-1:1]\n7\n"), "7");
  EXPECT_EQ(answer_line(std::string(200, 'x')).size(), 79u);
}

TEST(GraphAnswers, CountsAndSheetNames) {
  struct Case {
    const char* answer;
    int32_t count;
    const char* name;  // null: not a sheet name
  };
  const Case cases[] = {
      {"0\n", 0, nullptr},          {"12\r\n", 12, nullptr},
      {"-3\n", 0, nullptr},         {"12abc\n", 0, nullptr},
      {"99999999999\n", 0, nullptr}, {"_TSRY3\n", 0, "_TSRY3"},
      {"_TSRY\n", 0, nullptr},      {"_TSRY3; rm\n", 0, nullptr},
      {"", 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_count(c.answer), c.count) << c.answer;
    const auto name = read_sheet_name(c.answer);
    if (c.name == nullptr)
      EXPECT_FALSE(name) << c.answer;
    else
      EXPECT_EQ(name.value_or(""), c.name);
  }
}

TEST(GraphAnswers, MagicNumbersAreMatchedWhole) {
  EXPECT_TRUE(magic_listed("[11][12]", 12));
  EXPECT_FALSE(magic_listed("[112]", 12));
  EXPECT_FALSE(magic_listed("[0]", 0));
  EXPECT_FALSE(magic_listed("", 11));
}

TEST(GraphAnswers, MessagesKeepTheProgramsLinesOnly) {
  EXPECT_EQ(messages_of(kErrorAnswer), "line 3: no datablock named $nothing\n");
  EXPECT_EQ(messages_of("_TSRY4\n"), "");
  const std::string many =
      "         line 1: warning: matrix contains missing or undefined values\n"
      "Warning: empty y range [0:0], adjusting to [-1:1]\n";
  EXPECT_EQ(messages_of(many),
            "line 1: warning: matrix contains missing or undefined values\n"
            "Warning: empty y range [0:0], adjusting to [-1:1]\n");
  // Bounded: whole lines up to the limit.
  std::string long_answer;
  for (int i = 0; i < 100; ++i) long_answer += "line 1: invalid command\n";
  const std::string kept = messages_of(long_answer, 100);
  EXPECT_LE(kept.size(), 100u);
  EXPECT_EQ(kept.size() % std::string("line 1: invalid command\n").size(), 0u);
}

}  // namespace
