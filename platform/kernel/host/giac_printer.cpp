#include "giac_printer.h"

#include <giac/config.h>
#include <giac/giac.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace tskernel {
namespace {

using giac::gen;

// How tightly a text binds, loosest first, as the bridge's grammar nests its rules. A text
// of a looser level placed where a tighter one is needed is put in parentheses, which the
// grammar allows around sums only: items looser than a sum stand as they are.
enum Level { ITEM, SUM, DIFFERENCE, PRODUCT, QUOTIENT, SIGNED, POWER, FACTORIAL, PRIMARY };

struct Text {
  std::string text;
  Level level;
};

// giac's function names that the bridge knows under another kernel name.
constexpr std::pair<std::string_view, std::string_view> kFunctionNames[] = {
    {"abs", "tsry_abs"},     {"acos", "arccos"},     {"acosh", "arccosh"},
    {"and", "_ts_and"},      {"arg", "argument"},    {"asin", "arcsin"},
    {"asinh", "arcsinh"},    {"atan", "arctan"},     {"atanh", "arctanh"},
    {"conj", "tsry_conj"},   {"function_diff", "D"}, {"Gamma", "GAMMA"},
    {"im", "ts_im"},         {"integrate", "int"},   {"irem", "tsry_mod"},
    {"not", "_ts_not"},      {"or", "_ts_or"},       {"re", "ts_re"},
    {"trace", "tsry_trace"}, {"xor", "_ts_xor"},
};

// giac's names of constants.
constexpr std::pair<std::string_view, std::string_view> kConstantNames[] = {
    {"pi", "Pi"}, {"euler_gamma", "gamma"}, {"undef", "undefined"}, {"infinity", "infinity"}};

// Names that the bridge's scanner reads as something other than a name.
constexpr std::string_view kScannerWords[] = {"I", "MATRIX", "VECTOR", "proc", "options", "end"};

template <size_t N>
std::string_view lookup(const std::pair<std::string_view, std::string_view> (&table)[N],
                        std::string_view key, std::string_view fallback) {
  for (const auto& [from, to] : table)
    if (from == key) return to;
  return fallback;
}

bool is_plain_name(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
    return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_')) return false;
  for (std::string_view word : kScannerWords)
    if (name == word) return false;
  return true;
}

std::string name_text(std::string_view name) {
  if (is_plain_name(name)) return std::string(name);
  std::string quoted = "`";
  for (char c : name)
    if (c != '`') quoted += c;
  return quoted + "`";
}

class Printer {
 public:
  explicit Printer(const giac::context* ctx) : ctx_(ctx) {}

  // The text of g, in parentheses when it binds more loosely than `need`.
  std::string at(const gen& g, Level need) {
    Text t = print(g);
    if (t.level < need && t.level >= SUM) return "(" + t.text + ")";
    return t.text;
  }

  Text print(const gen& g) {
    switch (g.type) {
      case giac::_INT_:
      case giac::_ZINT:
        if (g.type == giac::_INT_ && g.subtype == giac::_INT_BOOLEAN)
          return {g.val ? "true" : "false", PRIMARY};
        return signed_number(g.print(ctx_));
      case giac::_DOUBLE_: return real_number(g._DOUBLE_val);
      case giac::_REAL: return mpfr_number(g);
      case giac::_FRAC: return fraction(g._FRACptr->num, g._FRACptr->den);
      case giac::_CPLX: return complex_number(g._CPLXptr[0], g._CPLXptr[1]);
      case giac::_IDNT: return {name_text(lookup(kConstantNames, g._IDNTptr->id_name,
                                                 g._IDNTptr->id_name)),
                                PRIMARY};
      case giac::_VECT: return vector(g);
      case giac::_SYMB: return symbolic(g);
      case giac::_FUNC: return {function_name(g._FUNCptr->ptr()->s), PRIMARY};
      default: return {g.print(ctx_), PRIMARY};
    }
  }

