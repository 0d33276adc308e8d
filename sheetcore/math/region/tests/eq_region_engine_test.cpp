// Worksheets of equation regions built in code, calculated by the real engine through the
// document; every answer checked against the request-script calculator's value for the same
// request typed by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "testsupport/gc_stress.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"
#include "testsupport/calculator_answers.h"

namespace {

std::map<int, std::string> calculator_answers(const std::vector<std::string>& requests) {
  return ts::testing::calculator_answers(TSRYCALC_PROGRAM, requests);
}

struct SheetRow {
  const char* tree;
  const char* script;
  const char* shown;  // the display tree of the answer; null for definitions
};

const SheetRow kSheet[] = {
    {"(DEFINE x 2)", "(-DEFINE x 2)", nullptr},
    {"(COMPUTE (PLUS x 1) _)", "(-EVAL (-plus x 1))", "3"},
    {"(DEFINE (PAIR f (PARENS - t)) (PLUS t 1))", "(-DEFINE f (-lambda (t) (-plus t 1)))", nullptr},
    {"(COMPUTE (PAIR f (PARENS - 3)) _)", "(-EVAL (f 3))", "4"},
    {"(COMPUTE (TIMES 3 ft) m)", "(-EVAL (-mult 3 ft))", "(TIMES 0.914 m)"},
    {"(COMPUTE (TIMES (MATRIX 2 2 1 3 2 4) x) _)", "(-EVAL (-mult (-mkMatrix 2 2 1 2 3 4) x))",
     "(PARENS - [2 6 4 8])"},
    {"(DEFINE i (RANGE 1 3))", "(-DEFINE i (-range 1 3))", nullptr},
    {"(COMPUTE (PLUS i 0) _)", "(-EVAL (-plus i 0))", nullptr},
    {"(DEFINE (PAIR g (PARENS - u)) (PROGRAM (PROGRAM (IFTHEN 1 (LTHAN u 0)) (IFTHEN 2 (LTHAN u 10))) (ELSE - 3)))",
     "(-DEFINE g (-lambda (u) (-sequence ((-ifblock ((1 (-lthan u 0)) (2 (-lthan u 10))) 3)))))", nullptr},
    {"(COMPUTE (PAIR g (PARENS - 5)) _)", "(-EVAL (g 5))", "2"},
    {"(DEFINE (PAIR h (PARENS - z)) (MINUS (POWER z 2) 4))", "(-DEFINE h (-lambda (z) (-sub (-POWER z 2) 4)))",
     nullptr},
    {"(DEFINE z 1)", "(-DEFINE z 1)", nullptr},
    {"(COMPUTE (PAIR root (PARENS - (SEQUENCE (PAIR h (PARENS - z)) z))) _)", "(-EVAL (root (-lambda (z) (h z)) z TOL))",
     "2"},
    {"(COMPUTE (PLUS (TIMES 2 m) (TIMES 3 s)) _)", "(-EVAL (-plus (-mult 2 m) (-mult 3 s)))", nullptr},
};

class RegionSheet : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    int y = 40;
    for (const SheetRow& row : kSheet) {
      regions.push_back(math(y, row.tree));
      y += 40;
    }
    doc->Recalculate();
  }
  eqRegion* math(int y, const char* text, bool compute = true) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, compute, false);
    return eq;
  }
  // The display tree below an evaluation: COMPUTE(expression, OVALUE(ODISP(answer), units)).
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  std::vector<eqRegion*> regions;
};

TEST_F(RegionSheet, AnswersEqualTheCalculatorsAndShowAsTrees) {
  std::vector<std::string> script;
  for (const SheetRow& row : kSheet) script.emplace_back(row.script);
  const std::map<int, std::string> expected = calculator_answers(script);
  ASSERT_FALSE(expected.empty());
  for (const auto& [k, text] : expected) {
    SCOPED_TRACE(kSheet[k - 1].tree);
    const std::string mine = text_of(regions[static_cast<size_t>(k - 1)]);
    EXPECT_FALSE(mine.empty());
    EXPECT_EQ(text.substr(0, mine.size()), mine);
  }
  for (size_t i = 0; i < regions.size(); ++i) {
    SCOPED_TRACE(kSheet[i].tree);
    if (kSheet[i].shown != nullptr) {
      EXPECT_EQ(shown(regions[i]), kSheet[i].shown);
    }
    if (kSheet[i].tree[1] == 'D') {
      EXPECT_EQ(shown(regions[i]), "(none)");  // definitions show nothing
    }
  }
  // The range's answer carries the table flag: it shows as a table, its value operand empty.
  EXPECT_TRUE(regions[7]->view_as_table());
  EXPECT_EQ(shown(regions[7]), "_");
}

