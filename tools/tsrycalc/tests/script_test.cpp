// The script reader: requests, continuations, comments, directives and the lines it refuses.
#include <gtest/gtest.h>

#include "script.h"
#include "script_names.h"
#include "valuehelpers/value_kinds.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"

namespace tsrycalc {
namespace {

std::string describe(const Script& script) {
  std::string out;
  for (const Step& s : script) {
    if (!out.empty()) out += " | ";
    static const char* const NAMES[] = {"request", "unit", "update", "remove", "set", "print", "reduce_units"};
    out += NAMES[static_cast<int>(s.kind)];
    out += "@" + std::to_string(s.line);
    if (s.request != 0) out += " K" + std::to_string(s.request);
    if (!s.name.empty()) out += " " + s.name;
    if (s.value != nullptr) out += " " + ts::testing::core_text(s.value);
  }
  return out;
}

TEST(Script, RequestsDirectivesAndContinuations) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Script s = read_script(gc,
                               "; a comment\n"
                               "\n"
                               "(-DEFINE a 3)\n"
                               "   ; indented comment\n"
                               "(-EVAL (-plus a \\\n"
                               "   4))\n"
                               "@unit cm\n"
                               "@set TOL 1e-6\n"
                               "@update 1 (-DEFINE a 5)\n"
                               "@print\n"
                               "@remove 2\r\n"
                               "(-EVAL \"s t\")");
  EXPECT_EQ(describe(s),
            "request@3 K1 (-DEFINE a 3) | request@5 K2 (-EVAL (-plus a 4)) | unit@7 K2 cm | "
            "set@8 TOL 1e-06 | update@9 K1 (-DEFINE a 5) | print@10 | remove@11 K2 | "
            "request@12 K3 (-EVAL \"s t\")");
}

// ";" outside a string starts a comment wherever it stands, after requests and directives too.
TEST(Script, CommentsAfterRequestsAndDirectives) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Script s = read_script(gc,
                               "(-DEFINE a 3) ; a is three\n"
                               "(-EVAL \"x;y\") ;; the ; in the string stays\n"
                               "(-EVAL \"q\\\";\");\n"
                               "(-EVAL (-plus a \\\n"
                               "  1)) ; continued\n"
                               "@unit cm ; shown in cm\n"
                               "@print ; now\n"
                               "@remove 1 ; gone\n"
                               "@reduce_units on ; derived units\n"
                               "@set TOL 0.01 ; looser\n");
  EXPECT_EQ(describe(s),
            "request@1 K1 (-DEFINE a 3) | request@2 K2 (-EVAL \"x;y\") | request@3 K3 (-EVAL \"q\";\") | "
            "request@4 K4 (-EVAL (-plus a 1)) | unit@6 K4 cm | print@7 | remove@8 K1 | "
            "reduce_units@9 K1 | set@10 TOL 0.01");
}

struct Bad {
  const char* text;
  const char* message;
};

TEST(Script, LinesItRefuses) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Bad cases[] = {
      {"(-EVAL (f 1)", "line 1, column 1: cannot read the request: this ( is not closed, near \"(-EVAL (f 1)\""},
      {"1\n  )(-EVAL 1)", "line 2, column 3: cannot read the request: this ) closes nothing, near \")(-EVAL 1)\""},
      {"(-EVAL \\\n  (-plus \"ab 1))", "line 2, column 10: cannot read the request: this string is not closed, near \"\"ab 1))\""},
      {"(-EVAL [1])", "line 1, column 8: cannot read the request: this character begins nothing: [, near \"[1])\""},
      {"1\n@unit (-div m", "line 2, column 7: cannot read the unit: this ( is not closed, near \"(-div m\""},
      {"(-EVAL 1) 2", "line 1: text after the request: 2"},
      {"1\n@unit", "line 2: @unit needs a unit"},
      {"@unit m", "line 1: @unit needs a request above it"},
      {"1\n@update 2 3", "line 2: there is no request 2"},
      {"1\n@update x 3", "line 2: a request number is expected, not \"x\""},
      {"1\n@update 1", "line 2: @update needs a request"},
      {"1\n@remove 1\n@remove 1", "line 3: request 1 was removed"},
      {"1\n@remove 1\n@unit m", "line 3: request 1 was removed"},
      {"1\n@remove 1 2", "line 2: @remove takes one request number"},
      {"@set 1", "line 1: @set needs a variable name"},
      {"@set TOL", "line 1: @set needs a value"},
      // The built-in variables take what the worksheet's own settings take.
      {"@set ORIGIN \"x\"", "line 1: @set ORIGIN takes a real number"},
      {"\n@set TOL -5", "line 2: @set TOL takes a number from 0 to 1"},
      {"@set CTOL 1+2i", "line 1: @set CTOL takes a real number"},
      {"@set ORIGIN 0.5", "line 1: @set ORIGIN takes a whole number from -16000000 to 16000000"},
      {"@set PRNPRECISION -1", "line 1: @set PRNPRECISION takes a whole number from 0 to 2147483647"},
      // Characters that no name can hold.
      {"(-EVAL a\xE4\xB8\xAD)", "line 1, column 9: U+4E2D cannot be part of a name, near \"\xE4\xB8\xAD)\""},
      {"(-EVAL a\xFF)", "line 1, column 9: the text is not UTF-8, near \"\xFF)\""},
      {"@print now", "line 1: @print takes nothing"},
      {"@reduce_units", "line 1: @reduce_units takes on or off"},
      {"@reduce_units yes", "line 1: @reduce_units takes on or off"},
      {"(-EVAL \"open ; 1)", "line 1, column 8: cannot read the request: this string is not closed, near \"\"open ; 1)\""},
      {"@frobnicate", "line 1: unknown directive @frobnicate"},
  };
  for (const Bad& b : cases) {
    try {
      read_script(gc, b.text);
      ADD_FAILURE() << "read: " << b.text;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), b.message) << b.text;
    }
  }
}

