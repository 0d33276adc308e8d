#include "exact_form.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "gcext/gc_containers.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace tsrycalc {
namespace {

// Deeper values are refused by both sides (a worksheet's translator stops far above this).
constexpr size_t MAX_EXACT_FORM_DEPTH = 20000;
constexpr int UNIT_DIMENSIONS = 9;

bool plain(unsigned char b) { return b > 0x20 && b < 0x7F && std::strchr("()'\"%~:;\\", b) == nullptr; }

void append_escaped(std::string& out, const char* text) {
  static constexpr char HEX[] = "0123456789abcdef";
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (plain(b)) {
      out += static_cast<char>(b);
    } else {
      out += '%';
      out += HEX[b >> 4];
      out += HEX[b & 15];
    }
  }
}

void append_double(std::string& out, double x) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::hex);
  out.append(buffer, result.ptr);
}

void append_number(std::string& out, double re, double im) {
  out += 'n';
  append_double(out, re);
  if (im != 0 || std::signbit(im) || std::isnan(im)) {
    out += '/';
    append_double(out, im);
  }
}

bool append_value(const Anyval* v, std::string& out, std::string& problem, size_t depth) {
  if (depth > MAX_EXACT_FORM_DEPTH) {
    problem = "the value is nested too deeply";
    return false;
  }
  if (v == nullptr) {
    out += '~';
    return true;
  }
  if (is_pseudo_pointer(v)) {
    problem = "a value of a symbolic answer has no exact form";
    return false;
  }
  switch (v->type) {
    case Num:
      append_number(out, as<sComplex>(v)->data.rp, as<sComplex>(v)->data.ip);
      return true;
    case Id:
      out += '\'';
      append_escaped(out, identifier_name(v));
      return true;
    case Str:
      out += '"';
      append_escaped(out, as<sString>(v)->data.val);
      out += '"';
      return true;
    case Err: {
      const sError* e = as<sError>(v);
      out += '!';
      append_escaped(out, e->description != nullptr ? e->description->data.val : nullptr);
      out += ':' + std::to_string(e->param_no);
      return true;
    }
    case List: {
      out += '(';
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
        if (c != as<sList>(v)->_list) out += ' ';
        if (!append_value(static_cast<const Anyval*>(c->_hd), out, problem, depth + 1)) return false;
      }
      out += ')';
      return true;
    }
    case UnitedValue: {
      const sPair* p = as<sPair>(v);
      if (!is_kind(p->_second, Unit) || as<sUnit>(p->_second)->_delayed != nullptr) break;
      out += "u(";
      for (double e : as<sUnit>(p->_second)->_powers.dims) {
        append_number(out, e, 0);
        out += ' ';
      }
      if (!append_value(static_cast<const Anyval*>(p->_first), out, problem, depth + 1)) return false;
      out += ')';
      return true;
    }
    default:
      break;
  }
  problem = "a value of kind " + std::to_string(static_cast<int>(v->type)) + " has no exact form";
  return false;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  Reader(ItsAllocator* gc, std::string_view text, ExactProblem& problem) : gc_(gc), s_(text), problem_(problem) {}

  Anyval* run() {
    for (;;) {
      if (!value()) return nullptr;
      // After a whole value: the end, the end of lists, or a space before the next item.
      for (;;) {
        if (frames_.empty()) return pos_ == s_.size() ? values_.back() : fail("text after the value");
        if (at() == ')') {
          if (!close()) return nullptr;
          continue;
        }
        if (at() == ' ') {
          ++pos_;
          break;
        }
        return fail(pos_ >= s_.size() ? "the text ends inside a list" : "a space or ) is expected");
      }
    }
  }

 private:
  struct Frame {
    size_t first;  // index of its first item in values_
    bool united;
  };

  char at() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

  std::nullptr_t fail(const char* message) {
    problem_ = {pos_, message};
    return nullptr;
  }
  bool refuse(size_t offset, const char* message) {
    problem_ = {offset, message};
    return false;
  }

  // One whole value from pos_: lists are opened until an item that is no list, or an empty
  // list, is read.
  bool value() {
    for (;;) {
      const char c = at();
      if (c == '(' || (c == 'u' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '(')) {
        if (frames_.size() >= MAX_EXACT_FORM_DEPTH) return refuse(pos_, "the value is nested too deeply");
        frames_.push_back({values_.size(), c == 'u'});
        pos_ += c == 'u' ? 2 : 1;
        if (at() == ')') return close();
        continue;
      }
      switch (c) {
        case 'n': return number();
        case '\'': return name();
        case '"': return string();
        case '!': return error();
        case '~':
          ++pos_;
          values_.push_back(nullptr);
          return true;
        default:
          return refuse(pos_, pos_ >= s_.size() ? "the text ends where a value is expected" : "a value is expected");
      }
    }
  }

  // The token from pos_ to the next space, ')' or the end.
  std::string_view token() {
    const size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != ')') ++pos_;
    return s_.substr(start, pos_ - start);
  }

  bool unescape(std::string_view text, size_t offset, std::string& out) {
    for (size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      if (b != '%') {
        if (!plain(b)) return refuse(offset + i, "this byte must be written %HH");
        out += static_cast<char>(b);
        continue;
      }
      const int hi = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
      const int lo = hi >= 0 ? hex_digit(text[i + 2]) : -1;
      if (lo < 0) return refuse(offset + i, "% must be followed by two hexadecimal digits");
      if (hi == 0 && lo == 0) return refuse(offset + i, "a NUL byte");
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    return true;
  }

  bool number() {
    const size_t start = ++pos_;
    const std::string_view t = token();
    const size_t slash = t.find('/');
    double parts[2] = {0, 0};
    const std::string_view texts[2] = {t.substr(0, slash), slash == std::string_view::npos ? "" : t.substr(slash + 1)};
    for (int k = 0; k < (slash == std::string_view::npos ? 1 : 2); ++k) {
      const char* first = texts[k].data();
      const char* last = first + texts[k].size();
      const auto [end, ec] = std::from_chars(first, last, parts[k], std::chars_format::hex);
      if (texts[k].empty() || ec != std::errc() || end != last)
        return refuse(start, "a hexadecimal number is expected");
    }
    values_.push_back(value_of(make_number(gc_, parts[0], parts[1])));
    return true;
  }

  bool name() {
    const size_t start = ++pos_;
    std::string text;
    if (!unescape(token(), start, text)) return false;
    values_.push_back(value_of(aIdentifier::mk(gc_, text.c_str())));
    return true;
  }

  bool string() {
    const size_t start = ++pos_;
    const size_t close = s_.find('"', start);
    if (close == std::string_view::npos) return refuse(start - 1, "this string is not closed");
    std::string text;
    if (!unescape(s_.substr(start, close - start), start, text)) return false;
    pos_ = close + 1;
    values_.push_back(value_of(aString::mk(gc_, text.c_str())));
    return true;
  }

  bool error() {
    const size_t start = ++pos_;
    const std::string_view t = token();
    const size_t colon = t.rfind(':');
    const std::string_view digits = colon == std::string_view::npos ? "" : t.substr(colon + 1);
    int argument = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), argument);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
      return refuse(start, "an error is written !KEY:N");
    std::string key;
    if (!unescape(t.substr(0, colon), start, key)) return false;
    values_.push_back(value_of(aError::mk(gc_, key.c_str(), 0, argument, nullptr, nullptr)));
    return true;
  }

  // The innermost list ends at pos_ (a ')').
  bool close() {
    const Frame f = frames_.back();
    frames_.pop_back();
    ++pos_;
    Anyval* made = nullptr;
    if (f.united) {
      if (values_.size() - f.first != UNIT_DIMENSIONS + 1) return refuse(pos_ - 1, "a unit takes nine exponents and a value");
      UnitPowers powers{};
      for (int d = 0; d < UNIT_DIMENSIONS; ++d) {
        const Anyval* e = values_[f.first + static_cast<size_t>(d)];
        if (!is_kind(e, Num) || as<sComplex>(e)->data.ip != 0) return refuse(pos_ - 1, "a unit's exponents are real numbers");
        powers.dims[d] = as<sComplex>(e)->data.rp;
      }
      made = value_of(aUnitedValue::mk(gc_, value_of(aUnit::mk(gc_, powers)), values_.back()));
    } else {
      Cons* cells = nullptr;
      for (size_t k = values_.size(); k-- > f.first;) cells = Cons::mk(gc_, values_[k], cells);
      made = value_of(aList::mk(gc_, cells, 0));
    }
    values_.resize(f.first);
    values_.push_back(made);
    return true;
  }

  ItsAllocator* gc_;
  std::string_view s_;
  ExactProblem& problem_;
  size_t pos_ = 0;
  std::vector<Frame> frames_;
  ts::gc_vector<Anyval*> values_;
};

}  // namespace

bool append_exact_text(const Anyval* value, std::string& out, std::string& problem) {
  return append_value(value, out, problem, 0);
}

Anyval* read_exact_text(ItsAllocator* gc, std::string_view text, ExactProblem& problem) {
  problem = {};
  Reader reader(gc, text, problem);
  Anyval* v = reader.run();
  return problem.message.empty() ? v : nullptr;
}

}  // namespace tsrycalc
