#include "valueops/parse_anyval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "value_text_fixture.h"
#include "values/identifier_tables.h"
#include "valuetemplates/template_chars.h"

namespace {

using namespace value_text_test;

class ParseAnyval : public ValueTextTest {
 protected:
  std::string read(const char* text) { return show(parseAnyval(gc(), text)); }
  // Through the string-value entry.
  std::string read_string(const char* text, int tag = 0) {
    return show(parseAnyval(gc(), text_value(text), tag));
  }
  const aString* text_value(const char* s) { return text(s); }
  double real(const char* text) {
    const Anyval* v = parseAnyval(gc(), text);
    EXPECT_NE(v, nullptr) << text;
    if (v == nullptr || v->type != Num) return std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(as<sComplex>(v)->data.ip, 0) << text;
    return as<sComplex>(v)->data.rp;
  }
};

TEST_F(ParseAnyval, ListOfNumbers) {
  EXPECT_EQ(read("(1 2.5 -3e2 4i 1+2j)"), "(1 2.5 -300 0+4i 1+2i)");
}

TEST_F(ParseAnyval, Identifiers) {
  Anyval* v = parseAnyval(gc(), "(a %b c-d ..)");
  EXPECT_EQ(show(v), "(a -b c-d ..)");
  EXPECT_EQ(items(v).at(3), any(dotdot_sUnIdent));
  EXPECT_EQ(read("(_x x_1-y %EVAL A9)"), "(_x x_1-y -EVAL A9)");
  EXPECT_EQ(read("(a.5)"), "(a 0.5)") << "a name takes letters, digits, '_' and '-' only";
  EXPECT_EQ(read("(a.b)"), "null") << "'.' then a letter begins no item";
  EXPECT_EQ(read("-"), "-");
  EXPECT_EQ(read("(- -x -.5)"), "(- -x - 0.5)") << "'-' starts a number only before a digit";
}

TEST_F(ParseAnyval, StringsAndEscapes) {
  EXPECT_EQ(read("\"a\\tb\\x41\\101\""), "\"a\tbAA\"");
  EXPECT_EQ(read("\"\\a\\b\\f\\n\\r\\v\\\"\\\\\\q\""), "\"\a\b\f\n\r\v\"\\q\"");
  EXPECT_EQ(read("\"\\x4a\\x4A1\\1011\""), "\"JJ1A1\"") << "at most two hex, three octal digits";
  EXPECT_EQ(read("\"\\7\\07x\""), "\"\a\ax\"");
  // A string without its closing quote is malformed, also inside a list and after an escape.
  EXPECT_EQ(read("\"open to the end"), "null");
  EXPECT_EQ(read_string("\"open to the end"), "<parse error>");
  EXPECT_EQ(read_string("(1 \"open)"), "<parse error>");
  EXPECT_EQ(read_string("\"ends in a backslash\\"), "<parse error>");
  EXPECT_EQ(read_string("\"quoted quote\\\""), "<parse error>");
  EXPECT_EQ(read("\"a\\x\""), "\"a\"") << "\\x without digits is code 0, which ends the text";
  EXPECT_EQ(read("(\"a b\" \"\")"), "(\"a b\" \"\")");
}

TEST_F(ParseAnyval, LongStringsAndNamesAreReadWhole) {
  const std::string long_text(5000, 'x');
  EXPECT_EQ(read(("\"" + long_text + "\\n\"").c_str()), "\"" + long_text + "\n\"");
  const std::string long_name(500, 'n');
  EXPECT_EQ(read(("(" + long_name + " 1)").c_str()), "(" + long_name + " 1)");
}

TEST_F(ParseAnyval, Pairs) {
  Anyval* pair = parseAnyval(gc(), "(%pair 1 2)");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->type, APair);
  EXPECT_EQ(show(pair), "{1 . 2}");
  EXPECT_EQ(read("( %pair\t(a) \"s\" )"), "{(a) . \"s\"}");
  EXPECT_EQ(read("(-pair 1 2)"), "(-pair 1 2)");
  EXPECT_EQ(read("(%pair)"), "(-pair)") << "no blank after the word: a list";
  EXPECT_EQ(read("(%pairs 1)"), "(-pairs 1)");
  EXPECT_EQ(read("(%pair 1)"), "null");
  EXPECT_EQ(read("(%pair 1 2 3)"), "null");
  EXPECT_EQ(read_string("(%pair 1"), "<parse error>");
}

