#include "sheetmath/cell_to_tree.h"
#include "sheetmath/chem_var_table.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "core/core_units.h"
#include "display/dim_format.h"
#include "display/numerical_format.h"
#include "display/units_class.h"
#include "testsupport/collector_test.h"
#include "testsupport/gc_stress.h"
#include "tree_print.h"
#include "valueops/parse_anyval.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_casts.h"
#include "valuetemplates/template_reader.h"
#include "testsupport/skip.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

class CellToTree : public ts::testing::CollectorTest {
 protected:
  // The printed display tree of a value.
  std::string shown(const Anyval* v, int32_t system = SI_SYSTEM) {
    CellToTreeTranslator* t = CellToTreeTranslator::make(v, system, gc_, dims_, &chemistry_);
    EXPECT_NE(t, nullptr);
    tree* out = t->GetTree(&format_);
    leaves_ = t->GetLeafCount();
    error_text_ = t->GetErrorText() ? t->GetErrorText() : "";
    t->Release();
    std::string s = print_tree(out);
    selltree(out);
    return s;
  }
  std::string shown_text(const char* value_text) {
    Anyval* v = parseAnyval(gc_, value_text);
    EXPECT_NE(v, nullptr) << value_text;
    return shown(v);
  }
  Anyval* unit(std::initializer_list<std::pair<int, double>> exps) {
    UnitPowers p{};
    for (auto [i, e] : exps) p.dims[i] = e;
    return reinterpret_cast<Anyval*>(aUnit::mk(gc_, p));
  }
  void TearDown() override { release_units_class_instance(); }

  NumericalFormat format_;
  dim_format* dims_ = nullptr;
  ChemVarTable chemistry_;
  int leaves_ = 0;
  std::string error_text_;
};

TEST_F(CellToTree, NumbersAndPlainValues) {
  struct Row {
    const char* value;
    const char* tree;
  };
  const Row rows[] = {
      {"2", "2"},
      {"-2.5", "(UMINUS - 2.5)"},
      {"1+2i", "(PLUS 1 2i)"},
      {"1-2i", "(MINUS 1 2i)"},
      {"\"text\"", "\"text\""},
      {"x", "x"},
      {"_FONT_3_v", "v"},
      {"%PLACEHOLDER", "_"},
      {"%PLUS", "(PLUS)"},
      {"(%plus a b)", "(PLUS a b)"},
      {"(%mult (%plus a b) c)", "(TIMES (PARENS - (PLUS a b)) c)"},
      {"(%div (%plus a b) c)", "(DIVIDE (PLUS a b) c)"},
      {"(%mult (%not x) y)", "(TIMES (NOT - x) y)"},
      {"(%POWER (%not x) y)", "(POWER (PARENS - (NOT - x)) y)"},
      {"(%NEG x)", "(UMINUS - x)"},
      {"(%FACTORIAL n)", "(FACTORIAL n -)"},
      {"(%DEFINE f (%lambda (x y) b))", "(DEFINE (PAIR f (PARENS - (SEQUENCE x y))) b)"},
      {"(%LIMIT f (a x))", "(LIMIT a (BIND x f))"},
      {"(SmartInteg (%lambda (x) f) 0 1 TOL 0 3 1)", "(INTEGRAL (BIND 0 1) (BIND x f))"},
      {"(NthDerivative (%lambda (x) f) 1)", "(DERIVATIVE x f)"},
      {"(NthDerivative (%lambda (x) f) 2)", "(NTH-DERIVATIVE 2 (BIND x f))"},
      {"(%SUBSCRIPT v (i))", "(SUBSCRIPT v i)"},
      {"(%SUBSCRIPT M (.. 2))", "(MATCOL M 2)"},
      {"(%range 1 3 9)", "(RANGE (SEQUENCE 1 3) 9)"},
      {"(%mixednum 1 3 4)", "(MIXEDNUM 1 (BIND 3 4))"},
      {"(%ifblock ((1 c)) %not_available)", "(IFTHEN 1 c)"},
      {"(%ifblock ((1 c) (2 d)) 3)", "(PROGRAM (IFTHEN 1 c) (PROGRAM (IFTHEN 2 d) (ELSE - 3)))"},
      {"(%sequence (a b))", "(PROGRAM a b)"},
      {"(KEYWORD_EXPR (%SYMBOLIC_EVAL e) (simplify))", "(LIST e simplify)"},
      {"(f a b)", "(PAIR f (PARENS - (SEQUENCE a b)))"},
      {"(1 2)", "(PARENS - (SEQUENCE 1 2))"},
      {"(%SPECIAL_ID \"1x\")", "1x"},
      {"()", "\"untranslatable\""},
  };
  for (const Row& r : rows) EXPECT_EQ(shown_text(r.value), r.tree) << r.value;
}