// The value reader joins a number and a following name that begins with e, E, i or j into one
// number; the script reader refuses such a line and says how to write it.
TEST(Script, NumbersJoinedWithANameAreRefused) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Bad refused[] = {
      {"(-EVAL (-mult 1 eV))",
       "line 1, column 15: \"1 eV\": a number followed by a name that begins with e, E, i or j "
       "reads as one number; write the name first, as in (-mult eV 1), near \"1 eV))\""},
      {"(-EVAL (-mult 2 in))", "(-mult in 2)"},
      {"(-EVAL (-mult 5 J))", "(-mult J 5)"},
      {"(-EVAL (-plus 1 e))", "(-mult e 1)"},
      {"(-EVAL (-plus 2.5 i))", "(-mult i 2.5)"},
      {"(-EVAL (-mult 1e3 Ewatt))", "(-mult Ewatt 1e3)"},
      {"(-EVAL (-mult 1eV 2))", "(-mult eV 1)"},
      {"(-EVAL (-mult 2in 2))", "(-mult in 2)"},
      {"1\n@unit (-mult 3 inch)", "line 2, column 14: \"3 inch\""},
  };
  for (const Bad& b : refused) {
    try {
      read_script(gc, b.text);
      ADD_FAILURE() << "read: " << b.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
  // Numbers as written: exponents, complex numbers, names first.
  const Script s = read_script(gc,
                               "(-EVAL (-mult eV 1))\n(-EVAL (-plus 1e-3 2E+2))\n(-EVAL (-plus 3-4i 2i))\n"
                               "(-EVAL (-plus 1 x2))\n(-EVAL \"1 eV\")\n(-EVAL (-mult 2 m))");
  EXPECT_EQ(describe(s),
            "request@1 K1 (-EVAL (-mult eV 1)) | request@2 K2 (-EVAL (-plus 0.001 200)) | "
            "request@3 K3 (-EVAL (-plus 3-4i 0+2i)) | request@4 K4 (-EVAL (-plus 1 x2)) | "
            "request@5 K5 (-EVAL \"1 eV\") | request@6 K6 (-EVAL (-mult 2 m))");
}

// pi, infinity and the other names of Symbol-font characters: the Unicode character or the
// backslash form both give the engine's name; strings keep their text.
TEST(Script, NamesWithSymbolFontCharacters) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Script s = read_script(gc,
                               "(-EVAL (-mult 2 \xCF\x80))\n(-EVAL \\p)\n(-EVAL \xE2\x88\x9E)\n"
                               "(-EVAL (ln\xCE\x93 5))\n(-EVAL (ln\\G 5))\n(-EVAL \"\xCF\x80\\\\p\")");
  ASSERT_EQ(s.size(), 6u);
  const auto name = [](const Step& step) {
    const sCons* items = as<sList>(step.value)->_list->_tl;
    const sAnyval* v = items->_hd;
    if (is_kind(v, List)) v = as<sList>(v)->_list->_hd;
    if (is_kind(v, List)) v = as<sList>(v)->_list->_hd;
    return std::string(identifier_name(v) != nullptr ? identifier_name(v) : "?");
  };
  EXPECT_EQ(ts::testing::core_text(s[0].value), "(-EVAL (-mult 2 \\p))");
  EXPECT_EQ(name(s[1]), "\\p");
  EXPECT_EQ(name(s[2]), "\\\xA5");
  EXPECT_EQ(name(s[3]), "ln\\G");
  EXPECT_EQ(name(s[4]), "ln\\G");
  EXPECT_EQ(ts::testing::core_text(s[5].value), "(-EVAL \"\xCF\x80\\p\")");
  EXPECT_EQ(display_name("ln\\G"), "ln\xCE\x93");
  EXPECT_EQ(display_name("\\\xA5"), "\xE2\x88\x9E");
  EXPECT_EQ(display_name("a\x01\x90"), "a\\x01\\x90");
}

TEST(Script, NulBytesAreRefusedWhereverTheyStand) {
  ItsAllocator* gc = ts::testing::test_collector();
  const std::string text("(-EVAL 1)\n(-EVAL \0 2)", 21);
  EXPECT_THROW(read_script(gc, text), ScriptError);
}

TEST(Script, RequestNumbersCountRequestLinesOnly) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Script s = read_script(gc, "; x\n@set TOL 0.1\n(-EVAL 1)\n@print\n(-EVAL 2)\n@update 2 (-EVAL 3)");
  EXPECT_EQ(s.back().request, 2);
  EXPECT_EQ(s.back().line, 6);
}

}  // namespace
}  // namespace tsrycalc
