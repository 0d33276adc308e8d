// The closing call of a solve block for engine version 9: the call of "-Solve" stands in
// place of the close, reading the block through the static environment, and the solve request
// placed after the node's own defines ERR.
#include "gcext/gc_containers.h"
#include "processor.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/engine_support.h"
#include "valuetemplates/template_reader.h"

namespace {

// (head ^items) as a list value.
Anyval* headed_list(ItsAllocator* gc, const char* head, Cons* items) {
  return value_of(aList::mk(gc, Cons::mk(gc, value_of(aIdentifier::mk(gc, head)), items), 0));
}

}  // namespace

Anyval* CProcessor::legacySolveCall(Anyval* const* leading, int type, Anyval* objective,
                                    Cons* unknowns, Cons* variables, Cons* shapes,
                                    Anyval* trailing) {
  ItsAllocator* gc = gc_;
  enum { MAXIMIZE_TYPE = 2, MINERR_TYPE = 3 };

  Cons* relations = nullptr;
  Cons* constraints = blockConstraints(value_of(aList::mk(gc, unknowns, 0)), &relations);
  // Built back to front, so the wrapped lambdas keep the constraints' order.
  ts::gc_vector<Anyval*> lambdas;
  for (const sCons* c = constraints; c != nullptr; c = c->_tl)
    lambdas.push_back(static_cast<Anyval*>(c->_hd));
  Cons* wrapped = nullptr;
  for (auto it = lambdas.rbegin(); it != lambdas.rend(); ++it)
    wrapped = Cons::mk(gc, replacer_.Replace("(%SYMBOLIC_EVAL %replace0)", 1, *it), wrapped);
  Anyval* cs = anyval_format(
      gc, "(-symbolic_switch %a %a)",
      replacer_.Replace("(%NUMERIC_EVAL %replace0)", 1, headed_list(gc, "-mkListWithUnits", wrapped)),
      replacer_.Replace("(%NUMERIC_EVAL %replace0)", 1,
                        headed_list(gc, "-mkListWithUnits", constraints)));
  Anyval* rs = replacer_.Replace("(%NUMERIC_EVAL %replace0)", 1, headed_list(gc, "-mkList", relations));
  int64_t count = 0;
  for (const sCons* c = unknowns; c != nullptr; c = c->_tl) ++count;
  Anyval* n = value_of(make_number(gc, static_cast<double>(count), 0));
  Anyval* gt = replacer_.Replace(
      "(%lambda () %replace0)", 1,
      replacer_.Replace("(%NUMERIC_EVAL %replace0)", 1,
                        headed_list(gc, "-mkListWithUnits", unknowns)));
  Anyval* uv = anyval_format(gc, "(-mkListWithUnits   (-lambda %c (-NUMERIC_EVAL (-mkListOfUV ^%c))))",
                             unknowns, variables);
  Anyval* gs = replacer_.Replace("(%symbolic_switch %replace0 %replace1)", 2,
                                 anyval_format(gc, "(-NUMERIC_EVAL (-mkList ^%c))", shapes),
                                 value_of(make_number(gc, 0, 0)));
  Anyval* definition_cell = anyval_format(gc, "(-lambda () (-mkListWithUnits 0))");

  solveRequest_ = ceComputeRequest::mk(
      gc, Defn::mk(gc, value_of(aIdentifier::mk(gc, "ERR")),
                   replacer_.Replace("(%get_ERR %STATIC_ENV)", 0)),
      false);
  return anyval_format(gc, "(-Solve %a %a %a %n %a %a %a %a %a %a -STATIC_ENV %n %a %a %a)",
                       leading[0], leading[1], leading[2], type == MINERR_TYPE ? 1 : 0, objective,
                       cs, rs, n, gt, uv, type == MAXIMIZE_TYPE ? 1 : 0, gs, trailing,
                       definition_cell);
}
