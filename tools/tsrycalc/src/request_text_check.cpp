#include "request_text_check.h"

#include <vector>

namespace tsrycalc {
namespace {

// The reader's character classes.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_char(char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '-'; }
bool is_imaginary_unit(char c) { return c == 'i' || c == 'j' || c == 'I' || c == 'J'; }
bool joins(char c) { return c == 'e' || c == 'E' || is_imaginary_unit(c); }

char at(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

size_t skip_space(std::string_view s, size_t i) {
  while (i < s.size() && is_space(s[i])) ++i;
  return i;
}

// Walks the text as the reader does: items, strings, numbers and names.
class Walker {
 public:
  explicit Walker(std::string_view text) : s_(text) {}

  // Stops at the first problem of either kind.
  void run() {
    size_t i = 0;
    while (found_.message.empty() && (i = skip_space(s_, i)) < s_.size()) {
      const char c = s_[i];
      const char next = at(s_, i + 1);
      if (c == '(') {
        open_.push_back(i++);
      } else if (c == ')') {
        if (open_.empty()) return unreadable(i, "this ) closes nothing");
        open_.pop_back();
        ++i;
      } else if (c == '"') {
        size_t k = i + 1;
        while (k < s_.size() && s_[k] != '"') k += s_[k] == '\\' ? 2 : 1;
        if (k >= s_.size()) return unreadable(i, "this string is not closed");
        i = k + 1;
      } else if (is_digit(c) || c == '+' || (c == '-' && is_digit(next)) ||
                 (c == '.' && next != '.')) {
        i = number(i);
      } else if (is_letter(c) || c == '%' || c == '-' || c == '.' || c == '_') {
        ++i;
        while (i < s_.size() && is_name_char(s_[i])) ++i;
      } else {
        return unreadable(i, std::string("this character begins nothing: ") + c);
      }
    }
    if (found_.message.empty() && !open_.empty()) unreadable(open_.back(), "this ( is not closed");
  }

  TextProblem joined;
  TextProblem unreadable_found;

 private:
  void unreadable(size_t at_offset, std::string message) {
    if (unreadable_found.message.empty()) unreadable_found = {at_offset, std::move(message)};
    found_ = unreadable_found;
  }

  // A number from i; its end. Notes a name joined to it.
  size_t number(size_t start) {
    size_t i = start;
    if (s_[i] == '+' || s_[i] == '-') i = skip_space(s_, i + 1);
    while (is_digit(at(s_, i))) ++i;
    if (at(s_, i) == '.') {
      ++i;
      while (is_digit(at(s_, i))) ++i;
    }
    // An exponent written whole: e, an optional sign, digits.
    if ((at(s_, i) == 'e' || at(s_, i) == 'E')) {
      size_t k = i + 1;
      if (at(s_, k) == '+' || at(s_, k) == '-') ++k;
      if (is_digit(at(s_, k))) {
        while (is_digit(at(s_, k))) ++k;
        i = k;
      }
    }
    const size_t end = i;
    const size_t next = skip_space(s_, end);
    const char c = at(s_, next);
    if (!joins(c)) return end;
    // The imaginary unit right after the digits: a complex number as written.
    if (next == end && is_imaginary_unit(c) && !is_name_char(at(s_, next + 1))) return next + 1;
    size_t name_end = next;
    while (name_end < s_.size() && is_name_char(s_[name_end])) ++name_end;
    const std::string number_text(s_.substr(start, end - start));
    const std::string name(s_.substr(next, name_end - next));
    const std::string message =
        "\"" + std::string(s_.substr(start, name_end - start)) +
        "\": a number followed by a name that begins with e, E, i or j reads as one number; "
        "write the name first, as in (-mult " + name + " " + number_text + ")";
    if (joined.message.empty()) joined = {start, message};
    found_ = joined;
    return name_end;
  }

  std::string_view s_;
  std::vector<size_t> open_;
  TextProblem found_;
};

}  // namespace

TextProblem joined_number(std::string_view text) {
  Walker w(text);
  w.run();
  return w.joined;
}

TextProblem unreadable_part(std::string_view text) {
  Walker w(text);
  w.run();
  return w.unreadable_found;
}

}  // namespace tsrycalc
