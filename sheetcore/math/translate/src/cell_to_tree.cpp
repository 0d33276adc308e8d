#include "sheetmath/cell_to_tree.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "answer_rules.h"
#include "display/dim_format.h"
#include "names/local_names.h"
#include "display/number_text.h"
#include "display/numerical_format.h"
#include "display/units_class.h"
#include "sheetmath/chem_var_table.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/operator_names.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "translator_support.h"
#include "platform/c_locale.h"
#include "valuehelpers/engine_values.h"

using translate_detail::TranslationAbort;

namespace {

// "mantissa", or "mantissaE+0XX" with the exponent padded to three digits.
std::string number_leaf_text(const char* mantissa, const char* exponent) {
  std::string text = mantissa;
  if (!exponent || !*exponent) return text;
  text += 'E';
  if (exponent[0] != '-') text += '+';
  const size_t digits = std::strlen(exponent) - (exponent[0] == '-' || exponent[0] == '+' ? 1 : 0);
  if (exponent[0] == '-') text += '-';
  if (digits == 1) text += "00";
  else if (digits == 2) text += "0";
  text += exponent + (exponent[0] == '-' || exponent[0] == '+' ? 1 : 0);
  return text;
}

tree* formatted_leaf(const std::string& text) {
  tree* t = buyname(text.c_str());
  if (t) t->setAttr(nattr::FORMATTED_ANSWER);
  return t;
}

// Two operands under a new node; null (and both freed) when the node cannot be made.
tree* join(uint32_t kind, tree* left, tree* right) {
  tree* op = left != nullptr && right != nullptr ? buynode(kind) : nullptr;
  if (op == nullptr) {
    selltree(left);
    selltree(right);
    return nullptr;
  }
  op->hangLeft(left);
  op->hangRight(right);
  return op;
}

// A leaf of a number text, under UMINUS for a leading '-' unless the sign is dropped.
tree* number_leaf(std::string text, bool keep_sign) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  tree* leaf = formatted_leaf(text);
  if (leaf == nullptr || !negative || !keep_sign) return leaf;
  tree* neg = buynode(nw::UMINUS);
  if (neg == nullptr) {
    selltree(leaf);
    return nullptr;
  }
  neg->hangRight(leaf);
  return neg;
}

// One part of a number: its mantissa leaf (the imaginary unit after it), times the base to
// the exponent when the format gives a base (1.5 x 10^3); with `exponent_leaf` the exponent
// goes into the leaf instead ("1.5E+003", the form a typed number reads back from).
tree* number_part(const NumberParts& part, const char* mantissa, char unit, bool keep_sign, bool exponent_leaf) {
  const std::string suffix = unit != 0 ? std::string(1, unit) : std::string();
  if (exponent_leaf || part.base[0] == 0)
    return number_leaf(number_leaf_text(mantissa, part.exponent) + suffix, keep_sign);
  tree* power = formatted_leaf(part.base);
  if (power != nullptr && part.exponent[0] != 0) power = join(nw::POWER, power, number_leaf(part.exponent, true));
  tree* product = join(nw::TIMES, number_leaf(mantissa + suffix, keep_sign), power);
  if (product != nullptr) product->setAttr(0x80000);  // the numbers' own multiplication sign
  return product;
}

