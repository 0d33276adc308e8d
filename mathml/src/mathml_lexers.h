// The two lexers of the MathML reader over one shared input: the content lexer cuts text
// between tags, the tag lexer the inside of a tag; OPEN_TAG pushes the tag lexer on the
// selector and CLOSE_TAG pops it.
#pragma once

#include <antlr/CharScanner.hpp>
#include <antlr/TokenStreamSelector.hpp>

namespace mathml {

// Rules both lexers share: white space, strings, entity references, digits.
class MathmlScanner : public antlr::CharScanner {
 public:
  MathmlScanner(antlr::InputBuffer& input, antlr::TokenStreamSelector& selector);
  MathmlScanner(const antlr::LexerSharedInputState& state, antlr::TokenStreamSelector& selector);
  bool getCaseSensitiveLiterals() const override { return true; }
  // Skips white space, answers the end of the input, and leaves the rest to scan_token.
  antlr::RefToken nextToken() final;

 protected:
  // The token starting with `c`, neither blank nor the end of the input.
  virtual antlr::RefToken scan_token(int c) = 0;
  static bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool is_digit(int c) { return c >= '0' && c <= '9'; }
  static bool is_char(int c) { return c >= 3 && c <= 255; }

  void mWS();
  void mSTRING();
  void mENTITY_REF();
  void mDIGIT();
  // Matches the character without keeping it in the token text.
  void drop(int c);
  // A token of the type with the text matched.
  antlr::RefToken token(int type);
  // Starts a token at the current position.
  void begin_token();
  // Whether the rule matches here (tried without consuming).
  template <class Rule>
  bool predicate(Rule rule);

  antlr::TokenStreamSelector& selector_;
};

class MainLexer final : public MathmlScanner {
 public:
  using MathmlScanner::MathmlScanner;

 protected:
  antlr::RefToken scan_token(int c) override;

 private:
  antlr::RefToken mIDENTIFIER_OR_NUMBER_OR_STRING();
  void mNUMBER();
  void mSNUM();
  void mNUM();
  void mIDENTIFIER();
  void mLETTER();
};

class TagLexer final : public MathmlScanner {
 public:
  using MathmlScanner::MathmlScanner;

 protected:
  antlr::RefToken scan_token(int c) override;

 private:
  void mIDENTIFIER();
  void mLETTER();
  static bool is_letter(int c);
};

}  // namespace mathml