 private:
  static Text signed_number(std::string digits) {
    return {digits, !digits.empty() && digits[0] == '-' ? SIGNED : PRIMARY};
  }

  static Text real_number(double x) {
    if (std::isnan(x)) return {"undefined", PRIMARY};
    if (std::isinf(x)) return x > 0 ? Text{"infinity", PRIMARY} : Text{"-infinity", SIGNED};
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return signed_number(std::string(buffer, ec == std::errc() ? end : buffer));
  }

  // giac's multi-precision floats print as 0.31415926535897932384e31; other shapes are read
  // through a double.
  Text mpfr_number(const gen& g) {
    std::string text = g.print(ctx_);
    std::string_view body(text);
    if (!body.empty() && body[0] == '-') body.remove_prefix(1);
    bool ok = !body.empty() && (std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.');
    for (size_t i = 0; ok && i < body.size(); ++i) {
      const char c = body[i];
      ok = std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' ||
           ((c == '+' || c == '-') && i > 0 && body[i - 1] == 'e');
    }
    if (ok) return signed_number(text);
    return real_number(giac::evalf_double(g, 1, ctx_)._DOUBLE_val);
  }

  Text fraction(const gen& num, const gen& den) {
    return {at(num, SIGNED) + "/" + at(den, SIGNED), QUOTIENT};
  }

  Text complex_number(const gen& re, const gen& im) {
    std::string imaginary;
    bool negative = giac::is_strictly_positive(-im, ctx_);
    gen magnitude = negative ? gen(-im) : im;
    if (giac::is_one(magnitude)) imaginary = "I";
    else imaginary = at(magnitude, QUOTIENT) + "*I";
    if (giac::is_zero(re, ctx_)) {
      if (negative) return {"-" + imaginary, SIGNED};
      return {imaginary, imaginary == "I" ? PRIMARY : PRODUCT};
    }
    return {at(re, SUM) + (negative ? "-" : "+") + imaginary, SUM};
  }

  Text vector(const gen& g) {
    const giac::vecteur& v = *g._VECTptr;
    switch (g.subtype) {
      case giac::_SEQ__VECT: return {joined(v, ITEM), ITEM};
      case giac::_SET__VECT: return {"{" + joined(v, ITEM) + "}", ITEM};
      case giac::_MATRIX__VECT: {
        std::string rows;
        for (size_t i = 0; i < v.size(); ++i) {
          if (i) rows += ", ";
          rows += v[i].type == giac::_VECT ? "[" + joined(*v[i]._VECTptr, ITEM) + "]" : at(v[i], ITEM);
        }
        return {"MATRIX([" + rows + "])", PRIMARY};
      }
      default: return {"[" + joined(v, ITEM) + "]", ITEM};
    }
  }

  std::string joined(const giac::vecteur& v, Level need) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      out += at(v[i], need);
    }
    return out;
  }

  // The arguments of a function call: a sequence is several, anything else one.
  static giac::vecteur arguments(const gen& feuille) {
    if (feuille.type == giac::_VECT && feuille.subtype == giac::_SEQ__VECT) return *feuille._VECTptr;
    return single(feuille);
  }

  // giac's vecteur(n, value) constructor assigns into unconstructed slots: push instead.
  static giac::vecteur single(const gen& g) {
    giac::vecteur v;
    v.push_back(g);
    return v;
  }

  // The operands of an operator, whatever the kind of vector giac keeps them in.
  static giac::vecteur operands(const gen& feuille) {
    if (feuille.type == giac::_VECT) return *feuille._VECTptr;
    return single(feuille);
  }

  // The term t written after a sum's first term: a-u for a negative term, else a+t.
  std::string next_term(const gen& t) {
    if (t.is_symb_of_sommet(giac::at_neg)) return "-" + at(t._SYMBptr->feuille, PRODUCT);
    Text text = print(t);
    // A negative number, or a product led by one: a-2*x.
    if (text.level >= PRODUCT && !text.text.empty() && text.text[0] == '-') return text.text;
    if (text.level == SUM) return "+(" + text.text + ")";
    return "+" + text.text;
  }