// The shortest text that reads back as x (x >= 0), in the form of a leaf the format wrote for
// it: in an exponent form, the exact digits before the leaf's own exponent part
// ("9.80296049406921E-005" for "9.8029604941E-005"); in a plain decimal, the same digits with
// the point moved ("0.0000980296049406921" for "0.000098029604941"). Empty when there is none.
std::string exact_in_leaf_form(const std::string& leaf, double x) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, x);
  if (written.ec != std::errc()) return {};
  const std::string exact(buffer, written.ptr);
  const size_t e = exact.find('e');
  std::string made;
  if (e == std::string::npos) {
    made = exact;
  } else {
    const long exponent = std::strtol(exact.c_str() + e + 1, nullptr, 10);
    if (const size_t leaf_e = leaf.find('E'); leaf_e != std::string::npos) {
      if (exponent != std::strtol(leaf.c_str() + leaf_e + 1, nullptr, 10)) return {};
      made = exact.substr(0, e) + leaf.substr(leaf_e);
    } else {
      std::string digits = exact.substr(0, e);
      digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
      const long point = exponent + 1;  // digits before the point
      if (point <= 0) made = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
      else if (point >= static_cast<long>(digits.size()))
        made = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
      else made = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
  }
  return ts::crt_strtod(made.c_str(), nullptr) == x ? made : std::string();
}

// Every number leaf of a number's tree (real part, imaginary part with its unit after it) with
// the shortest text that reads back as its part.
void make_leaves_exact(tree* number, double re, double im) {
  std::vector<tree*> stack{number};
  while (!stack.empty()) {
    tree* t = stack.back();
    stack.pop_back();
    if (t == nullptr) continue;
    stack.push_back(t->left);
    stack.push_back(t->right);
    if (t->NTYPE() != nw::NAME || !t->tstAttr(nattr::FORMATTED_ANSWER)) continue;
    std::string text = t->text_or_empty();
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) == 0) continue;
    const bool imaginary = text.back() == 'i' || text.back() == 'j';
    const std::string unit = imaginary ? text.substr(text.size() - 1) : std::string();
    if (imaginary) text.pop_back();
    const std::string exact = exact_in_leaf_form(text, std::fabs(imaginary ? im : re));
    if (!exact.empty() && exact != text) set_node_text(t, (exact + unit).c_str());
  }
}

bool all_zero(const sUnit* u) {
  for (double e : u->_powers.dims)
    if (e != 0.0) return false;
  return true;
}

}  // namespace

tree* number_to_tree(const NumericalFormat* format, double re, double im, bool exponent_leaf) {
  ComplexParts parts;
  format_complex_parts(parts, format, re, im, false);
  const bool has_real = parts.real.mantissa[0] != 0;
  const bool has_imag = parts.unit != 0 && parts.imag.mantissa[0] != 0;
  if (!has_imag) return number_part(parts.real, has_real ? parts.real.mantissa : "0", 0, true, exponent_leaf);
  if (!has_real) return number_part(parts.imag, parts.imag.mantissa, parts.unit, true, exponent_leaf);
  tree* real = number_part(parts.real, parts.real.mantissa, 0, true, exponent_leaf);
  tree* imag = number_part(parts.imag, parts.imag.mantissa, parts.unit, false, exponent_leaf);
  return join(parts.imag.mantissa[0] == '-' ? nw::MINUS : nw::PLUS, real, imag);
}

CellToTreeTranslator* CellToTreeTranslator::make(const Anyval* value, int32_t unit_system,
                                                 ItsAllocator* gc, const dim_format* dims,
                                                 const ChemVarTable* chemistry) {
  auto* t = new (std::nothrow) CellToTreeTranslator();
  if (!t) return nullptr;
  t->value_ = value;
  t->unit_system_ = unit_system;
  t->gc_ = gc;
  t->dims_ = dims;
  t->chemistry_ = chemistry;
  return t;
}

void CellToTreeTranslator::Release() { delete this; }

tree* CellToTreeTranslator::GetTree(NumericalFormat* format) {
  format_ = format;
  leaf_count_ = 0;
  AnswerRules rules{*this, {}};
  try {
    tree* result = rules.answer(value_);
    rules.free_unused(result);
    return result;
  } catch (...) {
    // Too deep or out of memory: everything made so far goes; the answer shows as
    // "untranslatable".
    rules.free_made();
    return buytextnode(nw::STRING, "\"untranslatable\"");
  }
}

// ---- the rules ---------------------------------------------------------------------------

