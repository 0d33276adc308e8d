// The nine built-in predicates of every rule engine.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "builtin_conversions.h"
#include "rules/builtin_predicate.h"
#include "terms.h"
#include "values/message_keys.h"
#include "xfn/equality.h"

namespace anylog {
namespace {

// Integer arithmetic over the integer conversion; computed in 64 bits, so the edges of the
// 32-bit range cannot overflow.
Anyval* integer_result(ItsAllocator* gc, const sAnyval* a, const sAnyval* b, int64_t sign) {
  const std::optional<int32_t> x = integer_of(a);
  const std::optional<int32_t> y = integer_of(b);
  if (!x || !y) return nullptr;
  return make_real(gc, static_cast<double>(int64_t{*x} + sign * int64_t{*y}));
}

// "incr": y = x + 1.
class increment final : public binary_predicate {
 public:
  increment() : binary_predicate("incr") {}
  Anyval* first(ItsAllocator* gc, Anyval* y) override { return add(gc, y, -1); }
  Anyval* second(ItsAllocator* gc, Anyval* x) override { return add(gc, x, 1); }

 private:
  static Anyval* add(ItsAllocator* gc, const sAnyval* v, int64_t step) {
    const std::optional<int32_t> n = integer_of(v);
    return n ? make_real(gc, static_cast<double>(int64_t{*n} + step)) : nullptr;
  }
};

// ">": texts byte by byte, else integers, else reals.
class greater_than final : public binary_predicate {
 public:
  greater_than() : binary_predicate(">") {}
  bool test(ItsAllocator*, Anyval* x, Anyval* y) override {
    const char* a = text_of(x);
    const char* b = text_of(y);
    if (a != nullptr && b != nullptr) return std::strcmp(a, b) > 0;  // unsigned bytes
    const std::optional<int32_t> i = integer_of(x);
    const std::optional<int32_t> j = integer_of(y);
    if (i && j) return *i > *j;
    const std::optional<double> r = real_of(x);
    const std::optional<double> s = real_of(y);
    return r && s && *r > *s;
  }
};

// "last-char": y names the last character of x's text.
class last_char final : public binary_predicate {
 public:
  last_char() : binary_predicate("last-char") {}
  Anyval* second(ItsAllocator* gc, Anyval* x) override {
    const char* text = text_of(x);
    if (text == nullptr || *text == '\0') return nullptr;
    return make_identifier(gc, std::string(1, text[std::strlen(text) - 1]));
  }
};

// "!=": neither is a pair and the two differ.
class not_equal final : public binary_predicate {
 public:
  not_equal() : binary_predicate("!=") {}
  bool test(ItsAllocator*, Anyval* x, Anyval* y) override {
    if (x == structure_marker() || y == structure_marker()) return false;
    return !DeepEquals(x, y);
  }
};

// "+": z = x + y.
class plus final : public trinary_predicate {
 public:
  plus() : trinary_predicate("+") {}
  Anyval* first(ItsAllocator* gc, Anyval* y, Anyval* z) override {
    return integer_result(gc, z, y, -1);
  }
  Anyval* second(ItsAllocator* gc, Anyval* x, Anyval* z) override {
    return integer_result(gc, z, x, -1);
  }
  Anyval* third(ItsAllocator* gc, Anyval* x, Anyval* y) override {
    return integer_result(gc, x, y, 1);
  }
};

// "strcat": z's text is x's text followed by y's.
class _strcat final : public trinary_predicate {
 public:
  _strcat() : trinary_predicate("strcat") {}
  Anyval* first(ItsAllocator* gc, Anyval* y, Anyval* z) override {
    const char* suffix = text_of(y);
    const char* whole = text_of(z);
    if (suffix == nullptr || whole == nullptr) return nullptr;
    const size_t n = std::strlen(suffix);
    const size_t m = std::strlen(whole);
    if (n > m || std::strcmp(whole + (m - n), suffix) != 0) return nullptr;
    return make_identifier(gc, std::string(whole, m - n));
  }
  Anyval* second(ItsAllocator* gc, Anyval* x, Anyval* z) override {
    const char* prefix = text_of(x);
    const char* whole = text_of(z);
    if (prefix == nullptr || whole == nullptr) return nullptr;
    const size_t n = std::strlen(prefix);
    if (std::strncmp(whole, prefix, n) != 0) return nullptr;
    return make_identifier(gc, whole + n);
  }
  Anyval* third(ItsAllocator* gc, Anyval* x, Anyval* y) override {
    const char* a = text_of(x);
    const char* b = text_of(y);
    if (a == nullptr || b == nullptr) return nullptr;
    return make_identifier(gc, std::string(a) + b);
  }
};

class not_identifier final : public unary_predicate {
 public:
  not_identifier() : unary_predicate("not-identifier") {}
  bool test(ItsAllocator*, Anyval* x) override { return kind_of(x) != Id; }
};

class is_identifier final : public unary_predicate {
 public:
  is_identifier() : unary_predicate("is-identifier") {}
  bool test(ItsAllocator*, Anyval* x) override { return kind_of(x) == Id; }
};

// Ends the whole query as failed.
class fail final : public unary_predicate {
 public:
  fail() : unary_predicate("fail") {}
  bool test(ItsAllocator*, Anyval*) override { throw keys::FAIL_PREDICATE_INVOKED; }
};

}  // namespace
}  // namespace anylog

const std::vector<builtin_predicate*>& default_builtin_predicates() {
  using namespace anylog;
  static increment incr;
  static greater_than greater;
  static last_char last;
  static not_equal unequal;
  static plus sum;
  static _strcat concatenation;
  static not_identifier non_identifier;
  static is_identifier identifier;
  static fail failure;
  static const std::vector<builtin_predicate*> list{
      &incr, &greater, &last, &unequal, &sum, &concatenation, &non_identifier, &identifier, &failure};
  return list;
}
