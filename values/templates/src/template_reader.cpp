#include "valuetemplates/template_reader.h"

#include <cstring>
#include <string>

#include "valuetemplates/template_chars.h"
#include "valuetemplates/template_matrix.h"
#include "valuehelpers/list_operations.h"
#include "valuehelpers/value_casts.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace {


// Placeholder values from a va_list, taken in order.
class VaArguments final : public TemplateArguments {
 public:
  explicit VaArguments(va_list args) { va_copy(args_, args); }
  ~VaArguments() { va_end(args_); }
  VaArguments(const VaArguments&) = delete;
  VaArguments& operator=(const VaArguments&) = delete;

  Anyval* value() override { return va_arg(args_, Anyval*); }
  Cons* cells() override { return va_arg(args_, Cons*); }
  const char* text() override { return va_arg(args_, const char*); }
  int integer() override { return va_arg(args_, int); }
  double real() override { return va_arg(args_, double); }

 private:
  va_list args_;
};

// Skips separators and the comments that a separator introduces.
void skip_separators(const char*& p) {
  while (is_blank(*p)) {
    ++p;
    if (*p == ';')
      while (*p != '\0' && *p != '\n' && *p != '\r') ++p;
  }
}

// The end of a token: the next separator, ')' or the end of the text.
const char* token_end(const char* p) {
  while (*p != '\0' && !is_blank(*p) && *p != ')') ++p;
  return p;
}

bool is_list(const Anyval* v) { return v != nullptr && !is_pseudo_pointer(v) && v->type == List; }

class TemplateReader {
 public:
  TemplateReader(ItsAllocator* gc, TemplateArguments& args) : gc_(gc), args_(args) {}

  // One element at p, advancing p; `depth` counts the lists and quotes around it.
  Anyval* element(const char*& p, bool quoted, int depth) {
    if (depth > VALUE_TEXT_MAX_NESTING) throw keys::BAD_FORMAT;
    skip_separators(p);
    const char c = *p;
    // Splice and comma markers are taken by the list reader; anywhere else they are wrong.
    if (c == '\0' || c == ')' || c == '^' || c == ',') throw keys::BAD_FORMAT;
    if (c == '\'') {
      ++p;
      return element(p, true, depth + 1);
    }
    if (is_number_char(c) || (c == '-' && is_number_char(p[1]))) return number(p);

    Anyval* v = nullptr;
    if (c == '(') {
      ++p;
      v = list(p, false, depth + 1);
    } else if (c == '`') {
      ++p;
      skip_separators(p);
      if (*p != '(') throw keys::BAD_FORMAT;
      ++p;
      v = list(p, true, depth + 1);
    } else if (c == '%') {
      v = placeholder(p);
    } else if (c == '"') {
      v = value_of(aIdentifier::mk(gc_, quoted_text(p).c_str()));
    } else if (c == '@') {
      ++p;
      v = value_of(aString::mk(gc_, string_text(p).c_str()));
    } else {
      v = value_of(aIdentifier::mk(gc_, token(p).c_str()));
    }
    return quoted ? compile_literal(v) : v;
  }

 private:
  // The elements up to the closing parenthesis (the opening one is read).
  Anyval* list(const char*& p, bool backquoted, int depth) {
    Cons* reversed = nullptr;
    for (;;) {
      skip_separators(p);
      if (*p == ')') {
        ++p;
        break;
      }
      if (*p == '\0') throw keys::BAD_FORMAT;
      if (*p == '^') {
        ++p;
        Anyval* spliced = element(p, false, depth);
        if (!is_list(spliced)) throw keys::BAD_FORMAT;
        for (const sCons* c = as<sList>(spliced)->_list; c != nullptr; c = c->_tl)
          reversed = Cons::mk(gc_, static_cast<Anyval*>(c->_hd), reversed);
      } else if (*p == ',') {
        if (!backquoted) throw keys::BAD_FORMAT;
        ++p;
        reversed = Cons::mk(gc_, element(p, false, depth), reversed);
      } else {
        reversed = Cons::mk(gc_, element(p, backquoted, depth), reversed);
      }
    }
    Cons* items = cons_reverse_in_place(reversed);
    if (backquoted) items = Cons::mk(gc_, value_of(aIdentifier::mk(gc_, "-mkListOfUV")), items);
    return value_of(aList::mk(gc_, items, 0));
  }

