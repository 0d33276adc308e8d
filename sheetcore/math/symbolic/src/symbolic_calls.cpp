#include "sheetmath/symbolic_calls.h"

#include <cstdio>
#include <string>

#include "symbridge/keywords.h"
#include "valuehelpers/value_casts.h"
#include "valuetemplates/template_reader.h"

namespace {

using A = SymbolicArgs;

constexpr int kEvalf = 534;
constexpr int kSeries = 603;
constexpr int kMostDigits = 4000;

constexpr SymbolicCommandRow kCommands[] = {
    {510, "On_IDM_COEFFS", "(tsry_coeffs %a %a)", A::PQ, true},
    {511, "On_IDM_COLLECT_ON_TERM", "(tsry_collect %a %a)", A::PQ, true},
    {528, "On_IDM_DIFFERENTIATE", "(tsry_diff_at_pt (-lambda (%a) %a) %a %a)", A::QPQQ, true},
    {533, "On_IDM_EVALC", "(tsry_menu_evalc %a)", A::Q, false},
    {534, "On_IDM_EVALF", "(tsry_menu_evalf %a)", A::Q, false},
    {535, "On_IDM_EVALUATE", "(tsry_menu_eval %a)", A::Q, false},
    {536, "On_IDM_EXPAND_POLYNOMIAL", "(tsry_expand %a)", A::Q, false},
    {537, "On_IDM_FACTOR_POLYNOMIAL", "(tsry_mfactor %a)", A::Q, false},
    {538, "On_IDM_FOURIER", "(tsry_fourier %a %a)", A::PQ, true},
    {560, "On_IDM_INTEGRATE", "(tsry_menu_int %a %a)", A::PQ, true},
    {561, "On_IDM_INVFOURIER", "(tsry_ifourier %a %a)", A::PQ, true},
    {562, "On_IDM_INVLAPLACE", "(tsry_ilaplace %a %a)", A::PQs, true},
    {563, "On_IDM_INVZTRANS", "(tsry_iztrans %a %a)", A::PQ, true},
    {564, "On_IDM_LAPLACE", "(tsry_laplace %a %a)", A::PQ, true},
    {567, "On_IDM_MATRIX_DETERMINANT", "(tsry_det %a)", A::Q, false},
    {568, "On_IDM_MATRIX_INVERSE", "(tsry_inverse %a)", A::Q, false},
    {569, "On_IDM_MATRIX_TRANSPOSE", "(menu_tsry_transpose %a)", A::Q, false},
    {572, "On_IDM_PARTIAL_FRACTION", "(tsry_menu_convert %a parfrac %a)", A::PQ, true},
    {595, "On_IDM_SIMPLIFY", "(tsry_simplify %a)", A::Q, false},
    {597, "On_IDM_SOLVE_ON_VARIABLE", "(tsry_menu_solve %a %a)", A::PQ, true},
    {601, "On_IDM_SUBSTITUTE", "(tsry_menu_eval (subs (-subs_assign %a %a) (-SYMBOLIC_QUOTE %a)))", A::QCP, true},
    {603, "On_IDM_TAYLOR", "(KEYWORD_EXPR %a (-NUMERIC_EVAL %a))", A::Series, true},
    {618, "On_IDM_ZTRANS", "(tsry_ztrans %a %a)", A::PQ, true},
};

bool is_number(const Anyval* v) { return v != nullptr && (v->type == Num || v->type == BigComplex); }

Anyval* series_call(ItsAllocator* gc, const SymbolicCommandRow& row, const SymbolicCallInputs& in) {
  Anyval* s = in.order > 0
                  ? anyval_format(gc, "`(dead_series ,(-SYMBOLIC_EVAL %a) ,(-SYMBOLIC_EVAL %n))", in.selection, in.order)
                  : anyval_format(gc, "`(dead_series ,(-SYMBOLIC_EVAL %a) ,(-SYMBOLIC_EVAL Order))", in.selection);
  if (in.assume_positive)
    return anyval_format(gc, "(ts_assume_positive (-NUMERIC_EVAL `(KEYWORD_EXPR %a ,%a)))", in.whole, s);
  return anyval_format(gc, row.call, in.whole, s);
}

}  // namespace

std::span<const SymbolicCommandRow> symbolic_commands() { return kCommands; }

