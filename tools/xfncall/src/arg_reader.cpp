#include "arg_reader.h"

#include <cmath>
#include <limits>
#include <string>

#include "value_make.h"
#include "values/embedded.h"
#include "valueops/parse_anyval.h"

namespace xfncall {
namespace {

constexpr std::string_view kMatrixWord = "-mkMatrix";
// The printer shows deeper values as "...", which would not read back.
constexpr int kMaxDepth = 64;
constexpr double kMaxDimension = 1e6;

[[noreturn]] void fail(const std::string& why) { throw ArgTextError(why); }

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view name_of(const Anyval* v) {
  const sString* name = as<sIdentifier>(v)->_name;
  return name != nullptr && name->data.val != nullptr ? name->data.val : "";
}

bool is_word(const Anyval* v, std::string_view word) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == Id && name_of(v) == word;
}

// The number a word stands for; false for any other name.
bool number_word(std::string_view name, double& x) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (name == "inf") x = inf;
  else if (name == "-inf") x = -inf;
  else if (name == "nan") x = nan;
  else if (name == "-nan") x = -nan;
  else return false;
  return true;
}

// Turns the reader's tree into the tool's values.
class Converter {
 public:
  explicit Converter(ItsAllocator* gc) : gc_(gc) {}

  Anyval* value(Anyval* v, int depth) {
    if (is_pseudo_pointer(v)) fail("not a value of the argument syntax");
    switch (v->type) {
      case Num: {
        const sComplex* z = as<sComplex>(v);
        if (!std::isfinite(z->data.rp) || !std::isfinite(z->data.ip))
          fail("number out of range");
        return v;
      }
      case Str:
        return v;
      case List:
        if (depth >= kMaxDepth) fail("lists nested too deeply");
        return list(as<sList>(v), depth + 1);
      case Id: {
        double x = 0;
        if (!number_word(name_of(v), x)) fail("not a value: " + std::string(name_of(v)));
        return make_number(gc_, canonical_outside_double(x), 0);
      }
      default:
        fail("not a value of the argument syntax");
    }
  }

 private:
  Anyval* list(sList* l, int depth) {
    sCons* cells = l->_list;
    if (cells != nullptr && is_word(static_cast<Anyval*>(cells->_hd), kMatrixWord))
      return matrix(cells->_tl, depth);
    // The reader's cells are new: each element is replaced in place.
    for (sCons* c = cells; c != nullptr; c = c->_tl)
      c->_hd = value(static_cast<Anyval*>(c->_hd), depth);
    return reinterpret_cast<Anyval*>(l);
  }

  static int32_t dimension(const sCons* cell, const char* what) {
    const Anyval* v = cell != nullptr ? static_cast<const Anyval*>(cell->_hd) : nullptr;
    const bool number = v != nullptr && !is_pseudo_pointer(v) && v->type == Num;
    const double n = number ? as<sComplex>(v)->data.rp : 0;
    if (!number || as<sComplex>(v)->data.ip != 0 || !(n >= 1 && n <= kMaxDimension) ||
        std::floor(n) != n)
      fail(std::string("a matrix's ") + what + " count must be a whole number from 1 to 1000000");
    return static_cast<int32_t>(n);
  }

  Anyval* matrix(sCons* cells, int depth) {
    const int32_t rows = dimension(cells, "row");
    cells = cells->_tl;
    const int32_t cols = dimension(cells, "column");
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    Values elements;
    for (sCons* c = cells->_tl; c != nullptr; c = c->_tl) {
      if (elements.size() == count) fail("too many matrix elements");
      elements.push_back(value(static_cast<Anyval*>(c->_hd), depth));
    }
    if (elements.size() != count) fail("too few matrix elements");
    return make_matrix(gc_, rows, cols, elements);
  }

  ItsAllocator* gc_;
};

}  // namespace

Anyval* read_arg(ItsAllocator* gc, std::string_view text) {
  if (text.find('\0') != std::string_view::npos) fail("a NUL byte in the text");
  std::string copy(text);
  char* cursor = copy.data();
  Anyval* v = parseAnyval(gc, cursor);
  if (v == nullptr) {
    while (is_space(*cursor)) ++cursor;
    fail(*cursor == '\0' ? "a value is missing" : "not a value text");
  }
  while (is_space(*cursor)) ++cursor;
  if (*cursor != '\0')
    fail("unexpected text after the value at offset " + std::to_string(cursor - copy.data()));
  return Converter(gc).value(v, 0);
}

}  // namespace xfncall
