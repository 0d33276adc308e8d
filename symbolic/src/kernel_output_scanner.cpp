// The scanner of the kernel's output notation; the longest match wins, and between matches of
// equal length the earlier rule.
#include <cstring>

#include "kernel_output_grammar.hpp"
#include "kernel_output_parse.h"

namespace symbridge {
namespace {

bool is_blank(unsigned char c) { return c == ' ' || c == '\t'; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Every byte from 0x01 up except blanks and the punctuation of the notation.
bool is_name_char(unsigned char c) {
  return c != 0 && !is_blank(c) && std::strchr("!\"$%&'()*+,-./:;<=>@[]^`{}|", c) == nullptr;
}
bool is_name_start(unsigned char c) { return is_name_char(c) && !is_digit(c) && c != '~'; }

class Scanner {
 public:
  Scanner(OutputParse& state) : s_(state), text_(state.text) {}

  int next(OutputSemantic* lval) {
    for (;;) {
      if (pos() >= text_.size()) return 0;
      const unsigned char c = at(0);
      if (is_blank(c)) {
        while (pos() < text_.size() && is_blank(at(0))) ++s_.pos;
        continue;
      }
      if (c == '\'' || (c == '~' && !is_name_char(at(1)))) {
        ++s_.pos;
        continue;
      }
      if (c == '`' && at(1) == '`') {
        s_.pos += 2;
        continue;
      }
      if (is_digit(c) || (c == '.' && is_digit(at(1)))) return number(lval);
      if (is_name_start(c) || c == '~') return name(lval);
      if (c == '`') return quoted_name(lval);
      return punctuation(lval);
    }
  }

 private:
  size_t pos() const { return s_.pos; }
  unsigned char at(size_t k) const {
    return pos() + k < text_.size() ? static_cast<unsigned char>(text_[pos() + k]) : 0;
  }

  size_t digits_from(size_t k) const {
    while (is_digit(at(k))) ++k;
    return k;
  }

  int number(OutputSemantic* lval) {
    size_t end = digits_from(0);
    bool exponent_allowed = true;
    if (at(end) == '.') {
      if (is_digit(at(end + 1))) end = digits_from(end + 1);
      else if (end > 0) {
        ++end;  // digits ".": no exponent
        exponent_allowed = false;
      }
    }
    if (exponent_allowed && at(end) == 'e') {
      size_t k = end + 1;
      if (at(k) == '+' || at(k) == '-') ++k;
      if (is_digit(at(k))) end = digits_from(k);
    }
    const bool imaginary = at(end) == 'I' || at(end) == 'i' || at(end) == 'j';
    const std::string_view token = text_.substr(pos(), end + (imaginary ? 1 : 0));
    s_.pos += token.size();
    lval->value = imaginary ? s_.values.imaginary_number(token) : s_.values.number(token);
    return NUMBER;
  }

  int name(OutputSemantic* lval) {
    size_t end = 1;
    while (is_name_char(at(end))) ++end;
    const std::string_view token = text_.substr(pos(), end);
    s_.pos += end;
    if (token == "I") return IMAGINARY_UNIT;
    if (token == "MATRIX") return MATRIX;
    if (token == "VECTOR") return VECTOR;
    if (token == "proc") return PROC;
    if (token == "options") return OPTIONS;
    if (token == "end") return END;
    lval->value = s_.values.name(token);
    return NAME;
  }

  int quoted_name(OutputSemantic* lval) {
    const size_t close = text_.find('`', pos() + 1);
    if (close == std::string_view::npos || close == pos() + 1) return single();
    const std::string_view token = text_.substr(pos(), close + 1 - pos());
    if (token[1] == '@') {
      if (token != "`@@`") return single();
      s_.pos += token.size();
      return COMPOSE_POWER;
    }
    s_.pos += token.size();
    lval->value = s_.values.name(token);
    return NAME;
  }

  int punctuation(OutputSemantic* lval) {
    const unsigned char c = at(0);
    if (c == ':' && at(1) == '=') return take(2, ASSIGN);
    if (c == '.' && at(1) == '.') return take(2, DOTDOT);
    if (c == '-') {
      size_t k = 1;
      while (is_blank(at(k))) ++k;
      if (at(k) == '>') return take(k + 1, ARROW);
    }
    if (c == '<' && at(1) == '=') return relation(lval, 2, LESS_EQUAL, "-LTEQ");
    if (c == '>' && at(1) == '=') return relation(lval, 2, GREATER_EQUAL, "-GTEQ");
    if (c == '<') return relation(lval, 1, LESS, "-lthan");
    if (c == '>') return relation(lval, 1, GREATER, "-gthan");
    return single();
  }

  int relation(OutputSemantic* lval, size_t length, int token, const char* op) {
    lval->value = s_.values.identifier(op);
    return take(length, token);
  }

  int take(size_t length, int token) {
    s_.pos += length;
    return token;
  }

  int single() {
    const unsigned char c = at(0);
    ++s_.pos;
    return c;
  }

  OutputParse& s_;
  std::string_view text_;
};

}  // namespace

int next_output_token(OutputSemantic* lval, OutputParse& state) { return Scanner(state).next(lval); }

}  // namespace symbridge
