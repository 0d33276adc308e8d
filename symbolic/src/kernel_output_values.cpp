#include "kernel_output_values.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "name_pairs.h"
#include "gcext/gc_containers.h"
#include "symbridge/names.h"
#include "text_replace.h"
#include "value_of.h"
#include "valuehelpers/engine_values.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"
#include "whole_number.h"
#include "valueops/equality.h"
#include "valueops/nested_matrix.h"

namespace symbridge {
namespace {

// The worksheet's infinity: a backslash and the Symbol-font infinity sign.
constexpr const char kInfinityName[] = "\\\xA5";

const char* name_of(const sAnyval* v) {
  return v != nullptr && v->type == Id ? as<aIdentifier>(v)->name() : nullptr;
}

bool is_named(const sAnyval* v, const char* text) {
  const char* name = name_of(v);
  return name != nullptr && std::strcmp(name, text) == 0;
}

int count(const sCons* chain) {
  int n = 0;
  for (; chain != nullptr; chain = chain->_tl) ++n;
  return n;
}

Anyval* nth(const sCons* chain, int n) {
  for (; chain != nullptr && n > 0; --n) chain = chain->_tl;
  return chain ? static_cast<Anyval*>(chain->_hd) : nullptr;
}

const sCons* items(const sAnyval* v) {
  return v != nullptr && v->type == List ? as<sList>(v)->_list : nullptr;
}

// Whether the value holds the worksheet's infinity anywhere.
bool contains_infinity(const sAnyval* v, int depth = 0) {
  if (v == nullptr || depth > 1000) return false;
  if (is_named(v, kInfinityName)) return true;
  for (const sCons* c = items(v); c != nullptr; c = c->_tl)
    if (contains_infinity(c->_hd, depth + 1)) return true;
  return false;
}

[[noreturn]] void refuse() { throw keys::COULD_NOT_PARSE; }

}  // namespace

Anyval* OutputValues::big(const char* real, const char* imaginary) {
  return value_of(aBigComplex::mk(gc_, real ? aString::mk(gc_, real) : nullptr,
                                  imaginary ? aString::mk(gc_, imaginary) : nullptr));
}

Anyval* OutputValues::identifier(const char* name) { return value_of(aIdentifier::mk(gc_, name)); }

Cons* OutputValues::cons(Anyval* head, Cons* tail) { return Cons::mk(gc_, head, tail); }

Anyval* OutputValues::list(Cons* chain) { return value_of(aList::mk(gc_, chain, 0)); }

Anyval* OutputValues::apply(const char* op, Anyval* a) { return list(cons(identifier(op), cons(a, nullptr))); }

Anyval* OutputValues::apply(const char* op, Anyval* a, Anyval* b) {
  return list(cons(identifier(op), cons(a, cons(b, nullptr))));
}

Anyval* OutputValues::number(std::string_view token) {
  const std::string s(token);
  const auto e = s.find('e');
  if (e == std::string::npos) return big(s.c_str(), nullptr);
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  int k = whole_number_of_text(exponent.c_str());
  if (mantissa.size() >= 2 && mantissa[0] == '.') {
    std::swap(mantissa[0], mantissa[1]);
    k -= 1;
  }
  if (k == 0) return big(mantissa.c_str(), nullptr);
  return apply("-mult", big(mantissa.c_str(), nullptr),
               apply("-POWER", big("10", nullptr), big(std::to_string(k).c_str(), nullptr)));
}

Anyval* OutputValues::imaginary_number(std::string_view token) {
  return big(nullptr, std::string(token.substr(0, token.size() - 1)).c_str());
}

Anyval* OutputValues::imaginary_unit() { return big(nullptr, "1"); }

Anyval* OutputValues::name(std::string_view token) {
  std::string s(token);
  replace_all(s, "'", "");
  replace_all(s, "`", "");
  replace_all(s, "M_00_0_", "");
  replace_all(s, "_MG_", "\\");
  if (s == "INERT_EQUALS") return identifier("-EQUALS");
  if (auto worksheet = worksheet_name_of(s)) return identifier(worksheet->c_str());
  s = unfix_name_from_maple(s);
  replace_all(s, "-bi-", "");
  return identifier(s.c_str());
}

Anyval* OutputValues::divisor_product(Cons* chain) {
  if (chain == nullptr) refuse();
  if (chain->_tl == nullptr) return chain->hd();
  return apply("-mult", chain->hd(), divisor_product(chain->tl()));
}

Anyval* OutputValues::procedure(Cons* params, Anyval* body) {
  return list(cons(identifier("-lambda"), cons(list(params), cons(body, nullptr))));
}

Anyval* OutputValues::range(Anyval* from, Anyval* to) { return value_of(aRange::mk(gc_, from, nullptr, to)); }

Anyval* OutputValues::equation(Anyval* lhs, Anyval* rhs) { return value_of(aLocalAssign::mk(gc_, lhs, rhs)); }

// (-lambda (v) body); a v that is already a list is the parameter list itself.
Anyval* OutputValues::lambda_of(Anyval* v, Anyval* body) {
  Anyval* params = v != nullptr && v->type == List ? v : list(cons(v, nullptr));
  return list(cons(identifier("-lambda"), cons(params, cons(body, nullptr))));
}

Anyval* OutputValues::derivative(Anyval* f, Anyval* v, Anyval* order) {
  for (int depth = 0; v != nullptr && v->type == List; ++depth) {
    // The kernel's form (name v order).
    if (depth > 1000 || count(items(v)) < 3) refuse();
    order = nth(items(v), 2);
    v = nth(items(v), 1);
  }
  return list(cons(identifier("NthDerivative"), cons(lambda_of(v, f), cons(order, nullptr))));
}

Anyval* OutputValues::integral(Anyval* f, Anyval* r) {
  if (f == nullptr || r == nullptr)
    return value_of(aError::mk(gc_, keys::INVAL_INTEGRAL, 0, 0, nullptr, nullptr));
  if (r->type == Ass && as<sLocalAssign>(r)->_rhs && as<sLocalAssign>(r)->_rhs->type == Rng) {
    const auto* bounds = as<sRange>(as<sLocalAssign>(r)->_rhs);
    Anyval* zero = reinterpret_cast<Anyval*>(sComplexZero);
    return anyval_format(gc_, "(SmartInteg %a %a %a TOL %a %a %a)",
                         lambda_of(static_cast<Anyval*>(as<sLocalAssign>(r)->_lhs), f),
                         bounds->_initial, bounds->_final, zero, zero, zero);
  }
  return apply("-INDEFINTEG", f, r);
}

Anyval* OutputValues::abs_derivative(Anyval* n, Anyval* x) {
  if (whole_number(n, true) == 1) return apply("-div", apply("-abs", x), x);
  return big("0", nullptr);
}

Anyval* OutputValues::ranged(Anyval* f, Anyval* r, bool sum) {
  if (r != nullptr && r->type == Ass) {
    const auto* eq = as<sLocalAssign>(r);
    if (eq->_rhs == nullptr || eq->_rhs->type != Rng) refuse();
    const auto* bounds = as<sRange>(eq->_rhs);
    Anyval* function = sum && anyval_matches(f, "(-lambda *%a *%a)")
                           ? f
                           : lambda_of(static_cast<Anyval*>(eq->_lhs), f);
    return list(cons(identifier(sum ? "-range_sum" : "-range_product"),
                     cons(function, cons(static_cast<Anyval*>(bounds->_initial),
                                         cons(static_cast<Anyval*>(bounds->_final), nullptr)))));
  }
  return apply(sum ? "-sum_2_args" : "-prod_2_args", r, f);
}

// Pieces (value, lhs < rhs); each later condition also asks for the previous bound, so that
// consecutive pieces cover adjacent intervals. An "otherwise" piece ends the function.
Anyval* OutputValues::piecewise(Cons* args) {
  Cons* pairs = nullptr;
  Cons* last = nullptr;
  Anyval* previous_rhs = nullptr;
  for (Cons* c = args; c != nullptr; c = c->tl()) {
    Anyval* value = nullptr;
    Anyval* condition = nullptr;
    if (!anyval_matches(c->hd(), "(%a %a)", &value, &condition)) continue;
    if (is_named(condition, "otherwise"))
      return anyval_format(gc_, "(-sequence ((-ifblock %c %a)))", pairs, value);
    Anyval* lhs = nullptr;
    Anyval* rhs = nullptr;
    if (!anyval_matches(condition, "(-lthan %a %a)", &lhs, &rhs)) refuse();
    if (previous_rhs != nullptr)
      condition = anyval_format(gc_, "(-lthan (-LTEQ %a %a) %a)", previous_rhs, lhs, rhs);
    Cons* cell = cons(value_of(aPair::mk(gc_, value, condition)), nullptr);
    if (last) last->_tl = cell;
    else pairs = cell;
    last = cell;
    previous_rhs = rhs;
  }
  refuse();
}

Anyval* OutputValues::real_range_condition(Anyval* e, Anyval* x) {
  const sCons* parts = items(e);
  if (parts && is_named(parts->_hd, "RealRange")) {
    Anyval* bounds[2] = {nth(parts, 1), nth(parts, 2)};
    Anyval* conditions[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
      Anyval* b = bounds[k];
      bool strict = false;
      if (anyval_matches(b, "(Open %a)", &b)) strict = true;
      if (b == nullptr) refuse();
      if (contains_infinity(b)) strict = true;
      const char* op = strict ? "-lthan" : "-LTEQ";
      conditions[k] = k == 0 ? apply(op, b, x) : apply(op, x, b);
    }
    const bool low_infinite = contains_infinity(conditions[0]);
    const bool high_infinite = contains_infinity(conditions[1]);
    if (low_infinite != high_infinite) return low_infinite ? conditions[1] : conditions[0];
    return apply("-mult", conditions[0], conditions[1]);
  }
  if (e != nullptr && e->type == Ass) {
    const auto* eq = as<sLocalAssign>(e);
    if (!DeepEquals(static_cast<Anyval*>(eq->_lhs), static_cast<Anyval*>(eq->_rhs))) refuse();
    return static_cast<Anyval*>(eq->_lhs);
  }
  if (parts && parts->_hd && parts->_hd->type == List)
    return divisor_product(static_cast<Cons*>(const_cast<sCons*>(parts)));
  return e;
}

Anyval* OutputValues::bool_solution(Anyval* cases, Anyval* x) {
  if (x == nullptr || x->type != Id) refuse();
  Anyval* nested = nested_to_matrix(gc_, cases);
  if (nested == nullptr) return real_range_condition(cases, x);
  aMatrix* m = aMatrix::cp(gc_, reinterpret_cast<aMatrix*>(nested), false);
  for (int i = 0; i < m->rows(); ++i) {
    sAnyval* element = matrix_element_slot(m, i, 0);
    if (element == nullptr) refuse();  // a plain number has no condition form
    Anyval* condition = real_range_condition(static_cast<Anyval*>(element), x);
    double& cell = m->data.rvp[i];
    if (condition != nullptr && condition->type == Num) {
      cell = as<sComplex>(condition)->data.rp;
    } else {
      cell = make_embedded(condition);
      m->_flags |= MATRIX_HAS_EMBEDDED;
    }
  }
  return reinterpret_cast<Anyval*>(m);
}

Anyval* OutputValues::application(Cons* chain) {
  if (chain == nullptr) return list(nullptr);
  const char* name = name_of(chain->hd());
  if (name == nullptr) return list(chain);
  const std::string N = name;
  Cons* args = chain->tl();
  const int n = count(args);
  Anyval* a1 = nth(args, 0);
  Anyval* a2 = nth(args, 1);
  if (N == "PIECEWISE") return piecewise(args);
  if (n == 1 && N == "__STRING__") {
    // The name was read back by name() already; a second decoding would lose back quotes.
    const char* text = name_of(a1);
    if (text == nullptr || *text == '\0') refuse();
    return value_of(aString::mk(gc_, text + 1));
  }
  if (n == 2) {
    if (N == "int") return integral(a1, a2);
    if (N == "diff" || N == "Diff") return derivative(a1, a2, big("1", nullptr));
    if (N == "-abs") return abs_derivative(a1, a2);
    if (N == "BOOL_SOLUTION") return bool_solution(a1, a2);
    if (N == "product") return ranged(a1, a2, false);
    if (N == "sum" || N == "ts_sum") return ranged(a1, a2, true);
    if (N == "arctan" || N == "atan") return apply("atan2", a2, a1);
    if (N == "series") return a1;
    if (N == "surd") return apply("-POWER", a1, apply("-div", big("1", nullptr), a2));
  }
  if (n == 3) {
    if (N == "ts_get_mat_subs") return apply("-SUBSCRIPT", a1, nth(args, 2));
    if (N == "series") return a1;
  }
  return list(chain);
}

Anyval* OutputValues::matrix(Anyval* rows) {
  const sCons* r = items(rows);
  if (rows == nullptr || rows->type != List) refuse();
  int nrows = 0, ncols = 0;
  for (const sCons* c = r; c != nullptr; c = c->_tl, ++nrows) {
    if (c->_hd == nullptr || c->_hd->type != List) refuse();
    ncols = std::max(ncols, count(items(c->_hd)));
  }
  Anyval* zero = reinterpret_cast<Anyval*>(make_number(gc_, 0, 0));
  // (-mkMatrix rows cols e11 ... ), built back to front.
  ts::gc_vector<const sCons*> row_items;
  for (const sCons* c = r; c != nullptr; c = c->_tl) row_items.push_back(items(c->_hd));
  Cons* elements = nullptr;
  for (int i = nrows - 1; i >= 0; --i)
    for (int j = ncols - 1; j >= 0; --j) {
      Anyval* e = nth(row_items[i], j);
      elements = cons(e ? e : zero, elements);
    }
  return list(cons(identifier("-mkMatrix"),
                   cons(reinterpret_cast<Anyval*>(make_number(gc_, nrows, 0)),
                        cons(reinterpret_cast<Anyval*>(make_number(gc_, ncols, 0)), elements))));
}

Anyval* OutputValues::vector(Anyval* v) {
  if (v == nullptr || v->type != List) refuse();
  Anyval* zero = reinterpret_cast<Anyval*>(make_number(gc_, 0, 0));
  ts::gc_vector<Anyval*> elements;
  for (const sCons* c = items(v); c != nullptr; c = c->_tl) elements.push_back(static_cast<Anyval*>(c->_hd));
  Cons* chain = nullptr;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) chain = cons(*it ? *it : zero, chain);
  return list(cons(identifier("-mkMatrix"),
                   cons(reinterpret_cast<Anyval*>(make_number(gc_, static_cast<double>(elements.size()), 0)),
                        cons(reinterpret_cast<Anyval*>(make_number(gc_, 1, 0)), chain))));
}