  Text sum(const giac::vecteur& terms) {
    if (terms.empty()) return {"0", PRIMARY};
    std::string out = at(terms[0], SUM);
    for (size_t i = 1; i < terms.size(); ++i) out += next_term(terms[i]);
    return {out, terms.size() > 1 ? SUM : print(terms[0]).level};
  }

  Text product(const giac::vecteur& factors) {
    giac::vecteur numerator, denominator;
    for (const gen& f : factors) {
      if (f.is_symb_of_sommet(giac::at_inv)) denominator.push_back(f._SYMBptr->feuille);
      else numerator.push_back(f);
    }
    std::string out;
    if (numerator.empty()) out = "1";
    for (size_t i = 0; i < numerator.size(); ++i) {
      const bool last = i + 1 == numerator.size();
      if (i) out += "*";
      // The factor before the divisors must be a signed term; the others quotients.
      out += at(numerator[i], last && !denominator.empty() ? SIGNED : QUOTIENT);
    }
    for (const gen& d : denominator) out += "/" + at(d, SIGNED);
    if (numerator.size() == 1 && denominator.empty()) return print(numerator[0]);
    return {out, numerator.size() > 1 ? PRODUCT : QUOTIENT};
  }

  Text power(const gen& base, const gen& exponent) {
    if (giac::is_one(exponent * giac::gen(2))) return {at(base, POWER) + "^(1/2)", POWER};
    return {at(base, POWER) + "^" + at(exponent, FACTORIAL), POWER};
  }

  static giac::vecteur reversed(const giac::vecteur& a) {
    giac::vecteur r;
    for (size_t i = a.size(); i-- > 0;) r.push_back(a[i]);
    return r;
  }

  Text relation(const giac::vecteur& a, const char* op) {
    if (a.size() != 2) return {"", ITEM};
    return {at(a[0], SUM) + op + at(a[1], SUM), ITEM};
  }

  // sum(f, k, a, b), integrate(f, x, a, b), product(f, k, a, b), limit(f, x, a): Maple's
  // forms with an equation of the variable.
  Text ranged_call(std::string_view name, const giac::vecteur& a) {
    if (a.size() == 4)
      return {std::string(name) + "(" + at(a[0], ITEM) + ", " + at(a[1], SUM) + " = " +
                  at(a[2], SUM) + " .. " + at(a[3], SUM) + ")",
              PRIMARY};
    if (name == "limit" && a.size() >= 3)
      return {"limit(" + at(a[0], ITEM) + ", " + at(a[1], SUM) + " = " + at(a[2], SUM) + ")", PRIMARY};
    return call(name, a);
  }

  Text call(std::string_view name, const giac::vecteur& a) {
    return {name_text(name) + "(" + joined(a, ITEM) + ")", PRIMARY};
  }

  static std::string function_name(const char* giac_name) {
    return std::string(lookup(kFunctionNames, giac_name, giac_name));
  }

  // piecewise(c1, v1, c2, v2, ..., default) as PIECEWISE([v1, c1], ..., [default, otherwise]).
  Text piecewise(const giac::vecteur& a) {
    std::string out = "PIECEWISE(";
    for (size_t i = 0; i + 1 < a.size(); i += 2) {
      if (i) out += ", ";
      out += "[" + at(a[i + 1], ITEM) + ", " + at(a[i], ITEM) + "]";
    }
    if (a.size() % 2 == 1) out += std::string(a.size() > 1 ? ", " : "") + "[" + at(a.back(), ITEM) + ", otherwise]";
    return {out + ")", PRIMARY};
  }

