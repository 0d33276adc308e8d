// The script reader: requests, continuations, comments, directives and the lines it refuses.
#include <gtest/gtest.h>

#include "script.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"

namespace tsrycalc {
namespace {

std::string describe(const Script& script) {
  std::string out;
  for (const Step& s : script) {
    if (!out.empty()) out += " | ";
    static const char* const NAMES[] = {"request", "unit", "update", "remove", "set", "print"};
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

struct Bad {
  const char* text;
  const char* message;
};

TEST(Script, LinesItRefuses) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Bad cases[] = {
      {"(-EVAL (f 1)", "line 1: cannot read the request"},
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
      {"@print now", "line 1: @print takes nothing"},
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
