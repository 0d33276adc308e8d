// The tagged literal form of numbers, units, pairs, errors and symbolic values.
#include <cmath>
#include <cstring>

#include "gcext/gc_containers.h"
#include "mathml/mathml_error.h"
#include "mathml/translation_passes.h"
#include "platform/c_locale.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/matrix_literals.h"
#include "valuehelpers/engine_values.h"

namespace mathml {
namespace {

constexpr int UNIT_EXPONENTS = 8;
constexpr double NEGLIGIBLE_IMAGINARY = 1e-10;

Anyval* as_any(void* record) { return static_cast<Anyval*>(record); }

const char* string_text(const void* s) {
  return s != nullptr ? static_cast<const sString*>(s)->data.val : nullptr;
}

// The real and imaginary texts of a big number (either may be null).
const char* big_text(const sAnyval* big, bool imaginary) {
  const sAnyval* texts = as<sPair>(big)->_first;
  if (!is_kind(texts, APair)) return nullptr;
  const sAnyval* s = imaginary ? as<sPair>(texts)->_second : as<sPair>(texts)->_first;
  return is_kind(s, Str) ? string_text(s) : nullptr;
}

Anyval* big_number(ItsAllocator* gc, const char* real_text, const char* imag_text) {
  return as_any(aBigComplex::mk(gc, real_text ? aString::mk(gc, real_text) : nullptr,
                                  imag_text ? aString::mk(gc, imag_text) : nullptr));
}

Anyval* complex_number(ItsAllocator* gc, double re, double im) {
  sComplex* z = make_number(gc, re, im);
  return as_any(z);
}

// The text of a string, identifier or symbolic expression, or null.
const char* text_of(const sAnyval* v) {
  if (is_kind(v, Str)) return string_text(v);
  if (is_kind(v, Id)) return identifier_name(v);
  if (is_kind(v, SymExpr)) return as<sSymbolicExpression>(v)->data.val;
  return nullptr;
}

double read_double(const char* text) {
  if (text == nullptr) return 0;
  char* end = nullptr;
  const double x = ts::crt_strtod(text, &end);
  return end == text ? 0 : x;
}

// A unit exponent from a decoded value.
double exponent_of(const sAnyval* v) {
  if (is_kind(v, Num)) {
    const scalar_val& z = as<sComplex>(v)->data;
    return std::fabs(z.ip) >= NEGLIGIBLE_IMAGINARY ? 0 : z.rp;
  }
  if (is_kind(v, BigComplex)) return big_text(v, true) != nullptr ? 0 : read_double(big_text(v, false));
  if (is_kind(v, Str) || is_kind(v, SymExpr)) return read_double(text_of(v));
  return 0;
}

class Coder {
 public:
  explicit Coder(ItsAllocator* gc) : gc_(gc) {}

  Anyval* encode(Anyval* v) {
    NestingGuard d(depth_);
    if (v == nullptr || is_pseudo_pointer(v)) return v;
    switch (v->type) {
      case Num: {
        const scalar_val& z = as<sComplex>(v)->data;
        if (z.ip == 0) return v;
        if (z.rp != 0) return anyval_format(gc_, "(-complex %f %f)", z.rp, z.ip);
        return anyval_format(gc_, "(-imag %f)", z.ip);
      }
      case Mat: return encode(matrix_to_literal_form(gc_, v, false));
      case SymExpr: return anyval_format(gc_, "(-symbolic %s)", as<sSymbolicExpression>(v)->data.val);
      case APair:
        return anyval_format(gc_, "(-pair %a %a)", encode(first(v)), encode(second(v)));
      case Unit: {
        const UnitPowers& p = as<sUnit>(v)->_powers;
        return anyval_format(gc_, "(-unit %f %f %f %f %f %f %f %f)", p.dims[0], p.dims[1],
                             p.dims[2], p.dims[3], p.dims[4], p.dims[5], p.dims[6], p.dims[7]);
      }
      case BigComplex: {
        const char* re = big_text(v, false);
        const char* im = big_text(v, true);
        if (im == nullptr) return v;
        if (re == nullptr) return anyval_format(gc_, "(-imag %a)", big_number(gc_, im, nullptr));
        return anyval_format(gc_, "(-complex %a %a)", big_number(gc_, re, nullptr),
                             big_number(gc_, im, nullptr));
      }
      case tSymbolicSwitch:
        return anyval_format(gc_, "(-symbolic_switch %a %a)", encode(first(v)), encode(second(v)));
      case UnitedValue:
        return anyval_format(gc_, "(-united-value %a %a)", encode(first(v)), encode(second(v)));
      case Err: {
        const char* text = string_text(as<sError>(v)->description);
        return anyval_format(gc_, "(-error %s)", text != nullptr ? text : "");
      }
      case List: return map_list(v, &Coder::encode);
      default: return v;
    }
  }

