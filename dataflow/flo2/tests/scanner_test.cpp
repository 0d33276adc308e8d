// The token table of the scanner.
#include <gtest/gtest.h>

#include <sstream>

#include "compile_state.h"
#include "flo2/parser.h"
#include "parse_context.h"
#include "script_grammar.hpp"
#include "script_scanner.h"

namespace {

struct Scan {
  std::vector<int> tokens;
  std::vector<std::string> texts;
  int lineno = 0;
};

Scan scan(const std::string& text) {
  std::istringstream in(text);
  CParser parser(&in, "scan");
  flo2_detail::compile_state().parser = &parser;
  flo2_detail::ParseContext ctx;
  ctx.parser = &parser;
  Scan out;
  for (int i = 0; i < 100; ++i) {
    std::string t;
    const int token = parser.scanner().lex(ctx, t);
    if (token == LEXER_POP) break;
    out.tokens.push_back(token);
    out.texts.push_back(t);
  }
  out.lineno = parser.scanner().lineno();
  flo2_detail::compile_state().parser = nullptr;
  return out;
}

}  // namespace

TEST(Scanner, TokensOfTheTable) {
  struct Case {
    const char* text;
    std::vector<int> tokens;
  } cases[] = {
      {"x = 1 // comment\n", {IDENTIFIER, '=', NUMBER, CR}},
      {"1. 1e .5 2i 2.5E-3j x.y", {NUMBER, '.', NUMBER, IDENTIFIER, NUMBER, IMAGINARY, IMAGINARY,
                                   IDENTIFIER, '.', IDENTIFIER}},
      {"load  \"f.lws\"", {IDENTIFIER, STRING}},
      {"Function IF function if elseif end exit2", {IDENTIFIER, IDENTIFIER, FUNCTION, IF, ELSEIF,
                                                     END, IDENTIFIER}},
      {"/**/ a /***/ b */ c", {IDENTIFIER, IDENTIFIER}},
      {"inf Inf INF nan NaN Nan NAN ? list", {INF, INF, INF, NAN_KW, NAN_KW, NAN_KW, NAN_KW,
                                              LIST, LIST}},
      {".' .* ./ .^ := == != <= >= xor ~ ! $debug $say $x", {DOTTRANS, DOTMUL, DOTDIV, DOTPOW,
                                                            ASSIGN_OPT, EQ, NE, LE, GE, XOR, '~',
                                                            '!', DEBUG, SAY, '$', IDENTIFIER}},
      {"\"\" \"ab\"\r\n", {'"', STRING, IDENTIFIER, '"', CR}},  // "" is no string
      {"_x a_b", {'_', IDENTIFIER, IDENTIFIER}},
      {"void in static show delete rows cols nelem new real complex", {VOID, IN, STATIC, SHOW,
                                                                       DELETE, ROWS, COLS, NELEM,
                                                                       NEW, REAL, COMPLEX}},
      {"a exit b", {IDENTIFIER}},  // "exit" ends the file
  };
  for (const Case& c : cases) EXPECT_EQ(scan(c.text).tokens, c.tokens) << c.text;
}

TEST(Scanner, TextsLinesAndContinuations) {
  const Scan s = scan("abc = 2.5e3 + \"q r\"\n");
  EXPECT_EQ(s.texts[0], "abc");
  EXPECT_EQ(s.texts[2], "2.5e3");
  EXPECT_EQ(s.texts[4], "\"q r\"");
  EXPECT_EQ(flo2_detail::compile_state().line_text, "");  // cleared at the end of the stream

  const Scan cont = scan("a + _\r\nb\n");
  EXPECT_EQ(cont.tokens, (std::vector<int>{IDENTIFIER, '+', IDENTIFIER, CR}));
  EXPECT_EQ(cont.lineno, 3);

  const Scan comment = scan("a /* one\ntwo\n*/ b\n");
  EXPECT_EQ(comment.tokens, (std::vector<int>{IDENTIFIER, IDENTIFIER, CR}));
  EXPECT_EQ(comment.lineno, 4);
}