TEST_F(ParseAnyval, NumberForms) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"3i", "0+3i"},       {"3J", "0+3i"},        {"-2.5I", "0-2.5i"},
      {"1 - 2i", "1-2i"},   {"1+-2i", "1-2i"},     {"1 - -2j", "1+2i"},
      {"1e1+1e1i", "10+10i"}, {"(1 -2)", "(1 -2)"}, {"(1 +2 x)", "(1 2 x)"},
      {"(1+2)", "(1 2)"},   {"1e 2", "100"},       {"1e", "1"},
      {"2E-1", "0.2"},      {"+ 5", "5"},          {".5", "0.5"},
      {"1.", "1"},          {"(1.5.5)", "(1.5 0.5)"}, {"(1..2)", "(1 0.2)"},
      {"+e3", "0"},         {"(2i)", "(0+2i)"},
      // A letter after a blank, or one that goes on into a name, begins a name.
      {"(max 2 i)", "(max 2 i)"}, {"(3 J)", "(3 J)"}, {"(-plus 2 e)", "(-plus 2 e)"},
      {"(1 e 2)", "(1 e 2)"},     {"(1 index)", "(1 index)"}, {"(2in)", "(2 in)"},
      {"(1 - 2 i)", "(1 - 2 i)"}, {"(1+2jx)", "(1 2 jx)"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.shown) << c.text;
}

TEST_F(ParseAnyval, NumbersAreCorrectlyRoundedAndNeverWrap) {
  EXPECT_EQ(real("0.3"), 0.3);
  EXPECT_EQ(real("2.675"), 2.675);
  EXPECT_EQ(real("4294967296"), 4294967296.0);
  EXPECT_EQ(real("2147483648"), 2147483648.0);
  EXPECT_EQ(real("-9007199254740993"), -9007199254740992.0);
  EXPECT_EQ(real("123456789012345678901234567890"), 1.2345678901234568e29);
  EXPECT_EQ(real("0e400"), 0.0) << "no 0 x infinity";
  EXPECT_EQ(real("1e-400"), 0.0);
  EXPECT_TRUE(std::signbit(real("-0")));
}

// A number beyond the double range is the error "overflow", as the arithmetic answers.
TEST_F(ParseAnyval, NumbersBeyondTheRangeReadAsOverflow) {
  for (const char* text : {"1e400", "-1e400", "1e999999", "1e99999999999999999999", "4e400i",
                           "1+1e400i", "1e400-2i"})
    EXPECT_EQ(read(text), "<overflow>") << text;
  EXPECT_EQ(read("(1 1e999999 2)"), "(1 <overflow> 2)");
  EXPECT_EQ(read("1e308"), "1e+308");
}

TEST_F(ParseAnyval, TextsThatBeginNoItem) {
  for (const char* text : {"", "   ", ")", "+", ".", "#", "+x", "\xE9t\xE9", ". 5"})
    EXPECT_EQ(parseAnyval(gc(), text), nullptr) << text;
  EXPECT_EQ(parseAnyval(gc(), static_cast<const char*>(nullptr)), nullptr);
  // The string-value entry: nothing at the top is null, nothing inside a list is malformed.
  EXPECT_EQ(parseAnyval(gc(), text_value(""), 0), nullptr);
  EXPECT_EQ(read_string("(1 #)"), "<parse error>");
  EXPECT_EQ(read("(1 #)"), "null");
}