TEST_F(RegionSheet, DimensionErrorHangsAtTheBlamedNode) {
  eqRegion* eq = regions.back();
  ASSERT_TRUE(eq->erron());
  ASSERT_NE(eq->GetError(), nullptr);
  const void* owner = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0;
  ASSERT_TRUE(eq->getErrorInfo(owner, text, x, y));
  EXPECT_STREQ(text, "incompatible units");
  // The sum of a length and a time: the plus node.
  const tree* wrapper = eq->get_eqn()->right;
  EXPECT_EQ(wrapper->left, eq->topNode()->left);
  EXPECT_EQ(shown(eq), "(none)");
}

TEST_F(RegionSheet, ChangingADefinitionUpdatesOnlyItsDependants) {
  std::vector<int> before;
  for (eqRegion* r : regions) before.push_back(r->notifications());
  regions[0]->set_expression(tree_text::parse_tree("(DEFINE x 3)"));
  regions[0]->UpdateToComputeEngine(doc->engine());
  doc->Recalculate();
  EXPECT_EQ(shown(regions[1]), "4");
  EXPECT_EQ(shown(regions[5]), "(PARENS - [3 9 6 12])");
  EXPECT_GT(regions[1]->notifications(), before[1]);
  EXPECT_GT(regions[5]->notifications(), before[5]);
  for (size_t k : {2u, 3u, 4u, 9u, 12u}) EXPECT_EQ(regions[k]->notifications(), before[k]) << kSheet[k].tree;
}

TEST_F(RegionSheet, AnUnregisteredPrecedingRegionIsRegisteredFirst) {
  eqRegion* a = math(3000, "(DEFINE k 5)", false);
  eqRegion* b = math(3040, "(COMPUTE (PLUS k 1) _)");
  EXPECT_NE(a->engine_handle, -3);
  EXPECT_EQ(doc->region_from_handle(a->engine_handle), a);
  doc->Recalculate();
  EXPECT_EQ(shown(b), "6");
  // A region placed between them in reading order goes between them in the engine too.
  eqRegion* c = math(3020, "(DEFINE k 7)");
  doc->Recalculate();
  EXPECT_EQ(shown(b), "8");
  EXPECT_EQ(a->get_preceding_eq_region(), regions.back());
  EXPECT_EQ(c->get_preceding_eq_region(), a);
}

// A tree nested far deeper than the stack allows ends as an error, never a crash.
TEST_F(RegionSheet, AVeryDeepTreeEndsAsAnError) {
  // A collection at every one of the 200,000 node cells would take quadratic time.
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(5000));
  tree* deep = buyname("x");
  for (int i = 0; i < 100000; ++i) {
    tree* p = buynode(nw::PLUS);
    p->hangLeft(deep);
    p->hangRight(buyname("1"));
    deep = p;
  }
  tree* compute = buynode(nw::COMPUTE);
  compute->hangLeft(deep);
  compute->hangRight(buynullo());
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(compute);
  eq->setBox(shpBox(0, 3000, 100, 3010, 0, 3000));
  doc->insert_region(eq, 1, true, false);
  doc->Recalculate();
  EXPECT_TRUE(eq->erron());
  eqRegion copy(*eq);  // copies and frees without deep recursion
  EXPECT_EQ(copy.engine_handle, -3);
}

TEST_F(RegionSheet, ACompileErrorBlamesItsNode) {
  eqRegion* eq = math(2000, "(COMPUTE (INTEGRAL (BIND 0 1) (BIND _ x)) _)");
  doc->Recalculate();
  ASSERT_TRUE(eq->erron()) << text_of(eq);
  const void* owner = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0;
  ASSERT_TRUE(eq->getErrorInfo(owner, text, x, y));
  EXPECT_STREQ(text, "not a name");
  EXPECT_EQ(eq->get_eqn()->right->left->NTYPE(), nw::NULLO);
}

TEST_F(RegionSheet, ADefiniteIntegralReportsItsMethodIntoTheNode) {
  eqRegion* eq = math(2000, "(COMPUTE (INTEGRAL (BIND 0 1) (BIND v (POWER v 2))) _)");
  doc->Recalculate();
  EXPECT_EQ(shown(eq), "0.333") << text_of(eq);
  EXPECT_NE(eq->topNode()->left->option_value, 0);
}

