#include "mathml_lexers.h"

#include <antlr/MismatchedCharException.hpp>
#include <antlr/NoViableAltForCharException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>

#include "mathml/entity_tables.h"
#include "mathml_token_types.h"

namespace mathml {

using antlr::NoViableAltForCharException;
using antlr::RecognitionException;
using antlr::RefToken;
using antlr::Token;
using antlr::TokenStreamRecognitionException;
using T = MathmlTokenTypes;

MathmlScanner::MathmlScanner(antlr::InputBuffer& input, antlr::TokenStreamSelector& selector)
    : antlr::CharScanner(input, true), selector_(selector) {}

MathmlScanner::MathmlScanner(const antlr::LexerSharedInputState& state,
                             antlr::TokenStreamSelector& selector)
    : antlr::CharScanner(state, true), selector_(selector) {}

RefToken MathmlScanner::nextToken() {
  for (;;) {
    begin_token();
    try {
      const int c = LA(1);
      if (is_blank(c)) {
        mWS();
        continue;  // skipped
      }
      if (c == EOF_CHAR) {
        uponEOF();
        return token(Token::EOF_TYPE);
      }
      return scan_token(c);
    } catch (RecognitionException& e) {
      throw TokenStreamRecognitionException(e);
    }
  }
}

void MathmlScanner::begin_token() {
  resetText();
  inputState->tokenStartColumn = getColumn();
  inputState->tokenStartLine = getLine();
}

template <class Rule>
bool MathmlScanner::predicate(Rule rule) {
  const unsigned int start = mark();
  ++inputState->guessing;
  bool matched = true;
  try {
    rule();
  } catch (const RecognitionException&) {
    matched = false;
  }
  rewind(start);
  --inputState->guessing;
  return matched;
}

RefToken MathmlScanner::token(int type) {
  RefToken t = makeToken(type);
  t->setText(text);
  return t;
}

void MathmlScanner::drop(int c) {
  const size_t keep = text.size();
  match(c);
  if (inputState->guessing == 0) text.resize(keep);
}

// One or more blanks; each line end counts a line.
void MathmlScanner::mWS() {
  do {
    const int c = LA(1);
    if (c == '\r') {
      match('\r');
      if (LA(1) == '\n') match('\n');
      newline();
    } else if (c == '\n') {
      match('\n');
      newline();
    } else {
      match(c);
    }
  } while (is_blank(LA(1)));
}

void MathmlScanner::mDIGIT() { matchRange('0', '9'); }

// A quoted text: the quotes dropped, entity references replaced.
void MathmlScanner::mSTRING() {
  const int quote = LA(1);
  if (quote != '"' && quote != '\'') throw NoViableAltForCharException(quote, this);
  drop(quote);
  while (is_char(LA(1)) && LA(1) != quote) {
    if (LA(1) == '&') mENTITY_REF();
    else match(LA(1));
  }
  drop(quote);
}

void MathmlScanner::mENTITY_REF() {
  const size_t start = text.size();
  drop('&');
  if (LA(1) == '#') {
    drop('#');
    int n = 0;
    for (int i = 0; i < 2; ++i) {
      n = n * 10 + (LA(1) - '0');
      mDIGIT();
    }
    if (is_digit(LA(1))) {
      n = n * 10 + (LA(1) - '0');
      mDIGIT();
    }
    drop(';');
    if (inputState->guessing == 0) {
      text.resize(start);
      if (n % 256 != 0) text += static_cast<char>(n % 256);
    }
    return;
  }
  auto in_name = [](int c) { return is_char(c) && c != '#' && c != '&' && c != ';'; };
  if (!in_name(LA(1))) throw NoViableAltForCharException(LA(1), this);
  while (in_name(LA(1))) match(LA(1));
  drop(';');
  if (inputState->guessing == 0) {
    const std::string name = text.substr(start);
    if (const std::string* replacement = lookup_entity_text(name)) {
      text.resize(start);
      text += *replacement;
    }
  }
}

RefToken MainLexer::scan_token(int c) {
  if (c == '<') {
    match('<');
    if (inputState->guessing == 0) selector_.push("TagLexer");
    return token(T::OPEN_TAG);
  }
  if (is_char(c)) return mIDENTIFIER_OR_NUMBER_OR_STRING();
  throw NoViableAltForCharException(c, getFilename(), getLine(), getColumn());
}

RefToken MainLexer::mIDENTIFIER_OR_NUMBER_OR_STRING() {
  const int c = LA(1);
  if ((c == '"' || c == '\'') && is_char(LA(2)) && predicate([this] { mSTRING(); })) {
    mSTRING();
    return token(T::STRING);
  }
  if ((c == '-' || c == '.' || is_digit(c)) && predicate([this] { mNUMBER(); })) {
    mNUMBER();
    return token(T::NUMBER);
  }
  if (!is_blank(c) && !is_digit(c) && c != '<') {
    mIDENTIFIER();
    return token(T::IDENTIFIER);
  }
  throw NoViableAltForCharException(c, getFilename(), getLine(), getColumn());
}

void MainLexer::mNUMBER() {
  mSNUM();
  if (LA(1) == 'e' || LA(1) == 'E') {
    match(LA(1));
    if (LA(1) == '+' || LA(1) == '-') match(LA(1));
    do mDIGIT();
    while (is_digit(LA(1)));
  }
}

void MainLexer::mSNUM() {
  if (LA(1) == '-') match('-');
  mNUM();
}

void MainLexer::mNUM() {
  if (LA(1) == '.') {
    match('.');
    do mDIGIT();
    while (is_digit(LA(1)));
    return;
  }
  do mDIGIT();
  while (is_digit(LA(1)));
  if (LA(1) == '.') {
    match('.');
    while (is_digit(LA(1))) mDIGIT();
  }
}

void MainLexer::mIDENTIFIER() {
  mLETTER();
  for (;;) {
    const int c = LA(1);
    if (!is_char(c) || is_blank(c) || c == '<') break;
    if (is_digit(c)) mDIGIT();
    else mLETTER();
  }
}

void MainLexer::mLETTER() {
  const int c = LA(1);
  if (c == '&') {
    mENTITY_REF();
    return;
  }
  if (!is_char(c) || is_blank(c) || is_digit(c) || c == '<')
    throw NoViableAltForCharException(c, getFilename(), getLine(), getColumn());
  match(c);
}

bool TagLexer::is_letter(int c) {
  return is_char(c) && !is_blank(c) && c != '"' && c != '\'' && c != '&' && c != '/' &&
         !is_digit(c) && c != '=' && c != '>';
}

RefToken TagLexer::scan_token(int c) {
  switch (c) {
    case '/': match('/'); return token(T::SLASH);
    case '=': match('='); return token(T::EQUALS);
    case '>':
      match('>');
      selector_.pop();
      return token(T::CLOSE_TAG);
    case '"':
    case '\'': mSTRING(); return token(T::STRING);
    default: break;
  }
  if (is_letter(c)) {
    mIDENTIFIER();
    return token(T::IDENTIFIER);
  }
  throw NoViableAltForCharException(c, getFilename(), getLine(), getColumn());
}

void TagLexer::mIDENTIFIER() {
  mLETTER();
  for (;;) {
    const int c = LA(1);
    if (is_digit(c)) mDIGIT();
    else if (is_letter(c)) mLETTER();
    else break;
  }
}

void TagLexer::mLETTER() {
  const int c = LA(1);
  if (!is_letter(c)) throw NoViableAltForCharException(c, getFilename(), getLine(), getColumn());
  match(c);
}

}  // namespace mathml
