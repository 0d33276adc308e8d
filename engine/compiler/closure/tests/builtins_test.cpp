// Built-in function nodes, unit rules, call signatures, value and unit parts, compile-time
// evaluation.
#include "closure_fixture.h"
#include "closure/builtins.h"
#include "closure/signatures.h"
#include "closure/unit_parts.h"
#include "compiler/interning.h"

namespace closure_test {
namespace {

Anyval* count_entry(XfnCallContext*, int32_t count, Anyval**) { return num(count); }

class Builtins : public ClosureTest {
 protected:
  // A function value over a record of that name, signature and unit rule.
  aFunction* function(const char* name, const char* rule, sFunctionInfo* signature = Any_to_Any,
                      Cons* hidden = nullptr) {
    sXfnFuncInfo record{};
    record.fun_info = signature;
    record.english_name = aString::mk(gc(), name);
    record._Unit = rule != nullptr ? aString::mk(gc(), rule) : nullptr;
    record._hidden_args = hidden;
    return aFunction::mk(gc(), record, nullptr);
  }
};

TEST_F(Builtins, SignatureNames) {
  struct Row {
    const char* text;
    int position;
    int consumed;
  } rows[] = {
      {"uvcall", 1, 6},          {"value_to_value", 4, 14}, {"unit_to_unit", 7, 12},
      {"uv_to_uv (x)", 1, 8},    {"uv_to_value", 2, 11},    {"typed_uv_to_unit", 3, 10},
      {"value_to_unit", 5, 13},  {"valcall", 0, 0},         {"-EqDims", 0, 0},
  };
  for (const Row& r : rows) {
    int consumed = -1;
    EXPECT_EQ(signature_by_name(r.text, &consumed), signature_at(r.position)) << r.text;
    EXPECT_EQ(consumed, r.consumed) << r.text;
  }
  EXPECT_EQ(signature_at(0), nullptr);
  EXPECT_EQ(signature_at(16), nullptr);
  EXPECT_EQ(signature_at(13), signature_at(1));
  EXPECT_FALSE(signature_at(SIG_UNIT_RULE)->vectorizable());
  EXPECT_TRUE(signature_at(SIG_UV_TO_UNIT)->produces_unit());
}

TEST_F(Builtins, CallNodesByUnitRule) {
  struct Row {
    const char* rule;
    const char* node;  // the call node's text
  } rows[] = {
      {nullptr, "{f}"},                 // value function f, unit function StripUnit
      {"valcall", "f"},                 // the built-in alone
      {"typed_uv_to_unit", "f"},
      {"-EqDims", "{f}"},
      {"-special_case_ABS", "{f}"},
      {"inline_uv_to_uv (-lambda (a) a)", "(lambda (a) a)"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(closure_text(builtin_call_node(function("f", r.rule))), r.node)
        << (r.rule ? r.rule : "no rule");
  auto* plain = builtin_call_node(function("f", nullptr))->as_stdcall_function();
  EXPECT_EQ(plain->unit_function, core_operator(CORE_StripUnit));
  EXPECT_EQ(plain->value_function->signature(), signature_at(SIG_BUILTIN_DEFAULT));
  auto* eq = builtin_call_node(function("f", "-EqDims"))->as_stdcall_function();
  EXPECT_EQ(eq->unit_function, core_operator(CORE_EqDims)) << "a named built-in's operator";
  auto* special = builtin_call_node(function("f", "-special_case_ABS"))->as_stdcall_function();
  EXPECT_EQ(special->unit_function, core_operator(CORE_EqDims));
  EXPECT_EQ(builtin_call_node(function("f", "typed_uv_to_unit"))->signature(),
            signature_at(SIG_UV_TO_UNIT));
  EXPECT_EQ(builtin_call_node(function("f", "valcall"))->signature(),
            signature_at(SIG_BUILTIN_DEFAULT));
  asn* inlined = builtin_call_node(function("f", "unit_uv_to_uv (-lambda (a b) a)"))
                     ->as_stdcall_function()->unit_function;
  EXPECT_EQ(inlined->signature(), signature_at(SIG_UV_TO_UV))
      << "the expression begins right after the signature name";
  EXPECT_EQ(builtin_call_node(function("-sqrt", nullptr))->as_stdcall_function()->value_function,
            core_operator(CORE_sqrt))
      << "a built-in named like an operator is that operator";
  for (const char* rule : {"typed_nonsense", "unit_-special_case", "-no_such_builtin", "(1 2)"}) {
    try {
      asn* node = builtin_call_node(function("f", rule));
      ADD_FAILURE() << rule << " gave " << closure_text(node);
    } catch (const char* text) {
      EXPECT_STREQ(text, "up") << rule;
    }
  }
}

TEST_F(Builtins, PairCallsSplitValueAndUnit) {
  asn_variable* a = make_variable(intern_identifier("a"), nullptr, 0, 0);
  asn_variable* b = make_variable(intern_identifier("b"), nullptr, 0, 0);
  asn_variable* i = make_variable(intern_identifier("i"), nullptr, 0, 0);
  asn* node = builtin_call_node(function("f", "-EqDims"));
  asn_stdcall_function* s = node->as_stdcall_function();
  asn_list* args = make_list(a, make_list(b, make_list(i, nullptr)));
  EXPECT_EQ(closure_text(pair_call(s->value_function, s->unit_function, args, false, 0, 1)),
            "(uv (EqDims (unit_of a) (unit_of b)) (f (value_of a) (value_of b) (value_of i)))")
      << "the implicit argument is left out of the unit call";
  EXPECT_EQ(closure_text(pair_call(s->value_function, s->unit_function, args, true, 0, 5)),
            "(uv (EqDims) (~f (value_of a) (value_of b) (value_of i)))");
  cstate().units_off = true;
  EXPECT_EQ(closure_text(pair_call(s->value_function, s->unit_function, args, false, 0, 0)),
            "(f (value_of a) (value_of b) (value_of i))");
  cstate().units_off = false;
  asn_lambda* l = function_as_lambda(
      builtin_call_node(function("g", nullptr, Any_Any_to_Any))->as_stdcall_function(), 0, false, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->parameter_count, 2);
  EXPECT_EQ(function_as_lambda(builtin_call_node(function("v", nullptr, Variable_to_Any))
                                   ->as_stdcall_function(),
                               0, false, 0),
            nullptr)
      << "no lambda for any number of arguments";
}

TEST_F(Builtins, ValueAndUnitParts) {
  asn_variable* v = make_variable(intern_identifier("v"), nullptr, 0, 0);
  asn_variable* p = make_variable(intern_identifier("p"), nullptr, VAR_PLAIN_VALUE, 0);
  asn_variable* u = make_variable(intern_identifier("u"), nullptr, VAR_UNIT, 0);
  asn* uv = make_apply2(core_operator(CORE_uv), u, p);
  EXPECT_EQ(uv->value_part(true), p);
  EXPECT_EQ(uv->unit_part(true), u);
  EXPECT_EQ(v->value_part(true), nullptr);
  EXPECT_EQ(closure_text(v->value_part(false)), "(value_of v)");
  EXPECT_EQ(p->value_part(true), p);
  EXPECT_EQ(p->unit_part(true), dimensionless_unit_literal());
  EXPECT_EQ(u->unit_part(true), u);
  EXPECT_EQ(make_number(0)->unit_part(true), indeterminate_unit_literal());
  EXPECT_EQ(make_number(2)->unit_part(true), dimensionless_unit_literal());
  record_known_value(v->record, uv);
  EXPECT_EQ(v->value_part(true), p) << "through the known value";
  p->record->flags |= VAR_ASSIGNED;
  EXPECT_EQ(v->value_part(true), nullptr) << "a part that may change is not taken";
  asn_lambda* l = make_lambda(0, make_varlist(make_temporary(0), nullptr), one_literal());
  asn_lambda* value = value_lambda(l);
  EXPECT_TRUE(value->units_off);
  EXPECT_EQ(value_lambda(value), value);
  EXPECT_EQ(l->value_part(false)->as_lambda()->parameters->var()->identifier()->name()[0], 'v');
}

TEST_F(Builtins, RuleQueriesAndImplicitArguments) {
  EXPECT_TRUE(plain_unit_rule(function("f", nullptr)));
  EXPECT_TRUE(plain_unit_rule(function("f", "-VDimless")));
  EXPECT_FALSE(plain_unit_rule(function("f", "valcall")));
  EXPECT_TRUE(valcall_rule(function("f", "valcall")));
  EXPECT_TRUE(inline_rule(function("f", "inline_uv_to_uv x")));
  EXPECT_TRUE(special_case_rule(function("f", "-special_case_X")));
  EXPECT_EQ(typed_signature(function("f", "typed_value_to_unit")), signature_at(SIG_VALUE_TO_UNIT));
  EXPECT_EQ(typed_signature(function("f", "uvcall")), nullptr);
  EXPECT_TRUE(is_reduction_operator(value(function("-range_sum", nullptr))));
  EXPECT_FALSE(is_reduction_operator(value(function("-range", nullptr))));
  Cons* hidden = Cons::mk(gc(), value(aIdentifier::mk(gc(), "TOL")),
                          Cons::mk(gc(), value(aIdentifier::mk(gc(), "ORIGIN")), nullptr));
  EXPECT_EQ(implicit_argument_count(function("f", nullptr, Any_to_Any, hidden)), 2);
  EXPECT_EQ(implicit_argument_count(nullptr), 0);
}

TEST_F(Builtins, FoldsConstantCallsOfOneToSixArguments) {
  sXfnFuncInfo counter{};
  counter.fun_info = Variable_to_Any;
  counter.english_name = aString::mk(gc(), "count");
  counter.Execute = xfn_entry(&count_entry);
  asn_list* args = nullptr;
  for (int n = 1; n <= 7; ++n) {
    args = make_list(make_number(n), args);
    asn* folded = fold(&counter, args);
    if (n <= 6)
      EXPECT_EQ(folded != nullptr ? closure_text(folded) : "none", std::to_string(n));
    else
      EXPECT_EQ(folded, nullptr) << "seven arguments are not evaluated";
  }
  EXPECT_EQ(fold(&counter, nullptr), nullptr);
  EXPECT_EQ(fold(&counter, make_list(make_temporary(0), nullptr)), nullptr)
      << "a variable argument";
  EXPECT_EQ(fold(nullptr, make_list(one_literal(), nullptr)), nullptr);
  sXfnFuncInfo binary = counter;
  binary.fun_info = Any_Any_to_Any;
  binary.Execute = xfn_entry(static_cast<Anyval* (*)(XfnCallContext*, Anyval*, Anyval*)>(&::add));
  EXPECT_EQ(fold(&binary, make_list(one_literal(), nullptr)), nullptr) << "arity mismatch";
  EXPECT_EQ(closure_text(fold(&binary, make_list(one_literal(), make_list(one_literal(), nullptr)))),
            "2");
  binary.Execute = xfn_entry(static_cast<Anyval* (*)(XfnCallContext*, Anyval*, Anyval*)>(
      [](XfnCallContext* ctx, Anyval*, Anyval*) -> Anyval* {
        return value(mkError(ctx, "nope", 0));
      }));
  EXPECT_EQ(fold(&binary, make_list(one_literal(), make_list(one_literal(), nullptr))), nullptr)
      << "an error result";
  binary.Execute = xfn_entry(static_cast<Anyval* (*)(XfnCallContext*, Anyval*, Anyval*)>(
      [](XfnCallContext*, Anyval*, Anyval*) -> Anyval* { throw "thrown"; }));
  EXPECT_EQ(fold(&binary, make_list(one_literal(), make_list(one_literal(), nullptr))), nullptr);
  binary.Execute = xfn_entry(static_cast<Anyval* (*)(XfnCallContext*, Anyval*, Anyval*)>(
      [](XfnCallContext*, Anyval*, Anyval*) -> Anyval* {
        volatile double big = 1e308;
        return num(big * 10);
      }));
  EXPECT_EQ(fold(&binary, make_list(one_literal(), make_list(one_literal(), nullptr))), nullptr)
      << "an overflow";
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
}

}  // namespace
}  // namespace closure_test
