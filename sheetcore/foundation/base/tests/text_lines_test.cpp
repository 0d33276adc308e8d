#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/text_lines.h"

namespace {

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : TextLines(text)) lines.emplace_back(line);
  return lines;
}

TEST(TextLines, EachLineWithoutItsBreakAndALastLineWithoutOne) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"\n", {""}},
      {"one\n\nthree", {"one", "", "three"}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"\n\n", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.text), c.lines) << '"' << c.text << '"';
}

TEST(TextLines, AWalkCanStopEarly) {
  int seen = 0;
  for (std::string_view line : TextLines("a\nstop\nc\n")) {
    ++seen;
    if (line == "stop") break;
  }
  EXPECT_EQ(seen, 2);
}

}  // namespace
