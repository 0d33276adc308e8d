// Layouts of operators over their translated arguments x1 ... xn.
#include <cstring>

#include "mathml/mathml_error.h"
#include "presentation_tables.h"

namespace mathml {
namespace {

using F = MLPresentationFactory;
using L = const MLExprList&;

void require(bool ok, const char* message) {
  if (!ok) throw MathMLError(message);
}

MLExpr* op(F& f, const char* name) { return f.lookup_identifier(name); }

MLExpr* infix(F& f, const char* name, L x) { return f.join(name, x); }

MLExpr* divide(F& f, const char*, L x) {
  require(x.size() == 2, "wrong number of args to div op");
  return f.wrap("mfrac", {x[0], x[1]});
}

MLExpr* superscript(F& f, const char*, L x) {
  require(x.size() == 2, "wrong number of args to superscript op");
  return f.wrap("msup", {x[0], x[1]});
}

MLExpr* prefix(F& f, const char* name, L x) {
  require(x.size() == 1, "too many arguments");
  return f.wrap("mrow", {op(f, name), x[0]});
}

MLExpr* postfix(F& f, const char* name, L x) {
  require(x.size() == 1, "too many arguments");
  return f.wrap("mrow", {x[0], op(f, name)});
}

MLExpr* transpose(F& f, const char* name, L x) {
  require(x.size() == 1, "too many arguments");
  return f.wrap("msup", {x[0], op(f, name)});
}

MLExpr* overscript(F& f, const char* name, L x) {
  require(x.size() == 1, "wrong number of args to overscript op");
  return f.wrap("mover", {x[0], op(f, name)});
}

MLExpr* square_root(F& f, const char*, L x) {
  require(x.size() == 1, "bad square root");
  return f.wrap("msqrt", {x[0]});
}

MLExpr* nth_root(F& f, const char*, L x) {
  require(x.size() == 2, "bad nth root");
  return f.wrap("mroot", {x[1], x[0]});
}

MLExpr* absolute(F& f, const char* name, L x) {
  require(x.size() == 1, "abs takes one arg");
  return f.wrap("mrow", {op(f, name), x[0], op(f, name)});
}

MLExpr* parens(F& f, const char*, L x) {
  require(x.size() == 1, "bad parens");
  return f.wrap("mfenced", {f.wrap("mrow", {x[0]})});
}

MLExpr* fenced(F& f, const char*, L x) { return f.wrap("mfenced", x); }

MLExpr* range(F& f, const char*, L x) {
  require(x.size() == 2 || x.size() == 3, "bad range");
  if (x.size() == 2) return f.join("-range", x);
  return f.join("-range", {f.join("-comma", {x[0], x[1]}), x[2]});
}

// for x1 in x2: x3, as a two-row table.
MLExpr* for_loop(F& f, const char*, L x) {
  require(x.size() == 3, "bad for loop");
  MLExpr* head = f.wrap("mrow", {f.make_simple("mtext", "for "), op(f, "-space"),
                                 x[0], op(f, "-member"), x[1]});
  return f.wrap("mrow", {f.program_table({head, x[2]})});
}

MLExpr* while_loop(F& f, const char*, L x) {
  require(x.size() == 2, "bad while loop");
  MLExpr* head = f.wrap("mrow", {f.make_simple("mtext", "while "),
                                 op(f, "-space"), x[0]});
  return f.wrap("mrow", {f.program_table({head, x[1]})});
}

MLExpr* evaluation(F&, const char*, L x) {
  require(x.size() == 1, "too many args");
  return x[0];
}

MLExpr* displayed(F&, const char*, L x) {
  require(!x.empty(), "no args");
  return x[0];
}

MLExpr* force_prefix(F& f, const char*, L x) {
  return f.wrap("mrow", F::interleave(x, op(f, "apply_function")));
}

MLExpr* force_infix(F& f, const char*, L x) {
  require(!x.empty(), "too few arguments");
  return f.wrap("mrow", F::interleave(MLExprList(x.begin() + 1, x.end()), x[0]));
}

MLExpr* force_postfix(F& f, const char*, L x) {
  require(!x.empty(), "too few arguments");
  MLExprList items(x.begin() + 1, x.end());
  items.push_back(x[0]);
  return f.wrap("mrow", F::interleave(items, op(f, "apply_function")));
}

MLExpr* unsupported(F&, const char*, L) { throw MathMLError("unsupported operator"); }

// The operator under its first argument, then the last argument.
MLExpr* big_operator(F& f, const char* name, L x) {
  require(!x.empty(), "bad range op");
  return f.wrap("mrow", {f.wrap("munder", {op(f, name), x[0]}), x.back()});
}

MLExpr* mixed_number(F& f, const char*, L x) {
  require(x.size() >= 2, "bad mixed number");
  return f.wrap("mrow", {x[0], f.wrap("mfrac", MLExprList(x.begin() + 1, x.end()))});
}

MLExpr* return_statement(F& f, const char* name, L x) {
  MLExprList items{op(f, name)};
  for (MLExpr* e : x) {
    items.push_back(op(f, "-thinspace"));
    items.push_back(e);
  }
  return f.wrap("mrow", items);
}

struct Row {
  const char* name;
  OperatorLayout layout;
};

constexpr Row ROWS[] = {
    {"-plus", infix}, {"-sub", infix}, {"-mult", infix}, {"-localassign", infix},
    {"-mult-times-in", infix}, {"-mult-times-out", infix}, {"-CROSSPROD", infix},
    {"-lthan", infix}, {"-gthan", infix}, {"-GTEQ", infix}, {"-LTEQ", infix},
    {"-NOTEQUALS", infix}, {"-EQUALS", infix}, {"-xor", infix}, {"-and", infix},
    {"-or", infix}, {"-COMPUTE", infix}, {"-SOLVE", infix},
    {"-div", divide},
    {"-POWER", superscript}, {"-better_POWER", superscript},
    {"-NEG", prefix}, {"-sigma_sum", prefix}, {"-not", prefix},
    {"-FACTORIAL", postfix},
    {"-Transpose", transpose},
    {"-vectorize", overscript}, {"-conjugate", overscript},
    {"-sqrt", square_root},
    {"-NTHROOTOP", nth_root},
    {"-abs", absolute},
    {"-PARENS", parens},
    {"-fenced", fenced},
    {"-range", range},
    {"-for", for_loop},
    {"-while", while_loop},
    {"-SYMBOLIC_EVAL", evaluation}, {"-NUMERIC_EVAL", evaluation},
    {"-ODISP", displayed},
    {"-FORCE_PREFIX", force_prefix},
    {"-FORCE_INFIX", force_infix},
    {"-FORCE_POSTFIX", force_postfix},
    {"-FORCE_INFIX_TREE", unsupported},
    {"-sum_op", big_operator}, {"-prod_op", big_operator},
    {"-mixednum", mixed_number},
    {"-return", return_statement},
};

}  // namespace

void fill_operator_table(std::map<std::string, OperatorLayout, std::less<>>& table) {
  for (const Row& row : ROWS) table[row.name] = row.layout;
}

}  // namespace mathml