// (-sequence ((t = point) D)): the derivative D evaluated after binding t to the point.
Anyval* OutputValues::point_binding(Anyval* t, Anyval* point, Anyval* d) {
  return anyval_format(gc_, "(-sequence (%a %a))", value_of(aLocalAssign::mk(gc_, t, point)), d);
}

Anyval* OutputValues::repeated_derivative(Anyval* op, Anyval* order, Anyval* f, Anyval* point) {
  if (!is_named(op, "D")) refuse();
  Anyval* t = identifier("t");
  if (DeepEquals(point, t)) t = identifier("t1");
  if (f != nullptr && f->type == Id) f = list(cons(f, cons(t, nullptr)));
  return point_binding(t, point, derivative(f, t, order));
}

Anyval* OutputValues::first_derivative_at(Anyval* call, Anyval* point) {
  const sCons* c = items(call);
  if (c == nullptr || !is_named(c->_hd, "D")) refuse();
  return repeated_derivative(static_cast<Anyval*>(c->_hd), big("1", nullptr), nth(c, 1), point);
}

Anyval* OutputValues::partial_derivative(Anyval* op, Anyval* indices, Anyval* f, Cons* args) {
  if (!is_named(op, "D") || indices == nullptr || indices->type != List) refuse();
  ts::gc_vector<Anyval*> names;
  for (Cons* c = args; c != nullptr; c = c->tl()) {
    Anyval* a = c->hd();
    Anyval* id = nullptr;
    if (a != nullptr && a->type == Id) id = a;
    else if (!anyval_matches(a, "(%i *%...)", &id)) refuse();
    names.push_back(id);
  }
  int index = 0, k = 0;
  for (const sCons* c = items(indices); c != nullptr; c = c->_tl, ++k) {
    const int i = whole_number(c->_hd, true);
    if (k > 0 && i != index) refuse();
    index = i;
  }
  if (k == 0 || index < 1 || index > static_cast<int>(names.size())) refuse();
  Anyval* t = identifier("t");
  Cons* body_args = nullptr;
  for (int j = static_cast<int>(names.size()) - 1; j >= 0; --j)
    body_args = cons(j == index - 1 ? t : names[j], body_args);
  Anyval* body = anyval_format(gc_, "(%a ^%c)", f, body_args);
  return point_binding(t, names[index - 1], derivative(body, t, big(std::to_string(k).c_str(), nullptr)));
}

}  // namespace symbridge
