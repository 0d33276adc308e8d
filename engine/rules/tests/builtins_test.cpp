// Built-in predicates in every mode, through queries, and the conversions they apply.
#include <gtest/gtest.h>

#include <cmath>

#include "builtin_conversions.h"
#include "rules/builtin_predicate.h"
#include "rules/mathml_predicates.h"
#include "rules_fixture.h"
#include "core/core_units.h"
#include "testsupport/value_makers.h"

namespace {

using rules_test::ask;
using rules_test::engine;
using rules_test::expect_answers;

TEST(RuleBuiltIns, DefaultPredicatesInEveryMode) {
  auto e = engine({"((f $x) (fail $x))", "((f ok))", "((g $r) (fail $v))", "((g ok))"});
  expect_answers(*e, {
      // incr: y = x + 1 from either side, integers only
      {"(incr 4 $y)", "$y=5"},
      {"(incr $x 4)", "$x=3"},
      {"(incr @\"7\" $y)", "$y=8"},
      {"(incr @\" -7\" $y)", "$y=-6"},
      {"(incr 2.5 $y)", "false"},
      {"(incr @\"7a\" $y)", "false"},
      {"(incr 4 5)", "true"},
      {"(incr 4 6)", "false"},
      {"(incr 3.00000000001 $y)", "$y=4"},
      {"(incr 2147483647 $y)", "$y=2147483648"},
      {"(incr 5000000000 $y)", "$y=1"},  // too large for an integer: counts as 0
      {"(incr $x $y)", "false"},
      // >: texts byte by byte, else integers, else reals
      {"(> abc abd)", "false"},
      {"(> abd abc)", "true"},
      {"(> b @a)", "true"},
      {"(> 10 9)", "true"},
      {"(> 2.5 2)", "true"},
      {"(> @\"10\" 9)", "true"},
      {"(> 9 9)", "false"},
      {"(> (1 2) a)", "false"},
      {"(> $x 1)", "false"},
      // !=
      {"(!= a b)", "true"},
      {"(!= a a)", "false"},
      {"(!= 1 1.0)", "false"},
      {"(!= @a a)", "true"},
      {"(!= (1 2) a)", "false"},  // a pair arrives as the structure marker
      {"(!= a (1 2))", "false"},
      // +: z = x + y from any two
      {"(+ 2 3 $z)", "$z=5"},
      {"(+ 2 $y 5)", "$y=3"},
      {"(+ $x 3 5)", "$x=2"},
      {"(+ 2 3 5)", "true"},
      {"(+ 2 3 6)", "false"},
      {"(+ $x $y 5)", "false"},
      {"(+ 2147483647 1 $z)", "$z=2147483648"},
      // strcat
      {"(strcat ab cd $z)", "$z=abcd"},
      {"(strcat $x cd abcd)", "$x=ab"},
      {"(strcat ab $y abcd)", "$y=cd"},
      {"(strcat $x cde cd)", "false"},
      {"(strcat $x cd abce)", "false"},
      {"(strcat ab cd abcd)", "true"},
      {"(strcat @ab cd $z)", "$z=abcd"},
      {"(strcat 1 2 $z)", "false"},
      // last-char
      {"(last-char abc $c)", "$c=c"},
      {"(last-char @\"\" $c)", "false"},
      {"(last-char abc c)", "true"},
      {"(last-char $x c)", "false"},
      // identifiers
      {"(is-identifier a)", "true"},
      {"(is-identifier 1)", "false"},
      {"(is-identifier @a)", "false"},
      {"(is-identifier (a))", "false"},
      {"(is-identifier $v)", "false"},
      {"(not-identifier 1)", "true"},
      {"(not-identifier a)", "false"},
      // fail: with its argument bound it ends the whole query, unbound it fails the goal
      {"(f x)", "false"},
      {"(g $r)", "$r=ok"},
  });
}

TEST(RuleBuiltIns, MathmlPredicates) {
  auto e = engine({}, 0, &rules_test::mathml_list());
  expect_answers(*e, {
      {"(ts_lookup -plus $y)", "$y=plus"},
      {"(ts_lookup $x times)", "$x=-mult"},
      {"(ts_lookup -FACTORIAL $y)", "$y=factorial"},
      {"(ts_lookup -POWER power)", "true"},
      {"(ts_lookup exp $y)", "$y=exp"},
      {"(ts_lookup -div minus)", "false"},
      {"(ts_lookup foo $y)", "false"},
      {"(ts_lookup @-plus $y)", "false"},  // identifiers only
      {"(ts_type 2 real)", "true"},
      {"(ts_type 2 integer)", "false"},
      {"(ts_type x real)", "false"},
      {"(ts_is_idiotic WRITEPRN)", "true"},
      {"(ts_is_idiotic VIEW_PSEUDO)", "true"},
      {"(ts_is_idiotic writeprn)", "false"},
      {"(ts_is_idiotic @WRITEPRN)", "false"},
  });
  ItsAllocator* gc = e->allocator();
  EXPECT_EQ(rules_test::answer(e->query(anyval_format(
                gc, "(ts_type %a real)", ts::testing::num(gc, 2, 1)))),
            "false");
  EXPECT_EQ(rules_test::answer(e->query(anyval_format(
                gc, "(ts_type %a real)", ts::testing::num(gc, 2, 0)))),
            "true");
}

// Units 0..2 are named kg, m, s; "m" is unit number 1 of the table.
class FakeUnits final : public ICoreUnits {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT find_built_in_unit(int32_t system, const char* name, int32_t* index) override {
    systems_seen |= 1 << system;
    *index = std::string(name) == "m" ? 1 : -1;
    return S_OK;
  }
  HRESULT NameForUnit(int32_t system, int32_t dimension, const char** name) override {
    systems_seen |= 1 << system;
    static const char* const names[] = {"kg", "m", "s"};
    if (dimension < 0 || dimension > 2) return E_FAIL;
    *name = names[dimension];
    return S_OK;
  }
  HRESULT getsunit(int32_t, const char*, sUnit*, double*) override { return E_NOTIMPL; }
  HRESULT find_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_default_unit_dim(int32_t, int32_t, int32_t, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_first_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_next_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_unit_number_of_string(int32_t, const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_unit_string_from_number(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT ScanForUnit(int32_t, const sUnit*, const char**) override { return E_NOTIMPL; }
  HRESULT findWhatDim(int32_t, const double*, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_what_dim(int32_t, int32_t, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_first_dim(const char**) override { return E_NOTIMPL; }
  HRESULT get_next_dim(const char**) override { return E_NOTIMPL; }

  int systems_seen = 0;
};

TEST(RuleBuiltIns, UnitLookUpThroughTheUnitsObject) {
  FakeUnits units;
  anylog::lookup_unit with_units("ts_lookup_unit", &units);
  anylog::lookup_unit without_units("ts_lookup_unit", nullptr);
  const builtin_list present{&with_units};
  const builtin_list absent{&without_units};
  auto e = engine({}, 0, &present);
  expect_answers(*e, {
      {"(ts_lookup_unit 1 $u)", "$u=m"},
      {"(ts_lookup_unit $i m)", "$i=1"},
      {"(ts_lookup_unit $i zz)", "false"},
      {"(ts_lookup_unit 7 $u)", "false"},
      {"(ts_lookup_unit 1.5 $u)", "$u=kg"},  // not whole: dimension 0
      {"(ts_lookup_unit 2 s)", "true"},
  });
  EXPECT_EQ(units.systems_seen, 1 << 4) << "always the SI system";
  auto none = engine({}, 0, &absent);
  EXPECT_EQ(ask(*none, "(ts_lookup_unit 1 $u)"), "false");
  EXPECT_EQ(ask(*none, "(ts_lookup_unit $i m)"), "false");
}

TEST(RuleBuiltIns, UnitLookUpThroughTheEnginesUnits) {
  auto e = engine({}, 0, &rules_test::mathml_list());
  expect_answers(*e, {
      {"(ts_lookup_unit 1 $u)", "$u=m"},  // the SI unit of length
      {"(ts_lookup_unit 0 $u)", "$u=kg"},
      {"(ts_lookup_unit 12 $u)", "false"},
      {"(ts_lookup_unit $i nosuchunit)", "false"},
  });
  const QueryResult r = e->query(rules_test::goal(*e, "(ts_lookup_unit $i m)"));
  ASSERT_TRUE(r.success);
  EXPECT_EQ(r.bindings.at("$i")->type, Num);
}

TEST(RuleBuiltIns, LaterPredicatesReplaceEarlierOnes) {
  static const text_pair names[] = {{"-mine", "incr"}, {nullptr, nullptr}};
  anylog::_str_map own_incr("incr", names);
  const builtin_list extra{&own_incr};
  auto e = engine({}, 0, &extra);
  EXPECT_EQ(ask(*e, "(incr -mine $y)"), "$y=incr");
  EXPECT_EQ(ask(*e, "(incr 1 $y)"), "false");
}

TEST(RuleBuiltIns, DefaultListOrder) {
  std::string names;
  for (const builtin_predicate* b : default_builtin_predicates())
    names += b->name() + "/" + std::to_string(b->arity()) + " ";
  EXPECT_EQ(names, "incr/2 >/2 last-char/2 !=/2 +/3 strcat/3 not-identifier/1 is-identifier/1 fail/1 ");
  names.clear();
  for (const builtin_predicate* b : rules_test::mathml_list())
    names += b->name() + "/" + std::to_string(b->arity()) + " ";
  EXPECT_EQ(names, "ts_lookup/2 ts_lookup_unit/2 ts_type/2 ts_is_idiotic/1 ");
}

class BuiltInConversions : public ::testing::Test {
 protected:
  void SetUp() override {
    e_ = engine({});
    gc_ = e_->allocator();
  }
  const sAnyval* num(double re, double im = 0) { return ts::testing::num(gc_, re, im); }
  const sAnyval* str(const char* text) { return ts::testing::str(gc_, text); }
  const sAnyval* symbolic(const char* text) {
    return reinterpret_cast<sAnyval*>(aSymbolicExpression::mk(gc_, text, 0));
  }
  const sAnyval* big(const char* re, const char* im) {
    return reinterpret_cast<sAnyval*>(
        aBigComplex::mk(gc_, aString::mk(gc_, re), im ? aString::mk(gc_, im) : nullptr));
  }

  std::unique_ptr<AnyLog> e_;
  ItsAllocator* gc_ = nullptr;
};

TEST_F(BuiltInConversions, Integers) {
  using anylog::integer_of;
  EXPECT_EQ(integer_of(num(7)), 7);
  EXPECT_EQ(integer_of(num(-7, 1e-11)), -7);
  EXPECT_EQ(integer_of(num(7, 1e-9)), std::nullopt);
  EXPECT_EQ(integer_of(num(7.5)), std::nullopt);
  EXPECT_EQ(integer_of(num(3e9)), 0);
  EXPECT_EQ(integer_of(num(std::nan(""))), std::nullopt);
  EXPECT_EQ(integer_of(str("12")), 12);
  EXPECT_EQ(integer_of(str("-12.0")), -12);
  EXPECT_EQ(integer_of(str("1e3")), std::nullopt);  // letters are refused
  EXPECT_EQ(integer_of(str("")), std::nullopt);
  EXPECT_EQ(integer_of(symbolic("5")), 5);
  EXPECT_EQ(integer_of(big("12", nullptr)), 12);
  EXPECT_EQ(integer_of(big("12.5", nullptr)), std::nullopt);
  EXPECT_EQ(integer_of(big("12", "1")), std::nullopt);
  EXPECT_EQ(integer_of(structure_marker()), std::nullopt);
  EXPECT_EQ(integer_of(nullptr), std::nullopt);
}

TEST_F(BuiltInConversions, RealsAndTexts) {
  using anylog::real_of;
  using anylog::text_of;
  EXPECT_EQ(real_of(num(2.5)), 2.5);
  EXPECT_EQ(real_of(num(2.5, 1)), std::nullopt);
  EXPECT_EQ(real_of(str("1e3x")), 1000);
  EXPECT_EQ(real_of(str("x")), std::nullopt);
  EXPECT_EQ(real_of(symbolic("0.25")), 0.25);
  EXPECT_EQ(real_of(str("abc")), std::nullopt);
  EXPECT_STREQ(text_of(str("abc")), "abc");
  EXPECT_STREQ(text_of(reinterpret_cast<sAnyval*>(aIdentifier::mk(gc_, "id"))), "id");
  EXPECT_EQ(text_of(str("<STRUCTURE>")), nullptr);
  EXPECT_EQ(text_of(structure_marker()), nullptr);
  EXPECT_EQ(text_of(num(1)), nullptr);
  EXPECT_EQ(text_of(symbolic("s")), nullptr);
}

}  // namespace