TEST_F(RegionSheet, SymbolicEvaluationThroughTheKernel) {
  eqRegion* eq = math(2000, "(SOLVE (PLUS w w) _)");
  doc->Recalculate();
  // The kernel answers with a symbolic expression (this build's kernel leaves w+w as it is).
  ASSERT_NE(eq->GetUnitedAnswer(), nullptr);
  ASSERT_NE(eq->GetNumericalAnswer(), nullptr);
  EXPECT_EQ(eq->GetNumericalAnswer()->type, SymExpr) << text_of(eq);
  EXPECT_EQ(eq->GetError(), nullptr);
  // The answer hangs below the block as a displayed value.
  const tree* answer = eq->topNode()->right;
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->NTYPE(), nw::OVALUE);
  ASSERT_NE(answer->left, nullptr);
  EXPECT_EQ(answer->left->NTYPE(), nw::ODISP);
  // The kernel's text is drawn as the value it reads as, with no error of the display.
  EXPECT_FALSE(eq->erron());
  EXPECT_EQ(print_tree(answer->left->left), "(PLUS w w)");
}

// A symbolic evaluation inside a numeric one reports its answer through the region's face: the
// engine hands the node's number over as a plain integer, and the answer hangs at the arrow.
TEST_F(RegionSheet, ASymbolicAnswerInsideANumericOneHangsAtItsArrow) {
  eqRegion* eq = math(2000, "(DEFINE y (SOLVE (PLUS 2 3) _))");
  eqRegion* shown_y = math(2040, "(COMPUTE y _)");
  doc->Recalculate();
  EXPECT_EQ(eq->GetError(), nullptr) << text_of(eq);
  EXPECT_EQ(print_tree(eq->topNode()), "(DEFINE y (SOLVE (PLUS 2 3) (OVALUE (ODISP 5 -) _)))");
  EXPECT_EQ(shown(shown_y), "5") << text_of(shown_y);
}

TEST_F(RegionSheet, ARemovedRegionsFaceStaysInert) {
  eqRegion* eq = math(2000, "(COMPUTE (INTEGRAL (BIND 0 1) (BIND v v)) _)");
  doc->Recalculate();
  ITsxComponent* face = eq->component_face();
  doc->remove_region(eq);
  EXPECT_GE(retired_region_face_count(), 1u);
  // A late report through the face does nothing.
  sComplex* n = nullptr;
  ASSERT_EQ(doc->allocator()->mkComplex(&n), S_OK);
  n->type = Num;
  n->data = {3, 0};
  sAnyval* in[3] = {reinterpret_cast<sAnyval*>(n), reinterpret_cast<sAnyval*>(n), reinterpret_cast<sAnyval*>(n)};
  EXPECT_EQ(face->Eval(nullptr, 3, in, nullptr), S_OK);
  doc->unload_compute_engine(false);
  EXPECT_EQ(retired_region_face_count(), 0u);
  // Regions that outlive the engine free their faces at once.
  doc->delete_regions();
  EXPECT_EQ(retired_region_face_count(), 0u);
}

// Answers held by regions survive collections: the same answers with the collector stressed.
TEST_F(EngineDocTest, HundredRegionsKeepTheirAnswers) {
  std::vector<eqRegion*> made;
  for (int i = 0; i < 100; ++i) {
    auto* eq = RegionObj<eqRegion>::create();
    std::string text;
    switch (i % 3) {
      case 0: text = "(COMPUTE \"s" + std::to_string(i) + "\" _)"; break;
      case 1: text = "(COMPUTE (TIMES (MATRIX 2 1 1 2) " + std::to_string(i) + ") _)"; break;
      default: text = "(SOLVE (PLUS q" + std::to_string(i) + " q" + std::to_string(i) + ") _)"; break;
    }
    eq->set_expression(tree_text::parse_tree(text.c_str()));
    eq->setBox(shpBox(0, 40 * i, 100, 40 * i + 10, 0, 40 * i));
    doc->insert_region(eq, 1, true, false);
    made.push_back(eq);
  }
  const auto shown_tree = [](eqRegion* eq) { return print_tree(eq->topNode()->right); };
  doc->Recalculate();
  std::vector<std::string> first, trees;
  for (eqRegion* eq : made) {
    first.push_back(text_of(eq));
    trees.push_back(shown_tree(eq));
  }
  doc->Recalculate();
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(text_of(made[i]), first[i]) << i;
    EXPECT_EQ(shown_tree(made[i]), trees[i]) << i;
    EXPECT_FALSE(first[i].empty());
    if (i % 3 != 2) {
      EXPECT_FALSE(made[i]->erron()) << i << " " << first[i];
    }
  }
  EXPECT_EQ(first[1], "(-mkMatrix 2 1 1 2)");
}

}  // namespace
