#include "rules/rule_text_reader.h"

#include <string>

#include "valuehelpers/list_operations.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valuetemplates/template_chars.h"

namespace {

constexpr int END = -1;  // the end of the input

bool is_blank_char(int c) { return c >= 0 && is_blank(static_cast<char>(c)); }
bool is_number_start(int c) { return c >= 0 && is_number_char(static_cast<char>(c)); }
// The end of the input and NUL end tokens and comments alike.
bool ends_text(int c) { return c == END || c == '\0'; }

template <class R>
Anyval* value_of(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

bool is_list(const Anyval* v) { return v != nullptr && !is_pseudo_pointer(v) && v->type == List; }

}  // namespace

int RuleTextReader::peek(size_t k) {
  while (ahead_.size() <= k) {
    if (!in_.good()) return END;
    const int c = in_.get();
    if (c == std::char_traits<char>::eof()) return END;
    ahead_.push_back(static_cast<char>(c));
  }
  return static_cast<unsigned char>(ahead_[k]);
}

void RuleTextReader::consume() {
  if (ahead_.empty() && peek(0) == END) return;
  ahead_.erase(0, 1);
}

void RuleTextReader::skip_blanks() {
  while (is_blank_char(peek(0))) {
    consume();
    if (peek(0) == ';')
      while (!ends_text(peek(0)) && peek(0) != '\n' && peek(0) != '\r') consume();
  }
}

Anyval* RuleTextReader::read_value() {
  try {
    return form(false, 0);
  } catch (const char*) {
    return nullptr;
  }
}

Anyval* RuleTextReader::form(bool quoted, int depth) {
  if (depth > VALUE_TEXT_MAX_NESTING) throw keys::BAD_FORMAT;
  skip_blanks();
  const int c = peek(0);
  if (c == END) throw keys::STREAM_NO_GOOD;
  Anyval* v = nullptr;
  if (c == '(') {
    consume();
    v = list(false, depth + 1);
  } else if (c == '%' || c == ')' || c == '\0') {
    throw keys::BAD_FORMAT;  // no directive has an argument here; nothing starts with ')' or NUL
  } else if (c == '\'') {
    consume();
    return form(true, depth + 1);
  } else if (c == '`') {
    consume();
    skip_blanks();
    if (peek(0) != '(') throw keys::BAD_FORMAT;
    consume();
    v = list(true, depth + 1);
  } else if (c == '"') {
    v = value_of(aIdentifier::mk(gc_, name_text().c_str()));
  } else if (is_number_start(c) || (c == '-' && is_number_start(peek(1)))) {
    const std::string text = token();
    double d = 0;
    if (!scan_number_text(text.c_str(), &d)) throw keys::BAD_NUMBER;
    return value_of(make_number(gc_, d, 0));  // numbers are never quoted
  } else if (c == '@') {
    consume();
    v = value_of(aString::mk(gc_, name_text().c_str()));
  } else {
    v = value_of(aIdentifier::mk(gc_, token().c_str()));
  }
  if (!quoted) return v;
  Cons* tail = Cons::mk(gc_, v, nullptr);
  return value_of(aList::mk(gc_, Cons::mk(gc_, value_of(compileliteral_sUnIdent), tail), 0));
}

Anyval* RuleTextReader::list(bool backquoted, int depth) {
  skip_blanks();
  Cons* reversed = nullptr;
  while (peek(0) != ')') {
    if (peek(0) == END) throw keys::STREAM_NO_GOOD;
    if (peek(0) == ',') {
      if (!backquoted) throw keys::BAD_FORMAT;
      consume();
      reversed = Cons::mk(gc_, form(false, depth), reversed);
    } else if (peek(0) == '^') {
      consume();
      Anyval* spliced = form(false, depth);
      if (!is_list(spliced)) throw keys::BAD_FORMAT;
      for (const sCons* c = as<sList>(spliced)->_list; c != nullptr; c = c->_tl)
        reversed = Cons::mk(gc_, static_cast<Anyval*>(c->_hd), reversed);
    } else {
      reversed = Cons::mk(gc_, form(backquoted, depth), reversed);
    }
    skip_blanks();
  }
  consume();
  Cons* items = cons_reverse_in_place(reversed);
  if (backquoted) items = Cons::mk(gc_, value_of(aIdentifier::mk(gc_, "-mkListOfUV")), items);
  return value_of(aList::mk(gc_, items, 0));
}

// A quoted name (both quotes consumed; the text may end at NUL or the end of the input) or
// a plain token.
std::string RuleTextReader::name_text() {
  if (peek(0) != '"') return token();
  consume();
  std::string text;
  while (!ends_text(peek(0)) && peek(0) != '"') {
    text.push_back(static_cast<char>(peek(0)));
    consume();
  }
  if (peek(0) == '"') consume();
  return text;
}

// The characters up to a separator, ')', NUL or the end of the input.
std::string RuleTextReader::token() {
  std::string text;
  for (int c = peek(0); !ends_text(c) && !is_blank_char(c) && c != ')'; c = peek(0)) {
    text.push_back(static_cast<char>(c));
    consume();
  }
  return text;
}