  // The one expression a procedure body computes: giac keeps it in a local block without
  // local names; null when the body is anything else.
  static const gen* single_expression(const gen& body) {
    if (!body.is_symb_of_sommet(giac::at_local)) return body.type == giac::_VECT ? nullptr : &body;
    const giac::vecteur parts = operands(body._SYMBptr->feuille);
    if (parts.size() != 2 || parts[0].type != giac::_VECT || parts[1].type != giac::_VECT) return nullptr;
    for (const gen& names : *parts[0]._VECTptr)
      if (names.type != giac::_VECT || !names._VECTptr->empty()) return nullptr;
    if (parts[1]._VECTptr->size() != 1) return nullptr;
    return &(*parts[1]._VECTptr)[0];
  }

  // proc (params) body end, for a procedure whose body is one expression.
  Text procedure(const gen& g, const giac::vecteur& a) {
    const gen* body = a.size() == 3 ? single_expression(a[2]) : nullptr;
    if (body == nullptr) return {g.print(ctx_), PRIMARY};
    return {"proc (" + joined(operands(a[0]), ITEM) + ") " + at(*body, ITEM) + " end", PRIMARY};
  }

  Text symbolic(const gen& g) {
    const gen& f = g._SYMBptr->feuille;
    const std::string_view name = g._SYMBptr->sommet.ptr()->s;
    const giac::vecteur a = operands(f);
    if (g.is_symb_of_sommet(giac::at_plus)) {
      if (a.size() == 1) return print(a[0]);  // +infinity
      return sum(a);
    }
    if (g.is_symb_of_sommet(giac::at_prod)) return product(a);
    if (g.is_symb_of_sommet(giac::at_neg)) {
      // -a*b reads as (-a)*b, the same value; so a negated product stays a product.
      Text t = print(f);
      if (t.level >= PRODUCT && t.level != SIGNED) return {"-" + t.text, t.level >= POWER ? SIGNED : t.level};
      return {"-(" + t.text + ")", SIGNED};
    }
    if (g.is_symb_of_sommet(giac::at_inv)) return {"1/" + at(f, SIGNED), QUOTIENT};
    if (g.is_symb_of_sommet(giac::at_pow) && a.size() == 2) return power(a[0], a[1]);
    if (g.is_symb_of_sommet(giac::at_sqrt)) return power(f, gen(1) / gen(2));
    if (g.is_symb_of_sommet(giac::at_factorial)) return {at(f, PRIMARY) + "!", FACTORIAL};
    if (name == "log10") return {"ln(" + at(f, ITEM) + ")/ln(10)", QUOTIENT};
    if (name == "NTHROOT" && a.size() == 2) return call("surd", giac::makevecteur(a[1], a[0]));
    if (name == "=") return relation(a, " = ");
    // giac keeps a < b as b > a: written back with the smaller side first.
    if (name == "<") return relation(a, " < ");
    if (name == ">") return relation(reversed(a), " < ");
    if (name == "<=") return relation(a, " <= ");
    if (name == ">=") return relation(reversed(a), " <= ");
    if (name == "!=") return relation(a, " <> ");
    if (name == ":=" || g.is_symb_of_sommet(giac::at_sto))
      return a.size() == 2 ? Text{at(a[1], SUM) + " := " + at(a[0], ITEM), ITEM} : Text{g.print(ctx_), ITEM};
    if (g.is_symb_of_sommet(giac::at_interval) && a.size() == 2)
      return {at(a[0], SUM) + " .. " + at(a[1], SUM), ITEM};
    if (g.is_symb_of_sommet(giac::at_of) && a.size() == 2)
      return {at(a[0], PRIMARY) + "(" + joined(arguments(a[1]), ITEM) + ")", PRIMARY};
    if (g.is_symb_of_sommet(giac::at_piecewise)) return piecewise(a);
    if (g.is_symb_of_sommet(giac::at_program)) return procedure(g, a);
    if (name == "sum" || name == "product" || name == "integrate" || name == "limit")
      return ranged_call(function_name(name.data()), arguments(f));
    return call(function_name(name.data()), arguments(f));
  }

  const giac::context* ctx_;
};

}  // namespace

std::string maple_text(const gen& value, const giac::context* ctx) {
  return Printer(ctx).print(value).text;
}

}  // namespace tskernel