  Anyval* placeholder(const char*& p) {
    const char letter = p[1];
    Anyval* v = nullptr;
    switch (letter) {
      case 'a': v = args_.value(); break;
      case 'c': v = value_of(aList::mk(gc_, args_.cells(), 0)); break;
      case 'm': v = matrix_literal_list(gc_, args_.value(), false, nullptr); break;
      case 'i': v = value_of(aIdentifier::mk(gc_, args_.text())); break;
      case 's': v = value_of(aString::mk(gc_, args_.text())); break;
      case 'n': v = value_of(make_number(gc_, args_.integer(), 0)); break;
      case 'f': v = value_of(make_number(gc_, args_.real(), 0)); break;
      default: throw keys::BAD_FORMAT;
    }
    p += 2;
    return v;
  }

  // A number literal: the token read as "%lf" reads it (its leading number).
  Anyval* number(const char*& p) {
    const char* end = token_end(p);
    const std::string text(p, end);
    double d = 0;
    if (!scan_number_text(text.c_str(), &d)) throw keys::BAD_NUMBER;
    p = end;
    return value_of(make_number(gc_, d, 0));
  }

  // The characters between double quotes (no escapes); p is at the opening quote.
  static std::string quoted_text(const char*& p) {
    const char* close = std::strchr(p + 1, '"');
    if (close == nullptr) throw keys::BAD_FORMAT;
    std::string text(p + 1, close);
    p = close + 1;
    return text;
  }

  // The text after '@': a quoted text, or a word that would read as an identifier.
  static std::string string_text(const char*& p) {
    if (*p == '"') return quoted_text(p);
    if (*p == '\0' || *p == '(' || is_blank(*p) || is_number_char(*p) ||
        (*p == '-' && is_number_char(p[1])) || std::strchr(")^,'`%@", *p) != nullptr)
      throw keys::AT_MUST_BE_FOLLOWED_BY_STRING;
    return token(p);
  }

  static std::string token(const char*& p) {
    const char* end = token_end(p);
    std::string text(p, end);
    p = end;
    return text;
  }

  // (-COMPILE_LITERAL v)
  Anyval* compile_literal(Anyval* v) {
    Cons* tail = Cons::mk(gc_, v, nullptr);
    return value_of(aList::mk(gc_, Cons::mk(gc_, value_of(compileliteral_sUnIdent), tail), 0));
  }

  ItsAllocator* gc_;
  TemplateArguments& args_;
};

}  // namespace

Anyval* read_template_value_with(ItsAllocator* gc, const char** cursor,
                                 TemplateArguments& args) {
  if (cursor == nullptr || *cursor == nullptr) throw keys::BAD_FORMAT;
  const char* p = *cursor;
  Anyval* v = TemplateReader(gc, args).element(p, false, 0);
  *cursor = p;
  return v;
}

Anyval* vread_template_value(ItsAllocator* gc, const char** cursor, va_list args) {
  VaArguments from(args);
  return read_template_value_with(gc, cursor, from);
}

Anyval* read_template_value(ItsAllocator* gc, const char** cursor, ...) {
  va_list args;
  va_start(args, cursor);
  try {
    Anyval* v = vread_template_value(gc, cursor, args);
    va_end(args);
    return v;
  } catch (...) {
    va_end(args);
    throw;
  }
}

Anyval* anyval_format(ItsAllocator* gc, const char* text, ...) {
  va_list args;
  va_start(args, text);
  try {
    Anyval* v = vread_template_value(gc, &text, args);
    va_end(args);
    return v;
  } catch (...) {
    va_end(args);
    throw;
  }
}