namespace {

// N of a statement "NAME:=N" (blanks and a closing ";" allowed), within 1 to 4000; else 0.
int assigned_number(const char* statement, const char* name) {
  if (statement == nullptr) return 0;
  const std::string pattern = std::string(" ") + name + " := %d %n";
  int n = 0;
  int end = 0;
  if (std::sscanf(statement, pattern.c_str(), &n, &end) != 1) return 0;
  for (const char* rest = statement + end; *rest != '\0'; ++rest)
    if (*rest != ';' && *rest != ' ') return 0;
  return n >= 1 && n <= kMostDigits ? n : 0;
}

}  // namespace

int precision_digits(const char* statement) { return assigned_number(statement, "Digits"); }
int series_order(const char* statement) { return assigned_number(statement, "Order"); }

const SymbolicCommandRow* find_symbolic_command(int id) {
  for (const SymbolicCommandRow& row : kCommands)
    if (row.id == id) return &row;
  return nullptr;
}

Anyval* build_symbolic_call(ItsAllocator* gc, int command, const SymbolicCallInputs& in,
                            bool& result_for_selection) {
  result_for_selection = true;
  const SymbolicCommandRow* row = find_symbolic_command(command);
  if (gc == nullptr || row == nullptr || in.whole == nullptr || in.selection == nullptr) return nullptr;
  if (row->args == A::QCP && in.clipboard == nullptr) return nullptr;
  if (row->whole) result_for_selection = false;
  Anyval* P = in.whole;
  Anyval* Q = in.selection;
  if (row->args == A::Series) return series_call(gc, *row, in);
  Anyval* call = nullptr;
  switch (row->args) {
    case A::Q:
      call = row->id == kEvalf && in.digits > 0 ? anyval_format(gc, "(evalf %a %n)", Q, in.digits)
                                                : anyval_format(gc, row->call, Q);
      break;
    case A::PQ: call = anyval_format(gc, row->call, P, Q); break;
    case A::QPQQ: call = anyval_format(gc, row->call, Q, P, Q, Q); break;
    case A::PQs: call = anyval_format(gc, row->call, P, is_number(Q) ? anyval_format(gc, "s") : Q); break;
    case A::QCP: call = anyval_format(gc, row->call, Q, in.clipboard, P); break;
    case A::Series: break;
  }
  if (call != nullptr && in.assume_positive)
    call = anyval_format(gc, "(ts_assume_positive %a)", maple_quote(gc, call, false));
  return call;
}

ceComputeRequest* symbolic_call_request(ItsAllocator* gc, Anyval* call, unsigned long engine_version) {
  if (gc == nullptr || call == nullptr) return nullptr;
  Anyval* e = engine_version > 9
                  ? anyval_format(gc, "(-EVAL (Compile 0 '(-SYMBOLIC_EVAL %a)))", call)
                  : anyval_format(gc, "(-EVAL (Evaluate ( Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL %a)))))", call);
  return ceComputeRequest::mk(gc, _Eval, e, nullptr, nullptr, false);
}

ceComputeRequest* kernel_statement_request(ItsAllocator* gc, const char* statement,
                                           unsigned long engine_version) {
  if (gc == nullptr || statement == nullptr) return nullptr;
  Anyval* text = value_of(aSymbolicExpression::mk(gc, statement, 0));
  Anyval* e = engine_version >= 10 ? anyval_format(gc, "(-EVAL (-SYMBOLIC_EVAL (-maple_eval %a)))", text)
                                   : anyval_format(gc, "(-EVAL (-SYMBOLIC_EVAL %a))", text);
  return ceComputeRequest::mk(gc, _Eval, e, nullptr, nullptr, false);
}

ceComputeRequest* processSymbolicCommand(ItsAllocator* gc, unsigned long engine_version, bool assume_positive,
                                         ceComputeRequest* whole, ceComputeRequest* selection,
                                         Anyval* clipboard, int command, bool& result_for_selection,
                                         const char* statement) {
  result_for_selection = true;
  if (whole == nullptr || whole->_compute_request_type != _Eval || whole->_anyval == nullptr) return nullptr;
  SymbolicCallInputs in;
  in.whole = static_cast<Anyval*>(whole->_anyval);
  in.selection = selection != nullptr && selection->_compute_request_type == _Eval
                     ? static_cast<Anyval*>(selection->_anyval)
                     : nullptr;
  in.clipboard = clipboard;
  in.assume_positive = assume_positive;
  in.digits = command == kEvalf ? precision_digits(statement) : 0;
  in.order = command == kSeries ? series_order(statement) : 0;
  Anyval* call = build_symbolic_call(gc, command, in, result_for_selection);
  return symbolic_call_request(gc, call, engine_version);
}