tree* AnswerRules::track(tree* t) {
  if (!t) throw std::bad_alloc();
  made.push_back(t);
  return t;
}

void AnswerRules::free_made() {
  for (tree* t : made) {
    t->left = t->right = nullptr;
    t->attributes &= ~nattr::BORROWED;
    sellnode(t);
  }
  made.clear();
}

void AnswerRules::free_unused(const tree* result) {
  std::unordered_set<const tree*> kept;
  std::vector<const tree*> stack;
  if (result) stack.push_back(result);
  while (!stack.empty()) {
    const tree* n = stack.back();
    stack.pop_back();
    if (!kept.insert(n).second) continue;
    if (n->left) stack.push_back(n->left);
    if (n->right) stack.push_back(n->right);
  }
  std::vector<tree*> unused;
  for (tree* t : made)
    if (kept.count(t) == 0) unused.push_back(t);
  made.swap(unused);
  free_made();
}

tree* AnswerRules::node(uint32_t word, tree* l, tree* r) {
  tree* n = track(buynode(word));
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

tree* AnswerRules::binary(uint32_t word, tree* l, tree* r, bool parenthesize) {
  tree* n = node(word, l, r);
  if (op_is_sticky(word)) n->type = (n->type & ~STICKY_MASK) | STICKY_CLOSED;
  return parenthesize ? parens(n) : n;
}

tree* AnswerRules::parens(tree* x) { return node(CLOSED_PARENS, nullptr, x); }

tree* AnswerRules::sequence(const std::vector<tree*>& items) {
  if (items.empty()) return nullptr;
  for (tree* t : items)
    if (!t) return nullptr;
  tree* s = items[0];
  for (size_t i = 1; i < items.size(); ++i) s = node(nw::SEQUENCE, s, items[i]);
  return s;
}

tree* AnswerRules::name_node(const std::string& text, bool function_name) {
  ++tr.leaf_count_;
  int style = 0;
  std::string name = text;
  char rest[256];
  if (text.size() < 200 && std::sscanf(text.c_str(), "_FONT_%d_%255s", &style, rest) == 2) {
    name = rest;
  } else {
    style = 0;
  }
  if (name == "-PLACEHOLDER") return track(buynullo());
  if (text == "-NULL") return nullptr;
  const std::string local = to_local_name(name.c_str(), function_name ? 0x7FF : 0x2800);
  tree* t = track(buyname(local.c_str()));
  t->font_style = style;
  return t;
}

tree* AnswerRules::string_node(const std::string& text) {
  return track(buytextnode(nw::STRING, ("\"" + text + "\"").c_str()));
}

tree* AnswerRules::untranslatable() { return string_node("untranslatable"); }

tree* AnswerRules::number(double re, double im) {
  if (tr.format_ && tr.format_->GetNotation() == 6 && im == 0.0 && re < 1e16)
    return fraction(re);
  ++tr.leaf_count_;
  tree* t = number_to_tree(tr.format_, re, im, tr.exponent_leaves_);
  if (t != nullptr && tr.exponent_leaves_ && tr.exact_leaves_) make_leaves_exact(t, re, im);
  return adopt(t);
}

tree* AnswerRules::adopt(tree* t) {
  if (!t) throw std::bad_alloc();
  std::vector<tree*> stack{t};
  while (!stack.empty()) {
    tree* n = stack.back();
    stack.pop_back();
    made.push_back(n);
    if (n->left) stack.push_back(n->left);
    if (n->right) stack.push_back(n->right);
  }
  return t;
}

tree* AnswerRules::plain_number(double v) {
  NumericalFormat* f = tr.format_;
  const uint16_t notation = f->GetNotation();
  const uint32_t threshold = f->GetThreshold();
  f->SetNotation(1);
  f->SetThreshold(15);
  tree* t = nullptr;
  try {
    t = adopt(number_to_tree(f, v, 0.0, tr.exponent_leaves_));
  } catch (...) {
    f->SetNotation(notation);
    f->SetThreshold(threshold);
    throw;
  }
  f->SetNotation(notation);
  f->SetThreshold(threshold);
  return t;
}

tree* AnswerRules::fraction(double x) {
  const bool negative = x < 0;
  const double a = std::fabs(x);
  const int precision = static_cast<int>(tr.format_->GetFractionPrecision());
  double w = 0, n = 0, d = 1;
  if (tr.format_->GetUseMixedNumbers()) {
    const MixedFraction m = mixed_fraction(a, precision);
    w = m.whole;
    n = m.numerator;
    d = m.denominator;
  } else {
    const Fraction f = fraction_approximation(a, precision);
    n = f.numerator;
    d = f.denominator;
  }
  if (d == 1.0) return plain_number(negative ? -(w + n) : w + n);
  tree* nt = plain_number(n);
  tree* dt = plain_number(d);
  tree* frac = node(w > 0 ? nw::BIND : nw::DIVIDE, nt, dt);
  tree* result = w > 0 ? node(nw::MIXEDNUM, plain_number(w), frac) : frac;
  return negative ? node(nw::UMINUS, nullptr, result) : result;
}

tree* AnswerRules::exponent(double x) {
  NumericalFormat f;
  f.SetThreshold(20);
  f.SetZeroTol(15);
  f.SetComplexTol(10);
  f.SetDisplayPrecision(3);
  f.SetFractionPrecision(12);
  NumberParts p;
  format_number_parts(p, &f, x);
  return track(buyname(number_leaf_text(p.mantissa, p.exponent).c_str()));
}

tree* AnswerRules::answer(const Anyval* v) {
  if (!v) return track(buynullo());
  if (v->type == APair) {
    const auto* pair = reinterpret_cast<const sPair*>(v);
    tree* t = value(reinterpret_cast<const Anyval*>(pair->_first), nw::ODISP);
    const auto* unit = reinterpret_cast<const sUnit*>(pair->_second);
    if (unit && unit->type == Unit && !all_zero(unit)) {
      tree* times = binary(nw::TIMES, t, value(reinterpret_cast<const Anyval*>(unit), 0), false);
      times->setAttr(0x80000);  // automatic multiplication
      return times;
    }
    return t;
  }
  return value(v, 0);
}

int answer_whole_number(const Anyval* v) { return AnswerRules::integer_of(v); }

int AnswerRules::integer_of(const Anyval* v) {
  auto from_double = [](double r, double i) -> int {
    if (std::fabs(i) >= 1e-10 || std::fabs(r) > 2147483647.0) return 0;
    const double c = std::trunc(std::fabs(r) + 1e-10);
    if (std::fabs(std::fabs(r) - c) >= 1e-10) return 0;
    return static_cast<int>(r < 0 ? -c : c);
  };
  auto from_text = [&](const char* text) -> int {
    if (!text) return 0;
    for (const char* p = text; *p; ++p)
      if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != ' ' && *p != '-' && *p != '.') return 0;
    char* end = nullptr;
    const double d = ts::crt_strtod(text, &end);
    return end == text ? 0 : from_double(d, 0);
  };
  if (!v) return 0;
  switch (v->type) {
    case Num: {
      const auto& z = reinterpret_cast<const sComplex*>(v)->data;
      return from_double(z.rp, z.ip);
    }
    case BigComplex: {
      // (texts: (real text, imaginary text), number)
      const auto* texts = big_number_texts(v);
      if (texts == nullptr || texts->_second != nullptr) return 0;
      const auto* re = reinterpret_cast<const sString*>(texts->_first);
      return re != nullptr && !is_pseudo_pointer(re) && re->type == Str ? from_text(re->data.val) : 0;
    }
    case SymExpr:
      return from_text(reinterpret_cast<const sSymbolicExpression*>(v)->data.val);
    default:
      return 0;
  }
}
