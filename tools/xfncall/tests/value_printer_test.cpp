// Control bytes never reach the terminal raw.
#include <gtest/gtest.h>

#include "arg_reader.h"
#include "collector_fixture.h"
#include "value_printer.h"

namespace {

using PrinterEscapeTest = CollectorTest;

TEST_F(PrinterEscapeTest, ControlBytesInStringsAreEscaped) {
  struct Case {
    std::string text;  // an argument text
    const char* printed;
  };
  const Case cases[] = {
      {"\"\x1b[2J\x07\"", R"("\x1b[2J\x07")"},
      {"\"\x7f\x80\x9b\x9f\"", R"("\x7f\x80\x9b\x9f")"},
      {"\"\n\t\r\\\\\"", R"("\n\t\r\\")"},
      {"\"caf\xe9 \xa0\xff\"", "\"caf\xe9 \xa0\xff\""},  // Windows-1252 letters stay
      {"(\"\x01\" (-mkMatrix 1 1 \"\x02\"))", R"(("\x01" (-mkMatrix 1 1 "\x02")))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(xfncall::print_value(xfncall::read_arg(gc(), c.text)), c.printed);
    EXPECT_EQ(xfncall::print_value(xfncall::read_arg(gc(), c.printed)), c.printed);  // reads back
  }
}

TEST_F(PrinterEscapeTest, HexEscapesAreRead) {
  EXPECT_EQ(xfncall::print_value(xfncall::read_arg(gc(), R"("\x41\x7a\xE9")")), "\"Az\xe9\"");
  EXPECT_EQ(xfncall::print_value(xfncall::read_arg(gc(), R"("\x4g")")), R"("\x04g")");
  EXPECT_THROW(xfncall::read_arg(gc(), R"("\x)"), xfncall::ArgTextError);
}

// A request may hold a place without a value (a translation that skipped a part).
TEST_F(PrinterEscapeTest, AMissingValueIsPrintedAsSuch) {
  EXPECT_EQ(xfncall::print_value(nullptr), "no value");
  sCons tail = {nullptr, nullptr};
  sCons head = {xfncall::read_arg(gc(), "1"), &tail};
  sList list = {List, 0, &head};
  EXPECT_EQ(xfncall::print_value(reinterpret_cast<Anyval*>(&list)), "(1 no value)");
}

TEST(ValuePrinterEscapes, ErrorTextsAndQuotedInput) {
  char key_text[] = "bad \x1b]0;title\x07 news\n";
  sString key = {Str, {key_text, sizeof key_text}};
  sError e = {Err, 0, 0, &key, nullptr, nullptr};
  EXPECT_EQ(xfncall::error_text(&e), "error: bad \\x1b]0;title\\x07 news\\x0a");
  EXPECT_EQ(xfncall::escape_controls("a\nb\x9b"), "a\\x0ab\\x9b");
  EXPECT_EQ(xfncall::escape_controls("a\nb", true), "a\nb");
}

}  // namespace