// A number with a power of ten shows as its mantissa times the power (6 x 10^3) in the general
// format; the E form belongs to the styles that ask for it, and to numbers typed as input.
TEST_F(CellToTree, PowersOfTenAreProductsUnlessTheStyleWritesTheExponent) {
  struct Row {
    double re, im;
    uint16_t notation;
    bool exponent_leaf;
    const char* tree;
  };
  const Row rows[] = {
      {6000, 0, 0, false, "(TIMES 6 (POWER 10 3))"},
      {-6000, 0, 0, false, "(TIMES (UMINUS - 6) (POWER 10 3))"},
      {0.00015, 0, 0, false, "(TIMES 1.5 (POWER 10 (UMINUS - 4)))"},
      {600, 0, 0, false, "600"},
      {6000, 0, 3, false, "6E+003"},
      {6000, 0, 2, false, "(TIMES 6 (POWER 10 3))"},
      {2, 0, 2, false, "(TIMES 2 (POWER 10 0))"},
      {6000, 0, 0, true, "6E+003"},
      {0.00015, 0, 0, true, "1.5E-004"},
      {6000, -7000, 0, false, "(MINUS (TIMES 6 (POWER 10 3)) (TIMES 7i (POWER 10 3)))"},
      {6000, -7000, 0, true, "(MINUS 6E+003 7E+003i)"},
      {0, 5000, 0, false, "(TIMES 5i (POWER 10 3))"},
  };
  for (const Row& r : rows) {
    NumericalFormat f;
    f.SetNotation(r.notation);
    tree* t = number_to_tree(&f, r.re, r.im, r.exponent_leaf);
    EXPECT_EQ(print_tree(t), r.tree) << r.re << " " << r.im << " style " << r.notation;
    // The product shows the numbers' own sign (x), never the worksheet's multiplication style.
    const tree* product = t != nullptr && t->NTYPE() == nw::MINUS ? t->left : t;
    if (product != nullptr && product->NTYPE() == nw::TIMES) EXPECT_EQ(product->MakeAltDisplayCode(), 1) << r.tree;
    selltree(t);
  }
}

TEST_F(CellToTree, FractionsAgreeWithPythonFractions) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(5000));
  format_.SetNotation(6);
  EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, 0.75, 0))), "(DIVIDE 3 4)");
  EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, -0.5, 0))), "(UMINUS - (DIVIDE 1 2))");
  EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, 2, 0))), "2");
  EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, 0.5, 1))), "(PLUS 0.5 1i)");
  format_.SetUseMixedNumbers(1);
  EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, 1.75, 0))), "(MIXEDNUM 1 (BIND 3 4))");
  format_.SetUseMixedNumbers(0);
  // Every p/q with q up to 20 (p up to 2q), reduced by Python's fractions.
  FILE* pipe = popen(
      "python3 -c \"from fractions import Fraction as F\n"
      "for q in range(1, 21):\n"
      "  for p in range(1, 2 * q + 1):\n"
      "    f = F(p, q)\n"
      "    print(p, q, f.numerator, f.denominator)\"",
      "r");
  ASSERT_NE(pipe, nullptr);
  int p, q, n, d, rows = 0;
  while (std::fscanf(pipe, "%d %d %d %d", &p, &q, &n, &d) == 4) {
    ++rows;
    const std::string want = d == 1 ? std::to_string(n) : "(DIVIDE " + std::to_string(n) + " " + std::to_string(d) + ")";
    EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, static_cast<double>(p) / q, 0))), want)
        << p << "/" << q;
  }
  pclose(pipe);
  EXPECT_EQ(rows, 420);
}

TEST_F(CellToTree, FractionsUnderADecimalCommaLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    TS_SKIP_WITHOUT("the de_DE locale");
  format_.SetNotation(6);
  EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, 0.75, 0))), "(DIVIDE 3 4)");
  format_.SetNotation(0);
  EXPECT_EQ(shown(reinterpret_cast<Anyval*>(make_number(gc_, 2.5, 0))), "2.5");
  std::setlocale(LC_ALL, "C");
}