TEST_F(ParseAnyval, WhiteSpaceIsWhatIsspaceAccepts) {
  EXPECT_EQ(read("\v(\f1\t2\r\n)"), "(1 2)");
}

TEST_F(ParseAnyval, StringEntryTagsIdentifiersAndReportsParseErrors) {
  Anyval* v = parseAnyval(gc(), text_value("(a (b) .. %c)"), 7);
  ASSERT_EQ(show(v), "(a (b) .. -c)");
  const auto heads = items(v);
  EXPECT_EQ(as<sIdentifier>(heads[0])->_error, 7);
  EXPECT_EQ(as<sIdentifier>(items(heads[1]).at(0))->_error, 7);
  EXPECT_EQ(as<sIdentifier>(heads[2])->_error, 0) << "\"..\" is the shared identifier";
  EXPECT_EQ(as<sIdentifier>(heads[3])->_error, 7);
  EXPECT_EQ(as<sIdentifier>(parseAnyval(gc(), "a"))->_error, 0);
  // The tag lives in the call: the next call without one tags nothing.
  EXPECT_EQ(as<sIdentifier>(parseAnyval(gc(), text_value("a"), 0))->_error, 0);

  const Anyval* error = parseAnyval(gc(), text_value("(a b"), 3);
  EXPECT_EQ(key_of(error), "parse error");
  EXPECT_EQ(argno_of(error), 0);
  EXPECT_EQ(as<sError>(error)->_error, 0);
  EXPECT_EQ(key_of(parseAnyval(gc(), static_cast<const aString*>(nullptr), 0)), "parse error");
}

TEST_F(ParseAnyval, CursorEntryReadsOneItemAtATime) {
  char text[] = " a (b c) 3 \"s\" (x";
  char* cursor = text;
  EXPECT_EQ(show(parseAnyval(gc(), cursor)), "a");
  EXPECT_EQ(cursor, text + 2);
  EXPECT_EQ(show(parseAnyval(gc(), cursor)), "(b c)");
  EXPECT_EQ(show(parseAnyval(gc(), cursor)), "3");
  EXPECT_EQ(show(parseAnyval(gc(), cursor)), "\"s\"");
  char* before = cursor;
  EXPECT_EQ(parseAnyval(gc(), cursor), nullptr) << "an unclosed list";
  EXPECT_EQ(cursor, before);
  char* nothing = nullptr;
  EXPECT_EQ(parseAnyval(gc(), nothing), nullptr);
}

TEST_F(ParseAnyval, NestingIsBounded) {
  auto nested = [](int depth) {
    return std::string(depth, '(') + "x" + std::string(depth, ')');
  };
  EXPECT_EQ(key_of(parseAnyval(gc(), text_value(nested(VALUE_TEXT_MAX_NESTING).c_str()), 0)),
            "(not an error)");
  EXPECT_EQ(read_string(nested(VALUE_TEXT_MAX_NESTING + 1).c_str()), "<parse error>");
  EXPECT_EQ(read_string(std::string(300000, '(').c_str()), "<parse error>");
  std::string pairs;
  for (int k = 0; k < 100000; ++k) pairs += "(%pair 1 ";
  EXPECT_EQ(read(pairs.c_str()), "null");
}

TEST_F(ParseAnyval, TableEntry) {
  const Anyval* wrong = parseAnyval(&ctx_, num(5));
  EXPECT_EQ(key_of(wrong), "must be string");
  EXPECT_EQ(argno_of(wrong), 0);
  EXPECT_EQ(show(parseAnyval(&ctx_, str("(%EVAL 1)"))), "(-EVAL 1)");
  EXPECT_EQ(show(parseAnyval(&ctx_, str("  "))), "<parse error>");
  EXPECT_EQ(show(parseAnyval(&ctx_, str("(1"))), "<parse error>");
  EXPECT_EQ(show(parseAnyval(&ctx_, text("x"))), "x");
}

}  // namespace
