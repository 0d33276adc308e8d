// The core operator table: its two look-ups, the operator properties, lazy binding and the
// rewrite rules.
#include "closure_fixture.h"
#include "closure/builtins.h"
#include "closure/unit_parts.h"
#include "compiler/interning.h"

namespace closure_test {
namespace {

using Operators = ClosureTest;

TEST_F(Operators, TablesAndLookups) {
  EXPECT_STREQ(core_operator(CORE_mult)->display_name, "mult");
  EXPECT_STREQ(core_operator(CORE_minus)->internal_name, "-sub");
  EXPECT_EQ(core_operator(CORE_OPERATOR_COUNT), nullptr);
  EXPECT_EQ(named_operator(NAMED_OPERATOR_COUNT), nullptr);
  EXPECT_EQ(find_operator_by_name("-DimsLikePower"), core_operator(CORE_uvDimsLikePower))
      << "the named table holds the united form only";
  EXPECT_EQ(core_operator(CORE_DimsLikePower)->identifier(),
            core_operator(CORE_uvDimsLikePower)->identifier());
  EXPECT_EQ(find_operator(intern_identifier("-VDimless")), core_operator(CORE_Dimless));
  EXPECT_EQ(find_operator_by_name("branch"), nullptr) << "reached only through the table";
  EXPECT_EQ(find_operator_by_name(nullptr), nullptr);
  EXPECT_EQ(find_operator(nullptr), nullptr);
  int named = 0;
  for (int k = 0; k < NAMED_OPERATOR_COUNT; ++k) named += named_operator(k) != nullptr;
  EXPECT_EQ(named, 42);
}

TEST_F(Operators, PropertiesFromTheFlagWord) {
  struct Row {
    int op;
    bool pure, reusable, in_place, check;
  } rows[] = {
      {CORE_mult, true, true, false, false},      {CORE_div, false, true, false, false},
      {CORE_setAref1, false, false, true, false}, {CORE_setcol, false, true, true, false},
      {CORE_EqDims, false, true, false, true},    {CORE_time, false, false, false, false},
      {CORE_iterate, false, false, true, false},  {CORE_unit_of, true, true, false, false},
  };
  for (const Row& r : rows) {
    asn_operator* op = core_operator(r.op);
    EXPECT_EQ(op->pure_call(), r.pure) << op->display_name;
    EXPECT_EQ(op->reusable_call(), r.reusable) << op->display_name;
    EXPECT_EQ(op->call_updates_in_place(), r.in_place) << op->display_name;
    EXPECT_EQ(op->check_call(), r.check) << op->display_name;
    EXPECT_EQ(make_apply1(op, one_literal())->effect_free(), r.pure) << op->display_name;
  }
}

TEST_F(Operators, BindingIsLazyAndRetriedUntilFound) {
  asn_operator* op = core_operator(CORE_final_iterand);
  EXPECT_EQ(op->arity(), 0) << "unbound: any number of arguments";
  const int before = functions_->lookups;
  EXPECT_EQ(op->arity(), 0);
  EXPECT_GT(functions_->lookups, before) << "a failed look-up is tried again";
  functions_->add("final_iterand", Any_to_Any, nullptr);
  EXPECT_EQ(op->arity(), 1);
  const int bound = functions_->lookups;
  EXPECT_EQ(op->arity(), 1);
  EXPECT_EQ(functions_->lookups, bound) << "a found record is kept";
  Anyval* f = operator_function_value(core_operator(CORE_set_trap), gc());
  ASSERT_TRUE(is_kind(f, Fun));
  EXPECT_EQ(as<sFunction>(f)->data.Execute, nullptr) << "an empty record when unbound";
}

// The vocabulary of the rule table: x, y, z variables; u, w unit variables; s known to be
// sin(t); L a label.
class Rules : public Operators {
 protected:
  void SetUp() override {
    Operators::SetUp();
    x = make_variable(intern_identifier("x"), nullptr, 0, 0);
    y = make_variable(intern_identifier("y"), nullptr, 0, 0);
    u = make_variable(intern_identifier("u"), nullptr, VAR_UNIT, 0);
    w = make_variable(intern_identifier("w"), nullptr, VAR_UNIT, 0);
    t = make_variable(intern_identifier("t"), nullptr, 0, 0);
    s = make_variable(intern_identifier("s"), nullptr, 0, 0);
    record_known_value(s->record, make_apply1(core_operator(CORE_sin), t));
    label = make_label();
  }
  // The rewrite as text; "none" when the application stays.
  std::string rw(int op, std::initializer_list<asn*> args, bool vectorized = false,
                 bool unused = false) {
    asn_list* list = nullptr;
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) list = make_list(*it, list);
    asn* r = operator_rewrite(core_operator(op), list, unused, vectorized, 5);
    return r != nullptr ? closure_text(r) : "none";
  }
  asn_variable *x, *y, *u, *w, *t, *s;
  asn_label* label;
};

TEST_F(Rules, Arithmetic) {
  EXPECT_EQ(rw(CORE_mult, {x, make_number(1)}), "(ref x)");
  EXPECT_EQ(rw(CORE_mult, {make_number(1), x}), "(ref x)");
  EXPECT_EQ(rw(CORE_mult, {make_number(1), make_number(1)}), "1") << "folded";
  EXPECT_EQ(rw(CORE_mult, {make_number(2), make_number(3)}), "6");
  EXPECT_EQ(rw(CORE_mult, {x, y}, true), "none");
  EXPECT_EQ(rw(CORE_mult, {x, make_number(1), y}), "none") << "two factors remain";
  EXPECT_EQ(rw(CORE_plus, {x, make_number(0)}), "(ref x)");
  EXPECT_EQ(rw(CORE_plus, {make_number(2), make_number(0.5)}), "2.5");
  EXPECT_EQ(rw(CORE_minus, {make_number(0), x}), "none") << "only a zero subtrahend";
  EXPECT_EQ(rw(CORE_minus, {x, make_number(0)}), "(ref x)");
  EXPECT_EQ(rw(CORE_div, {x, make_number(1)}), "(ref x)");
  EXPECT_EQ(rw(CORE_div, {s, t}), "(sinc t)");
  EXPECT_EQ(rw(CORE_div, {s, y}), "none");
  EXPECT_EQ(rw(CORE_power, {x, make_number(1)}), "(ref x)");
  EXPECT_EQ(rw(CORE_ref, {make_number(4)}), "4");
  EXPECT_EQ(rw(CORE_ref, {x}), "none");
  for (int op : {CORE_minus, CORE_div, CORE_DimsLikeMult}) {
    try {
      rw(op, {x});
      ADD_FAILURE() << core_operator(op)->display_name << " of one argument";
    } catch (const char* text) {
      EXPECT_STREQ(text, "up");
    }
  }
}

TEST_F(Rules, SincOnlyWhileTheSineIsTheSoleDefinition) {
  s->record->flags |= VAR_ASSIGNED;
  EXPECT_EQ(rw(CORE_div, {s, t}), "none");
}

TEST_F(Rules, Units) {
  asn* z = indeterminate_unit_literal();
  asn* one = dimensionless_unit_literal();
  EXPECT_EQ(rw(CORE_EqDims, {u, u, w}), "(EqDims u w)");
  EXPECT_EQ(rw(CORE_EqDims, {z}), "0u");
  EXPECT_EQ(rw(CORE_EqDims, {z, u}), "u");
  EXPECT_EQ(rw(CORE_EqDims, {one, u, w}), "(seq (Dimless1 w 1) (Dimless1 u 1))");
  EXPECT_EQ(rw(CORE_EqDims, {u, w}), "none");
  EXPECT_EQ(rw(CORE_Dimless, {}), "(seq 1u)");
  EXPECT_EQ(rw(CORE_Dimless, {u}), "(:= u (Dimless1 u))");
  EXPECT_EQ(rw(CORE_Dimless, {u, one}), "(seq (Dimless1 1u) (:= u (Dimless1 u)) 1u)");
  EXPECT_EQ(rw(CORE_EqDimsDimless, {u, w}), "(seq (EqDims u w) 1u)");
  EXPECT_EQ(rw(CORE_EqDimsDimless, {u, w}, false, true), "(EqDims u w)");
  EXPECT_EQ(rw(CORE_DimsLikeMult, {one, u}), "u");
  EXPECT_EQ(rw(CORE_DimsLikeMult, {one, one}), "1u");
  EXPECT_EQ(rw(CORE_DimsLikeDiv, {u, one}), "u");
  EXPECT_EQ(rw(CORE_DimsLikePower, {one, x}), "1u");
  EXPECT_EQ(rw(CORE_StripUnit, {u}), "1u");
  EXPECT_EQ(rw(CORE_Dimless1, {one}), "1u");
  EXPECT_EQ(rw(CORE_Dimless1, {u}), "none");
  EXPECT_EQ(rw(CORE_uvDimless1, {one}), "1u");
  EXPECT_EQ(rw(CORE_AbsUnit, {x, one}), "1u");
  EXPECT_EQ(rw(CORE_DimsLikeMkMatrix, {x, y, u, w}), "(seq (Dimless x y) (EqDims u w))");
  EXPECT_EQ(rw(CORE_uv, {u, x}), "none");
  EXPECT_EQ(rw(CORE_uv, {one, x}), "x");
  EXPECT_NE(x->record->flags & VAR_PLAIN_VALUE, 0u) << "x now holds a plain value";
  EXPECT_EQ(rw(CORE_value_of, {make_number(2)}), "2");
  EXPECT_EQ(rw(CORE_unit_of, {make_number(2)}), "1u");
  EXPECT_EQ(rw(CORE_unit_of, {make_number(0)}), "0u") << "the unit of an exact zero";
  EXPECT_EQ(rw(CORE_unit_of, {y}), "none");
  cstate().units_off = true;
  EXPECT_EQ(rw(CORE_unit_of, {y}), "1u");
  EXPECT_EQ(rw(CORE_uv, {u, y}), "y");
}

TEST_F(Rules, Control) {
  asn_variable* c = make_temporary(0);
  record_known_value(c->record, make_apply1(core_operator(CORE_not_empty), x));
  EXPECT_EQ(rw(CORE_branch_if_not, {make_label_ref(label), c}),
            "(branch_if_empty ->" + std::string(label->variable->identifier()->name()) + " x)");
  EXPECT_EQ(rw(CORE_branch_if_not, {make_label_ref(label), y}), "none");
  const std::string name = label->variable->identifier()->name();
  EXPECT_EQ(rw(CORE_return, {make_label_ref(label), x}), "(:= " + name + " (branch ->" + name + " x))");
  EXPECT_EQ(rw(CORE_return, {x}), "none");
}

TEST_F(Rules, FoldingLeavesFaultsUnfolded) {
  functions_->add("-div", Any_Any_to_Any, xfn_entry(static_cast<Anyval* (*)(XfnCallContext*, Anyval*, Anyval*)>(
                                             [](XfnCallContext*, Anyval* a, Anyval* b) -> Anyval* {
                                               volatile double q = as<sComplex>(a)->data.rp /
                                                                   as<sComplex>(b)->data.rp;
                                               return num(q);
                                             })));
  std::fenv_t before;
  std::fegetenv(&before);
  EXPECT_EQ(rw(CORE_div, {make_number(1), make_number(0)}), "none");
  EXPECT_EQ(rw(CORE_div, {make_number(1), make_number(4)}), "0.25");
  std::fenv_t after;
  std::fegetenv(&after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the floating-point state is kept";
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO));
  set_closure_optimizer_enabled(false);
  EXPECT_EQ(rw(CORE_div, {make_number(1), make_number(4)}), "none") << "no folding when off";
}

}  // namespace
}  // namespace closure_test