TEST_F(CellToTree, UnitsInEachSystemsBaseNames) {
  struct Row {
    int32_t system;
    const char* length;
    const char* time;
  };
  units_class* uc = units_class_instance();
  ASSERT_NE(uc, nullptr);
  for (int32_t system : {MKS_SYSTEM, CGS_SYSTEM, USCUST_SYSTEM, SI_SYSTEM}) {
    const std::string length = uc->name_for_unit(1, system);
    const std::string time = uc->name_for_unit(2, system);
    ASSERT_FALSE(length.empty());
    Anyval* accel = unit({{1, 1.0}, {2, -2.0}});
    format_.SetFormatUnits(0);
    EXPECT_EQ(shown(accel, system), "(TIMES " + length + " (POWER " + time + " -2))") << system;
    format_.SetFormatUnits(1);
    EXPECT_EQ(shown(accel, system), "(DIVIDE " + length + " (POWER " + time + " 2))") << system;
    EXPECT_EQ(shown(unit({{2, -1.0}}), system), "(DIVIDE 1 " + time + ")") << system;
  }
  format_.SetFormatUnits(0);
  EXPECT_EQ(shown(unit({})), "1");
  // A reduced unit by its name.
  format_.SetReduceUnits(1);
  EXPECT_EQ(shown(unit({{0, 1.0}, {1, 1.0}, {2, -2.0}})), "N");
}

// Exact numbers of symbolic answers keep their texts (the pair before the number).
TEST_F(CellToTree, BigNumbersShowTheirTexts) {
  auto big = [&](const char* re, const char* im) {
    return value_of(aBigComplex::mk(gc_, re ? aString::mk(gc_, re) : nullptr, im ? aString::mk(gc_, im) : nullptr));
  };
  EXPECT_EQ(shown(big("123456789012345678901234567890", nullptr)), "123456789012345678901234567890");
  EXPECT_EQ(shown(big("2", "3")), "(PLUS 2 3i)");
  EXPECT_EQ(shown(big("0", "0")), "0");
  EXPECT_EQ(shown(anyval_format(gc_, "(-mult %a x)", big("2", nullptr))), "(TIMES 2 x)");
  EXPECT_EQ(answer_whole_number(big("42", nullptr)), 42);
  EXPECT_EQ(answer_whole_number(big("4", "1")), 0);
}

TEST_F(CellToTree, UnitedValuesAndPairs) {
  Anyval* three = reinterpret_cast<Anyval*>(make_number(gc_, 3, 0));
  Anyval* united = reinterpret_cast<Anyval*>(aUnitedValue::mk(gc_, unit({{1, 1.0}}), three));
  EXPECT_EQ(shown(united), "(TIMES 3 m)");
  Anyval* pair = reinterpret_cast<Anyval*>(aPair::mk(gc_, three, unit({{1, 1.0}})));
  EXPECT_EQ(shown(pair), "(TIMES 3 m)");
  Anyval* plain = reinterpret_cast<Anyval*>(aPair::mk(gc_, three, unit({})));
  EXPECT_EQ(shown(plain), "3");
  EXPECT_EQ(shown(nullptr), "_");
}

TEST_F(CellToTree, Matrices) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(5000));
  EXPECT_EQ(shown_text("(%mkMatrix 2 3 a b c d e f)"), "(PARENS - [a d b e c f])");
  EXPECT_EQ(shown_text("(%mkMatrix 2 2 (%mkMatrix 2 2 1 2 3 4) b c d)"), "(PARENS - [{2,2} c b d])");
  format_.SetExpandNested(1);
  EXPECT_EQ(shown_text("(%mkMatrix 1 2 (%mkMatrix 1 1 7) b)"), "(PARENS - [(PARENS - [7]) b])");
  format_.SetExpandNested(0);
  // Sizes that are not positive, too large, or more than the list holds.
  EXPECT_EQ(shown_text("(%mkMatrix 0 3 a)"), "\"untranslatable\"");
  EXPECT_EQ(shown_text("(%mkMatrix 2 3 a b)"), "\"untranslatable\"");
  EXPECT_EQ(shown_text("(%mkMatrix 2147483647 2147483647 a)"), "matrix too large {2147483647 2147483647}");
  EXPECT_EQ(shown_text("(%mkMatrix 100 101 a)"), "matrix too large {100 101}");
  // A matrix value: 100 x 100 is built, its elements column by column.
  aMatrix* m = aMatrix::mk(gc_, 100, 100, nullptr, nullptr);
  for (int i = 0; i < 100 * 100; ++i) m->data.rvp[i] = static_cast<double>(i);
  Anyval* big = reinterpret_cast<Anyval*>(m);
  CellToTreeTranslator* t = CellToTreeTranslator::make(big, SI_SYSTEM, gc_, nullptr, nullptr);
  tree* out = t->GetTree(&format_);
  ASSERT_EQ(out->NTYPE(), uint32_t{nw::PARENS});
  EXPECT_EQ(t->GetLeafCount(), 10000);
  // Each cell and its number; from 1000 on a number is its mantissa times 10^3 (four nodes more).
  EXPECT_EQ(tree_node_count(out), 1 + 10000 * 2 + 1 + 9000 * 4);
  t->Release();
  selltree(out);
}

