// Layouts of special forms over their raw argument values a1 ... an.
#include <cstdint>

#include "gcext/gc_containers.h"
#include "mathml/mathml_error.h"
#include "presentation_tables.h"
#include "symbridge/keywords.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"
#include "valuehelpers/value_kinds.h"
#include "value_to_int.h"

namespace mathml {
namespace {

using F = MLPresentationFactory;

void require(bool ok, const char* message) {
  if (!ok) throw MathMLError(message);
}

// The raw arguments of a form.
ts::gc_vector<Anyval*> arguments(Cons* args) {
  ts::gc_vector<Anyval*> out;
  for (Cons* c = args; c != nullptr; c = c->tl()) out.push_back(c->hd());
  return out;
}

// A one-parameter lambda: its parameter and body.
bool one_parameter_lambda(Anyval* value, Anyval** parameter, Anyval** body) {
  return anyval_matches(value, "(-lambda (%a) %a)", parameter, body);
}

MLExpr* op(F& f, const char* name) { return f.lookup_identifier(name); }

MLExpr* displayed_value(F& f, const char* name, Cons* args) {
  MLExprList items;
  for (Cons* c = args; c != nullptr; c = c->tl())
    if (!is_named(c->hd(), "-PLACEHOLDER")) items.push_back(f.translate(c->hd()));
  return f.join(name, items);
}

MLExpr* differential_of(F& f, MLExpr* variable) {
  return f.wrap("mrow", {op(f, "-differential"), variable});
}

MLExpr* definite_integral(F& f, const char* name, Cons* args) {
  const auto a = arguments(args);
  Anyval* v = nullptr;
  Anyval* body = nullptr;
  require(a.size() >= 3 && one_parameter_lambda(a[0], &v, &body), "bad def integral");
  MLExpr* low = f.translate(a[1]);
  MLExpr* high = f.translate(a[2]);
  return f.wrap("mrow", {f.wrap("msubsup", {op(f, name), low, high}), f.translate(body),
                         differential_of(f, f.translate(v))});
}

MLExpr* indefinite_integral(F& f, const char* name, Cons* args) {
  const auto a = arguments(args);
  Anyval* v = nullptr;
  Anyval* body = nullptr;
  require(a.size() == 1 && one_parameter_lambda(a[0], &v, &body), "bad indef integral");
  return f.wrap("mrow", {op(f, name), f.translate(body), differential_of(f, f.translate(v))});
}

// d/dv body for (lambda v. body), or d^n/dv^n body with the order n as the second argument.
MLExpr* derivative_of_order(F& f, Cons* args, bool with_order) {
  const auto a = arguments(args);
  Anyval* v = nullptr;
  Anyval* body = nullptr;
  require(a.size() == (with_order ? 3u : 2u) && one_parameter_lambda(a[0], &v, &body), "bad derivative");
  MLExpr* d = op(f, "-differential");
  MLExpr* times = op(f, "-mult");
  MLExpr* n = with_order ? f.translate(a[1]) : nullptr;
  auto power = [&](MLExpr* e) { return n != nullptr ? f.wrap("msup", {e, n}) : e; };
  MLExpr* top = power(d);
  MLExpr* fraction = f.wrap("mfrac", {top, f.wrap("mrow", {d, times, power(f.translate(v))})});
  return f.wrap("mrow", {fraction, times, f.translate(body)});
}

MLExpr* derivative(F& f, const char*, Cons* args) { return derivative_of_order(f, args, false); }

MLExpr* nth_derivative(F& f, const char*, Cons* args) { return derivative_of_order(f, args, true); }

MLExpr* definition(F& f, const char* name, Cons* args) {
  const auto a = arguments(args);
  require(a.size() == 2, "bad definition");
  MLExpr* left = f.translate(a[0]);
  Anyval* parameters = nullptr;
  Anyval* body = nullptr;
  if (anyval_matches(a[1], "(-lambda %l %a)", &parameters, &body)) {
    MLExpr* fenced =
        f.wrap("mfenced", f.translate_all(static_cast<Cons*>(as<sList>(parameters)->_list)));
    return f.wrap("mrow", {left, op(f, "apply_function"), fenced, op(f, name), f.translate(body)});
  }
  return f.wrap("mrow", {left, op(f, name), f.translate(a[1])});
}

// rows, columns, then the elements row by row; never read past the form.
MLExpr* matrix(F& f, const char*, Cons* args) {
  const auto a = arguments(args);
  require(a.size() >= 2, "bad matrix");
  const int64_t rows = value_to_int(a[0]);
  const int64_t cols = value_to_int(a[1]);
  const int64_t count = static_cast<int64_t>(a.size()) - 2;
  require(rows <= 0 || cols <= 0 || rows * cols <= count, "bad matrix");
  // A shape without elements shows an empty table (never rows without end).
  const int64_t shown_rows = cols > 0 ? rows : 0;
  MLExprList trs;
  for (int64_t r = 0; r < shown_rows; ++r) {
    MLExprList tds;
    for (int64_t c = 0; c < cols; ++c)
      tds.push_back(f.wrap("mtd", {f.translate(a[static_cast<size_t>(2 + r * cols + c)])}));
    trs.push_back(f.wrap("mtr", tds));
  }
  return f.wrap("mrow", {f.mo("("), f.wrap("mtable", trs), f.mo(")")});
}

MLExpr* range_operator(F& f, const char* name, Cons* args) {
  const auto a = arguments(args);
  Anyval* index = nullptr;
  Anyval* body = nullptr;
  require(a.size() == 3 && anyval_matches(a[2], "(-lambda (%i) %a)", &index, &body),
          "bad range op");
  MLExpr* under = f.wrap("mrow", {f.translate(index), f.mo("&equals;"), f.translate(a[0])});
  return f.wrap("mrow", {f.wrap("munderover", {op(f, name), under, f.translate(a[1])}),
                         f.translate(body)});
}

MLExpr* bar(F& f) { return f.mo("|"); }

MLExpr* sequence(F& f, const char*, Cons* args) {
  const auto a = arguments(args);
  require(a.size() == 1 && is_kind(a[0], List), "bad sequence op");
  return f.wrap("mrow", {bar(f), f.program_table(f.translate_all(
                                     static_cast<Cons*>(as<sList>(a[0])->_list)))});
}

// The element of a keyword argument; an infix operator takes the next two items.
MLExpr* keyword_argument(F& f, Cons*& cell) {
  Anyval* item = cell->hd();
  cell = cell->tl();
  if (translate_as_infix_binary(item) == nullptr) return f.translate(item);
  const char* name = nullptr;
  Anyval* inner = nullptr;
  if (is_kind(item, Id)) name = identifier_name(item);
  else if (is_kind(item, SymExpr)) name = as<sSymbolicExpression>(item)->data.val;
  else if (anyval_matches(item, "(-SYMBOLIC_EVAL %a)", &inner) && is_kind(inner, Id))
    name = identifier_name(inner);
  require(name != nullptr && cell != nullptr && cell->tl() != nullptr, "bad keyword expr");
  MLExpr* left = f.translate(cell->hd());
  MLExpr* right = f.translate(cell->tl()->hd());
  cell = cell->tl()->tl();
  return f.join(name, {left, right});
}

MLExpr* keyword_expression(F& f, const char*, Cons* args) {
  const auto a = arguments(args);
  Cons* items = nullptr;
  require(a.size() == 2 && anyval_matches(a[1], "(-NUMERIC_EVAL (%...))", &items),
          "bad keyword expr");
  MLExpr* e = f.translate(a[0]);
  Cons* cell = flatten_keyword_list(f.gc(), items);
  MLExprList groups;
  while (cell != nullptr) {
    const char* keyword = keyword_name(cell->hd());
    require(keyword != nullptr, "bad keyword expr");
    MLExprList group{f.make_simple("mtext", keyword)};
    cell = cell->tl();
    while (cell != nullptr && keyword_name(cell->hd()) == nullptr) {
      group.push_back(op(f, "-key_comma"));
      group.push_back(keyword_argument(f, cell));
    }
    groups.push_back(f.make_sequence(group));
  }
  if (groups.empty()) return e;
  if (groups.size() == 1) return f.wrap("mrow", {e, op(f, "-space"), groups[0]});
  return f.wrap("mrow", {e, op(f, "-space"), f.wrap("mrow", {bar(f), f.program_table(groups)})});
}

MLExpr* subscript(F& f, const char*, Cons* args) {
  const auto a = arguments(args);
  require(a.size() == 2 && is_kind(a[1], List), "bad subscript");
  MLExpr* base = f.translate(a[0]);
  Cons* indices = static_cast<Cons*>(as<sList>(a[1])->_list);
  const bool superscript = indices != nullptr && is_named(indices->hd(), "..");
  if (superscript) indices = indices->tl();
  require(indices != nullptr, "bad subscript");
  MLExpr* index = f.join("-comma", f.translate_all(indices));
  if (!superscript) return f.wrap("msub", {base, index});
  return f.wrap("msup", {base, f.wrap("mrow", {op(f, "-lthan"), index, op(f, "-gthan")})});
}

MLExpr* limit(F& f, const char* name, Cons* args) {
  const auto a = arguments(args);
  Anyval* v = nullptr;
  Cons* more = nullptr;
  Anyval* body = nullptr;
  require(a.size() == 2 && anyval_matches(a[0], "(-lambda (%a %...) %a)", &v, &more, &body),
          "bad limit");
  MLExpr* point = f.translate(a[1]);
  if (std::string_view(name) != "-LIMIT") point = f.wrap("msup", {point, op(f, name)});
  MLExpr* under = f.wrap("mrow", {f.translate(v), f.mo("&rightarrow;"), point});
  return f.wrap("mrow", {f.wrap("munder", {op(f, "-LIMIT"), under}), f.translate(body)});
}

MLExpr* if_block(F& f, const char*, Cons* args) {
  const auto a = arguments(args);
  require(a.size() == 2 && is_kind(a[0], List), "bad ifblock");
  MLExpr* space = op(f, "-space");
  MLExprList rows;
  for (Cons* c = static_cast<Cons*>(as<sList>(a[0])->_list); c != nullptr; c = c->tl()) {
    Anyval* value = nullptr;
    Anyval* condition = nullptr;
    if (is_kind(c->hd(), APair)) {
      value = static_cast<Anyval*>(as<sPair>(c->hd())->_first);
      condition = static_cast<Anyval*>(as<sPair>(c->hd())->_second);
    } else if (!anyval_matches(c->hd(), "(%a %a)", &value, &condition)) {
      continue;
    }
    if (value == nullptr || condition == nullptr) continue;
    Cons* statements = nullptr;
    if (anyval_matches(value, "(-sequence %...)", &statements)) {
      rows.push_back(f.make_sequence({op(f, "-if"), space, f.translate(condition)}));
      rows.push_back(f.translate(value));
    } else {
      rows.push_back(f.make_sequence(
          {f.translate(value), space, op(f, "-if"), space, f.translate(condition)}));
    }
  }
  Anyval* otherwise = a[1];
  if (anyval_matches(otherwise, "-not_available")) {
  } else if (anyval_matches(otherwise, "(-sequence *%...)")) {
    rows.push_back(op(f, "-otherwise"));
    rows.push_back(f.translate(otherwise));
  } else {
    rows.push_back(f.make_sequence({f.translate(otherwise), space, op(f, "-otherwise")}));
  }
  return f.program_table(rows);
}

MLExpr* if_function(F& f, const char* name, Cons* args) {
  const auto a = arguments(args);
  require(a.size() == 3, "bad if statement");
  if (anyval_matches(a[2], "-not_available")) {
    Anyval* form = anyval_format(f.gc(), "(((%a %a)) %a)", a[1], a[0], a[2]);
    return if_block(f, "-ifblock", static_cast<Cons*>(as<sList>(form)->_list));
  }
  return f.apply_function(name, f.translate_all(args));
}

MLExpr* special_identifier(F& f, const char*, Cons* args) {
  const auto a = arguments(args);
  require(a.size() == 1 && is_kind(a[0], Str), "bad -SPECIAL_ID");
  return f.make_plain_identifier(as<sString>(a[0])->data.val);
}

struct Row {
  const char* name;
  SpecialLayout layout;
};

constexpr Row ROWS[] = {
    {"-OVALUE", displayed_value},
    {"SmartInteg", definite_integral},
    {"-INDEFINTEG", indefinite_integral},
    {"-DERIVATIVE", derivative},
    {"NthDerivative", nth_derivative},
    {"-DEFINE", definition}, {"-GLOBEQ", definition},
    {"-mkMatrix", matrix},
    {"-range_sum", range_operator}, {"-range_product", range_operator},
    {"-sequence", sequence},
    {"KEYWORD_EXPR", keyword_expression},
    {"-SUBSCRIPT", subscript},
    {"-LIMIT", limit}, {"-LIMITPLUS", limit}, {"-LIMITMIN", limit},
    {"-ifblock", if_block},
    {"if", if_function},
    {"-SPECIAL_ID", special_identifier},
};

}  // namespace

void fill_special_table(std::map<std::string, SpecialLayout, std::less<>>& table) {
  for (const Row& row : ROWS) table[row.name] = row.layout;
}

}  // namespace mathml
