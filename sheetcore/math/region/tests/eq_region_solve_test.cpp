// Solve blocks and engine notices through the equation regions of a document and the real
// engine: Given, constraints and Find written as trees give the calculator's answers for the
// same requests typed by hand; with a view of the document the notices wait in its queue.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "app/tsry_app.h"
#include "sheetcore/document_view.h"
#include "sheetmath/eq_region.h"
#include "testsupport/calculator_answers.h"
#include "tree_text.h"
#include "sheetcore/tessary_doc.h"

namespace {

struct Row {
  const char* tree;
  const char* script;
};

// x² = 9 and, in a second block, two unknowns on a circle and a line.
const Row kSolveSheet[] = {
    {"(DEFINE x 1)", "(-DEFINE x 1)"},
    {"Given", "Given"},
    {"(EQUALS (TIMES x x) 9)", "(-EQUALS (-mult x x) 9)"},
    {"(DEFINE r (PAIR Find (PARENS - x)))", "(-DEFINE r (Find 0 TOL CTOL x))"},
    {"(COMPUTE r _)", "(-EVAL r)"},
    {"(DEFINE u 1)", "(-DEFINE u 1)"},
    {"(DEFINE v 1)", "(-DEFINE v 1)"},
    {"Given", "Given"},
    {"(EQUALS (PLUS (POWER u 2) (POWER v 2)) 25)", "(-EQUALS (-plus (-POWER u 2) (-POWER v 2)) 25)"},
    {"(EQUALS (MINUS u v) 1)", "(-EQUALS (-sub u v) 1)"},
    {"(DEFINE s (PAIR Find (PARENS - (SEQUENCE u v))))", "(-DEFINE s (Find 0 TOL CTOL u v))"},
    {"(COMPUTE s _)", "(-EVAL s)"},
};

class SolveSheet : public EngineDocTest {
 protected:
  void build(const Row* rows, size_t n) {
    int y = 40;
    for (size_t i = 0; i < n; ++i, y += 40) {
      auto* eq = RegionObj<eqRegion>::create();
      eq->set_expression(tree_text::parse_tree(rows[i].tree));
      eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
      doc->insert_region(eq, 1, true, false);
      regions.push_back(eq);
    }
  }
  std::vector<eqRegion*> regions;
};

TEST_F(SolveSheet, GivenAndFindGiveTheCalculatorsAnswers) {
  build(kSolveSheet, std::size(kSolveSheet));
  doc->Recalculate();
  std::vector<std::string> script;
  for (const Row& row : kSolveSheet) script.emplace_back(row.script);
  const std::map<int, std::string> expected = ts::testing::calculator_answers(TSRYCALC_PROGRAM, script);
  ASSERT_EQ(expected.count(5), 1u);
  ASSERT_EQ(expected.count(12), 1u);
  for (int k : {5, 12}) {
    SCOPED_TRACE(kSolveSheet[k - 1].tree);
    const std::string mine = text_of(regions[static_cast<size_t>(k - 1)]);
    EXPECT_FALSE(mine.empty());
    EXPECT_EQ(expected.at(k).substr(0, mine.size()), mine);
  }
  EXPECT_EQ(text_of(regions[4]).rfind("3", 0), 0u) << text_of(regions[4]);
}

const Row kChain[] = {
    {"(DEFINE a 2)", "(-DEFINE a 2)"},
    {"(COMPUTE (TIMES a 21) _)", "(-EVAL (-mult a 21))"},
};

// Recalculated once, then the definition changes: the engine tells the evaluation.
class ChangeNotices : public SolveSheet {
 protected:
  void calculate() {
    build(kChain, std::size(kChain));
    doc->Recalculate();
    ASSERT_EQ(text_of(regions[1]), "42");
  }
  void change_definition() {
    before = regions[1]->notifications();
    regions[0]->set_expression(tree_text::parse_tree("(DEFINE a 3)"));
    regions[0]->UpdateToComputeEngine(doc->engine());
  }
  // The view becomes current only for a document the application does not hold as current.
  static void make_current(docDocumentView& view, docDocument& shown, int handle) {
    shown.set_doc_handle(handle);
    TsryApp::Instance().set_current_document(-1);
    view.make_current();
    ASSERT_EQ(docDocumentView::current_view(), &view);
  }
  void TearDown() override {
    docDocumentView::reset_views();
    TsryApp::Instance().set_current_document(-1);
    SolveSheet::TearDown();
  }
  int before = 0;
};

TEST_F(ChangeNotices, WaitInTheCycleOfADocumentAViewShows) {
  docDocumentView view(doc.get());
  view.on_size({400, 300});
  make_current(view, *doc, 51);
  calculate();
  view.pump_messages();
  // Whether a notice waits does not depend on the view having the focus.
  docDocumentView::reset_views();
  change_definition();
  EXPECT_GT(regions[1]->notifications(), before);
  // Nothing is fetched yet: the old answer stands until the document's cycle takes a turn.
  EXPECT_GT(view.pending_messages(), 0u);
  EXPECT_NE(regions[1]->get_status() & eqRegion::ANSWER_DUE, 0u);
  EXPECT_EQ(text_of(regions[1]), "42");
  view.pump_messages();
  EXPECT_EQ(view.pending_messages(), 0u);
  EXPECT_EQ(text_of(regions[1]), "63");
}

TEST_F(ChangeNotices, AreHandledAtOnceWhenNoViewShowsTheDocument) {
  CTessaryDoc other_framework;
  docDocument other(false, &other_framework);
  docDocumentView view(&other);
  view.on_size({400, 300});
  make_current(view, other, 52);
  calculate();
  change_definition();
  EXPECT_GT(regions[1]->notifications(), before);
  EXPECT_EQ(view.pending_messages(), 0u);
  EXPECT_EQ(doc->answer_cycle().pending(), 0u);
  // Invalid answers are due at once and fetched when next asked for.
  EXPECT_NE(regions[1]->get_status() & eqRegion::ANSWER_DUE, 0u);
  doc->Recalculate();
  EXPECT_EQ(text_of(regions[1]), "63");
}

}  // namespace