// A part that comes to nothing (here the empty name) in the middle of a list, a call or a
// matrix cell drops what holds it; the nodes made around it go with the translator. The leak
// checker of the sanitizer build sees every node left behind.
TEST_F(CellToTree, PartsThatComeToNothingLeaveNothingBehind) {
  struct Row {
    const char* value;
    const char* tree;
  };
  const Row rows[] = {
      {"(1 2 %NULL 4)", "-"},
      {"(f (%plus a b) %NULL c)", "-"},
      {"(%TOP_SEQUENCE (a %NULL))", "-"},
      {"(%mkMatrix 2 2 a (b (%plus c 1) %NULL) d e)", "(PARENS - [a d - e])"},
      {"(%mkMatrix 1 2 (f x %NULL) (g 1 2))", "(PARENS - [- (PAIR g (PARENS - (SEQUENCE 1 2)))])"},
  };
  for (const Row& r : rows) EXPECT_EQ(shown_text(r.value), r.tree) << r.value;
}

TEST_F(CellToTree, UntranslatableAndMapleFail) {
  Anyval* err = reinterpret_cast<Anyval*>(aError::mk(gc_, "oops", 0, 0, nullptr, nullptr));
  EXPECT_EQ(shown(err), "\"untranslatable\"");
  EXPECT_EQ(error_text_, "");
  // A kernel text that reads as no value.
  Anyval* sym = reinterpret_cast<Anyval*>(aSymbolicExpression::mk(gc_, "x+*", 0));
  EXPECT_EQ(shown(sym), "\"untranslatable\"");
  EXPECT_EQ(error_text_, "MapleFail");
}

// The kernel's answers are read back into values and shown as those, alone or inside others.
TEST_F(CellToTree, SymbolicAnswersShowAsTheValuesTheyReadAs) {
  struct Row {
    const char* text;
    const char* tree;
  };
  const Row rows[] = {
      {"1", "1"},
      {"x+1", "(PLUS x 1)"},
      {"(x-1)*(x+1)", "(TIMES (PARENS - (MINUS x 1)) (PARENS - (PLUS x 1)))"},
      {"1/(a+s)", "(DIVIDE 1 (PLUS a s))"},
  };
  for (const Row& r : rows) {
    Anyval* sym = reinterpret_cast<Anyval*>(aSymbolicExpression::mk(gc_, r.text, 0));
    EXPECT_EQ(shown(sym), r.tree) << r.text;
    EXPECT_EQ(error_text_, "") << r.text;
  }
  Anyval* pair = reinterpret_cast<Anyval*>(
      aPair::mk(gc_, reinterpret_cast<Anyval*>(aSymbolicExpression::mk(gc_, "2*y", 0)), nullptr));
  EXPECT_EQ(shown(pair), "(TIMES 2 y)");
}

TEST_F(CellToTree, LeafCounts) {
  shown_text("(%plus a (f b 2))");
  EXPECT_EQ(leaves_, 4);
  format_.SetNotation(6);
  shown(reinterpret_cast<Anyval*>(make_number(gc_, 0.75, 0)));
  EXPECT_EQ(leaves_, 0);  // numbers inside a fraction are not counted
}

TEST_F(CellToTree, AnswersNestedAHundredThousandDeepAreUntranslatable) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(5000));
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "(%NEG ";
  text += "x";
  text += std::string(100000, ')');
  // The value reader bounds its nesting: build the value directly.
  Anyval* v = reinterpret_cast<Anyval*>(aIdentifier::mk(gc_, "x"));
  for (int i = 0; i < 100000; ++i)
    v = reinterpret_cast<Anyval*>(aList::mk(gc_, Cons::mk(gc_, reinterpret_cast<Anyval*>(aIdentifier::mk(gc_, "-NEG")),
                                                        Cons::mk(gc_, v, nullptr)), 0));
  EXPECT_EQ(shown(v), "\"untranslatable\"");
}

}  // namespace
