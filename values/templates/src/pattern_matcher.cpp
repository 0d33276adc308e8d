#include "valuetemplates/pattern_matcher.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "valuetemplates/template_chars.h"
#include "valuehelpers/value_kinds.h"

namespace {

// One node of the matcher tree built from a pattern; the tree holds capture addresses only,
// never values.
class matcher {
 public:
  virtual ~matcher() = default;
  virtual bool match(const sAnyval* value) = 0;
};

using matcher_ptr = std::unique_ptr<matcher>;

class list_matcher final : public matcher {
 public:
  enum class Rest { None, Capture, Discard };

  void add(matcher_ptr child) { children_.push_back(std::move(child)); }
  void set_rest(Rest rest, Cons** capture) {
    rest_ = rest;
    rest_capture_ = capture;
  }

  bool match(const sAnyval* value) override {
    if (!is_kind(value, List)) return false;
    const sCons* cell = as<sList>(value)->_list;
    for (const matcher_ptr& child : children_) {
      if (cell == nullptr || !child->match(cell->_hd)) return false;
      cell = cell->_tl;
    }
    if (rest_ == Rest::Capture) {
      *rest_capture_ = static_cast<Cons*>(const_cast<sCons*>(cell));
      return true;
    }
    return cell == nullptr || rest_ == Rest::Discard;
  }

 private:
  std::vector<matcher_ptr> children_;
  Rest rest_ = Rest::None;
  Cons** rest_capture_ = nullptr;
};

class str_matcher final : public matcher {
 public:
  explicit str_matcher(std::string text) : text_(std::move(text)) {}

  bool match(const sAnyval* value) override {
    const char* name = nullptr;
    if (is_kind(value, Id))
      name = as<aIdentifier>(value)->name();
    else if (is_kind(value, Str))
      name = as<sString>(value)->data.val;
    return name != nullptr && text_ == name;
  }

 private:
  std::string text_;
};

// Tags of the kinds a type matcher accepts.
struct AnyKind {};
struct NumberKind {};

template <class Kind>
class type_matcher final : public matcher {
 public:
  explicit type_matcher(Anyval** capture) : capture_(capture) {}

  bool match(const sAnyval* value) override {
    if (capture_ == nullptr) return accepts(value);
    if (value == nullptr || !accepts(value)) return false;
    *capture_ = static_cast<Anyval*>(const_cast<sAnyval*>(value));
    return true;
  }

 private:
  static bool accepts(const sAnyval* value) {
    if constexpr (std::is_same_v<Kind, AnyKind>)
      return true;
    else if constexpr (std::is_same_v<Kind, NumberKind>)
      return is_kind(value, Num) || is_kind(value, BigComplex);
    else if constexpr (std::is_same_v<Kind, aIdentifier>)
      return is_kind(value, Id);
    else
      return is_kind(value, List);
  }

  Anyval** capture_;  // null: matches without capturing
};

void skip_separators(const char*& p) {
  while (is_blank(*p)) {
    ++p;
    if (*p == ';')
      while (*p != '\0' && *p != '\n' && *p != '\r') ++p;
  }
}

class PatternBuilder {
 public:
  explicit PatternBuilder(va_list args) { va_copy(args_, args); }
  ~PatternBuilder() { va_end(args_); }
  PatternBuilder(const PatternBuilder&) = delete;
  PatternBuilder& operator=(const PatternBuilder&) = delete;

  // The matcher of the element at p (null for a '%' directive of no known letter).
  matcher_ptr element(const char*& p) {
    skip_separators(p);
    if (*p == '(') {
      ++p;
      return list(p);
    }
    const bool no_capture = *p == '*' && p[1] == '%';
    if (no_capture) ++p;
    if (*p == '%') {
      const char letter = p[1];
      p += letter == '\0' ? 1 : 2;
      switch (letter) {
        case 'i': return typed<aIdentifier>(no_capture);
        case 'n': return typed<NumberKind>(no_capture);
        case 'a': return typed<AnyKind>(no_capture);
        case 'l': return typed<aList>(no_capture);
        default: return nullptr;
      }
    }
    const char* start = p;
    while (*p != '\0' && !is_blank(*p) && *p != '(' && *p != ')') ++p;
    return std::make_unique<str_matcher>(std::string(start, p));
  }

 private:
  template <class Kind>
  matcher_ptr typed(bool no_capture) {
    return std::make_unique<type_matcher<Kind>>(no_capture ? nullptr : va_arg(args_, Anyval**));
  }

  // The elements up to ')' (the opening one is read); the end of the text closes too.
  matcher_ptr list(const char*& p) {
    auto m = std::make_unique<list_matcher>();
    for (;;) {
      skip_separators(p);
      if (*p == '\0') break;
      if (*p == ')') {
        ++p;
        break;
      }
      if (std::strncmp(p, "%...", 4) == 0) {
        p += 4;
        m->set_rest(list_matcher::Rest::Capture, va_arg(args_, Cons**));
      } else if (std::strncmp(p, "*%...", 5) == 0) {
        p += 5;
        m->set_rest(list_matcher::Rest::Discard, nullptr);
      } else if (matcher_ptr child = element(p)) {
        m->add(std::move(child));
      }
    }
    return m;
  }

  va_list args_;
};

}  // namespace

bool anyval_matches(const sAnyval* value, const char* pattern, ...) {
  if (pattern == nullptr) return false;
  va_list args;
  va_start(args, pattern);
  matcher_ptr tree;
  {
    PatternBuilder builder(args);
    const char* p = pattern;
    tree = builder.element(p);
  }
  va_end(args);
  return tree != nullptr && tree->match(value);
}