  Anyval* decode(Anyval* v) {
    NestingGuard d(depth_);
    if (!is_kind(v, List)) return v;
    Anyval* a = nullptr;
    Anyval* b = nullptr;
    Cons* rest = nullptr;
    if (anyval_matches(v, "(-error %a)", &a)) {
      const char* text = text_of(a);
      return as_any(aError::mk(gc_, text != nullptr ? text : "", 0, 0, nullptr, nullptr));
    }
    if (anyval_matches(v, "(-symbolic_switch %a %a)", &a, &b))
      return as_any(aSymbolicSwitch::mk(gc_, decode(a), decode(b)));
    if (anyval_matches(v, "(-symbolic %a)", &a)) {
      const char* text = text_of(a);
      return as_any(aSymbolicExpression::mk(gc_, text != nullptr ? text : "", 0));
    }
    if (anyval_matches(v, "(-united-value %a %a)", &a, &b))
      return as_any(aUnitedValue::mk(gc_, decode(b), decode(a)));
    if (anyval_matches(v, "(-unit %...)", &rest)) {
      UnitPowers powers{};
      int i = 0;
      for (Cons* c = rest; c != nullptr && i < UNIT_EXPONENTS; c = c->tl(), ++i)
        powers.dims[i] = exponent_of(decode(c->hd()));
      return as_any(aUnit::mk(gc_, powers));
    }
    if (anyval_matches(v, "(-pair %a %a)", &a, &b))
      return as_any(aPair::mk(gc_, decode(a), decode(b)));
    if (anyval_matches(v, "(-real %a)", &a)) return a;
    if (anyval_matches(v, "(-imag %a)", &a)) {
      if (is_kind(a, Num)) return complex_number(gc_, 0, as<sComplex>(a)->data.rp);
      if (is_kind(a, BigComplex)) return big_number(gc_, nullptr, big_text(a, false));
      throw MathMLError("-imag: expected aComplex or aBigComplex");
    }
    if (anyval_matches(v, "(-complex %a %a)", &a, &b)) {
      if (is_kind(a, Num) && is_kind(b, Num))
        return complex_number(gc_, as<sComplex>(a)->data.rp, as<sComplex>(b)->data.rp);
      if (is_kind(a, BigComplex) && is_kind(b, BigComplex))
        return big_number(gc_, big_text(a, false), big_text(b, false));
      throw MathMLError("-complex: expected aComplex or aBigComplex");
    }
    return map_list(v, &Coder::decode);
  }

 private:
  static Anyval* first(Anyval* v) { return static_cast<Anyval*>(as<sPair>(v)->_first); }
  static Anyval* second(Anyval* v) { return static_cast<Anyval*>(as<sPair>(v)->_second); }

  Anyval* map_list(Anyval* v, Anyval* (Coder::*f)(Anyval*)) {
    ts::gc_vector<Anyval*> items;
    for (Cons* c = static_cast<Cons*>(as<sList>(v)->_list); c != nullptr; c = c->tl())
      items.push_back((this->*f)(c->hd()));
    Cons* cells = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) cells = Cons::mk(gc_, *it, cells);
    return as_any(aList::mk(gc_, cells, 0));
  }

  ItsAllocator* gc_;
  int depth_ = 0;
};

}  // namespace

Anyval* encode_literals(ItsAllocator* gc, Anyval* value) { return Coder(gc).encode(value); }

Anyval* decode_literals(ItsAllocator* gc, Anyval* value) { return Coder(gc).decode(value); }

}  // namespace mathml
