// Closure nodes: equality, variables, labels, sequences and the shared literals.
#include "closure_fixture.h"
#include "compiler/interning.h"

namespace closure_test {
namespace {

using Nodes = ClosureTest;

TEST_F(Nodes, LiteralEqualityIsExact) {
  struct Row {
    double a_re, a_im, b_re, b_im;
    bool equal;
  } rows[] = {
      {1, 0, 1, 0, true},            {1, 0, 1.0000000001, 0, false},
      {0, 0, -0.0, 0, false},        {2, 3, 2, 3, true},
      {2, 3, 2, -3, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(make_number(r.a_re, r.a_im)->equals(make_number(r.b_re, r.b_im)), r.equal)
        << r.a_re << "+" << r.a_im << "i vs " << r.b_re << "+" << r.b_im << "i";
  EXPECT_TRUE(make_number(1)->equals(one_literal())) << "1 and 1+0i";
  asn_anyval* s1 = make_literal(value(aString::mk(gc(), "ab")));
  EXPECT_TRUE(s1->equals(make_literal(value(aString::mk(gc(), "ab")))));
  EXPECT_FALSE(s1->equals(make_literal(value(aString::mk(gc(), "abc")))));
  // Kinds whose content is not compared are equal only to themselves.
  Anyval* m = value(aMatrix::mk(gc(), 1, 1, nullptr, nullptr));
  EXPECT_TRUE(make_literal(m)->equals(make_literal(m)));
  EXPECT_FALSE(make_literal(m)->equals(make_literal(value(aMatrix::mk(gc(), 1, 1, nullptr, nullptr)))));
}

TEST_F(Nodes, StructuralEqualityOfApplicationsAndLists) {
  asn_variable* x = make_variable(intern_identifier("x"), nullptr, 0, 0);
  asn_variable* y = make_variable(intern_identifier("x"), nullptr, 0, 0);
  asn* plus = core_operator(CORE_plus);
  EXPECT_TRUE(make_apply2(plus, x, one_literal())->equals(make_apply2(plus, make_reference(x, 7), make_number(1))));
  EXPECT_FALSE(make_apply2(plus, x, one_literal())->equals(make_apply2(plus, y, one_literal())))
      << "same name, different variables";
  EXPECT_FALSE(make_apply2(plus, x, one_literal())->equals(make_apply1(plus, x)));
  asn_if* a = arena_new<asn_if>(0, x, one_literal(), zero_literal());
  asn_if* b = arena_new<asn_if>(0, x, one_literal(), zero_literal());
  EXPECT_FALSE(a->equals(b)) << "conditionals are equal only to themselves";
  EXPECT_TRUE(a->equals(a));
}

TEST_F(Nodes, GlobalsAreOneVariableAPerNameAndCompilation) {
  aIdentifier* g = aIdentifier::mk(gc(), "g");
  asn_variable* first = variable_for_identifier(g, VAR_GLOBAL, 3);
  asn_variable* second = variable_for_identifier(aIdentifier::mk(gc(), "g"), VAR_GLOBAL, 4);
  EXPECT_EQ(first->record, second->record);
  EXPECT_EQ(second->location(), 4);
  EXPECT_NE(variable_for_identifier(aIdentifier::mk(gc(), "h"), VAR_GLOBAL, 0)->record, first->record);
  EXPECT_NE(variable_for_identifier(g, 0, 0)->record, first->record) << "locals are always fresh";
  reset_variable_state();
  EXPECT_NE(variable_for_identifier(g, VAR_GLOBAL, 0)->record, first->record);
  sIdentifier* nameless = aIdentifier::mk(gc(), "x");
  nameless->_name = nullptr;
  EXPECT_THROW(variable_for_identifier(static_cast<aIdentifier*>(nameless), 0, 0), const char*);
}

TEST_F(Nodes, TemporariesLabelsAndVariableLists) {
  reset_fresh_names();
  EXPECT_STREQ(make_temporary(0)->identifier()->name(), "$T0");
  EXPECT_STREQ(make_temporary(VAR_LABEL)->identifier()->name(), "%%1");
  EXPECT_STREQ(make_temporary(VAR_REGENERATED)->identifier()->name(), "$R2");
  EXPECT_STREQ(make_temporary(VAR_LABEL | VAR_UNIT)->identifier()->name(), "$T3");
  asn_label* a = make_label();
  asn_label* b = make_label();
  EXPECT_NE(a->identity->data.ip, b->identity->data.ip) << "identity numbers are distinct";
  EXPECT_EQ(a->identity->data.rp, 0.0);
  EXPECT_EQ(a->variable->record->flags, VAR_LABEL);
  try {
    make_varlist(one_literal(), nullptr);
    ADD_FAILURE() << "a variable list of a literal";
  } catch (const char* text) {
    EXPECT_STREQ(text, "internal error");
  }
}

TEST_F(Nodes, SequencesExtendInPlace) {
  reset_fresh_names();
  asn* a = make_number(1);
  asn* b = make_number(2);
  asn* c = make_number(3);
  asn_body* first = make_body(a, b);
  asn_body* joined = make_body(first, c);
  EXPECT_EQ(joined, first) << "the first sequence's head cell";
  EXPECT_EQ(closure_text(joined), "(seq 1 2 3)");
  EXPECT_EQ(closure_text(make_body(a, make_list(b, make_list(c, nullptr)))), "(seq 1 2 3)")
      << "a plain list becomes the rest of the sequence";
  asn_variable* v = make_temporary(0);
  asn_let* let = make_let(v, a, b, c);
  EXPECT_EQ(closure_text(let), "(let ($T0 1) (seq 2 3 $T0))");
  EXPECT_EQ(v->record->flags & VAR_LET_BOUND, VAR_LET_BOUND);
  EXPECT_EQ(v->record->flags & VAR_ASSIGNED, 0u);
}

TEST_F(Nodes, AssignmentsSplitDefinitionsMark) {
  asn_variable* v = make_variable(intern_identifier("w"), nullptr, 0, 0);
  make_assignment(v, one_literal());
  EXPECT_TRUE(v->record->split_united());
  EXPECT_STREQ(v->record->unit_half->identifier()->name(), "w_unit");
  EXPECT_STREQ(v->record->value_half->identifier()->name(), "w_value");
  EXPECT_EQ(v->record->unit_half->record->flags, VAR_UNIT);
  EXPECT_EQ(v->record->value_half->record->flags, VAR_PLAIN_VALUE);
  asn_variable* d = make_temporary(0);
  make_definition(d, one_literal(), false);
  EXPECT_FALSE(d->record->assigned());
  make_definition(d, one_literal(), true);
  EXPECT_TRUE(d->record->assigned());
  asn_variable* r = make_temporary(VAR_REGENERATED);
  make_definition(r, one_literal(), true);
  EXPECT_FALSE(r->record->assigned()) << "regeneration temporaries stay unassigned";
}

TEST_F(Nodes, UnitPredicates) {
  EXPECT_TRUE(unit_literal_dimensionless(dimensionless_unit_literal()));
  EXPECT_TRUE(indeterminate_unit(indeterminate_unit_literal()));
  EXPECT_TRUE(unit_literal_dimensionless(indeterminate_unit_literal()))
      << "the shared unit of an exact zero has no dimension";
  UnitPowers metre{};
  metre.dims[0] = 1;
  aUnit* u = aUnit::mk(gc(), metre);
  u->_delayed = value(sComplexZero);
  asn_anyval* zero_metre = make_literal(value(u));
  EXPECT_TRUE(indeterminate_unit(zero_metre));
  EXPECT_FALSE(unit_literal_dimensionless(zero_metre));
  EXPECT_TRUE(is_literal_number(make_number(1), 1.0));
  EXPECT_FALSE(is_literal_number(make_number(1, 1e-300), 1.0));
  asn_variable* v = make_temporary(VAR_DIMENSIONLESS);
  EXPECT_TRUE(known_dimensionless(v));
  EXPECT_FALSE(known_dimensionless(make_temporary(0)));
}

}  // namespace
}  // namespace closure_test
