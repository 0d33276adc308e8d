// 2-D plots as engine requests: ("-EVAL" ("-plot" x-list widening y-list limits flags markers
// format-values no-evaluation)) in the order the engine's plot translation reads them.
#include <gtest/gtest.h>

#include <string>

#include "sheetmath/node_handles.h"
#include "sheetmath/plot_request_settings.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/collector_test.h"
#include "testsupport/value_text.h"
#include "tree_text.h"
#include "valueops/equality.h"
#include "valueops/parse_anyval.h"

namespace {

using ts::testing::show;

// One side of a plot: BIND(BIND(BIND(upper, lower), BIND(marker 1, marker 2)), expressions).
std::string side(const std::string& upper, const std::string& lower, const std::string& m1,
                 const std::string& m2, const std::string& expressions) {
  return "(BIND (BIND (BIND " + upper + " " + lower + ") (BIND " + m1 + " " + m2 + ")) " + expressions + ")";
}

std::string plot(const std::string& y_side, const std::string& x_side) {
  return "(PLOT " + y_side + " " + x_side + ")";
}

class PlotRequest : public ts::testing::CollectorTest {
 protected:
  void SetUp() override {
    ts::testing::CollectorTest::SetUp();
    installed_ = set_plot_request_settings_reader(nullptr);
  }
  void TearDown() override {
    set_plot_request_settings_reader(installed_);
    if (root_) selltree(root_);
  }
  Anyval* translate(const std::string& source) {
    tree* expr = tree_text::parse_tree(source.c_str());
    EXPECT_NE(expr, nullptr) << source;
    return translate_tree(expr);
  }
  Anyval* translate_tree(tree* expr) {
    if (root_) selltree(root_);
    root_ = buynode(CLOSED_EROOT);
    root_->hangRight(expr);
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc_, root_, settings_, 0, false);
    EXPECT_NE(t, nullptr);
    Anyval* v = t ? t->result() : nullptr;
    if (t) t->Release();
    return v;
  }
  void expect_request(Anyval* got, const std::string& want_text) {
    Anyval* want = parseAnyval(gc_, want_text.c_str());
    ASSERT_NE(want, nullptr) << want_text;
    EXPECT_TRUE(DeepEquals(got, want)) << "\n  got  " << show(got) << "\n  want " << show(want);
  }

  NodeHandleTable handles_;
  TranslationSettings settings_{10, false, false, &handles_, nullptr, nullptr};
  tree* root_ = nullptr;
  PlotRequestSettingsReader installed_ = nullptr;
};

struct PlotRow {
  const char* what;
  std::string tree;
  const char* request;
};

TEST_F(PlotRequest, OperandsInTheEnginesOrder) {
  const PlotRow rows[] = {
      {"limits and markers left empty",
       plot(side("_", "_", "_", "_", "(PAIR f (PARENS - x))"), side("_", "_", "_", "_", "x")),
       "(%EVAL (%plot (x) (%mkList 0) ((f x)) %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER "
       "1 1 1 1 %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER 0 0 0 0 0 0 0))"},
      {"typed limits: x lower, x upper, y lower, y upper; markers: y 1, y 2, x 1, x 2",
       plot(side("4", "3", "5", "6", "y"), side("2", "1", "7", "8", "x")),
       "(%EVAL (%plot (x) (%mkList 0) (y) 1 2 3 4 0 0 0 0 5 6 7 8 0 0 0 0 0 0 0))"},
      {"expressions in written order, widening flags last first (a plain name needs none)",
       plot(side("_", "_", "_", "_", "(SEQUENCE (PAIR y1 (PARENS - t)) v)"),
            side("_", "_", "_", "_", "(SEQUENCE (PAIR g (PARENS - t)) t)")),
       "(%EVAL (%plot ((g t) t) (%mkList 0 1) ((y1 t) v) %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER "
       "%PLACEHOLDER 1 1 1 1 %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER 0 0 0 0 0 0 0))"},
      {"an empty x list: the engine names the plot variable",
       plot(side("_", "_", "_", "_", "(PAIR sin (PARENS - t))"), side("_", "_", "_", "_", "_")),
       "(%EVAL (%plot (%PLACEHOLDER) (%mkList 1) ((sin t)) %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER "
       "%PLACEHOLDER 1 1 1 1 %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER 0 0 0 0 0 0 0))"},
      {"an empty y list: nothing to evaluate",
       plot(side("_", "_", "_", "_", "_"), side("_", "_", "_", "_", "x")),
       "(%EVAL (%plot (x) (%mkList 0) (%PLACEHOLDER) %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER "
       "%PLACEHOLDER 1 1 1 1 %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER 0 0 0 0 0 0 1))"},
      {"sides of the older shape: the expression lists alone", plot("y", "x"),
       "(%EVAL (%plot (x) (%mkList 0) (y) %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER "
       "1 1 1 1 %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER 0 0 0 0 0 0 0))"},
  };
  for (const PlotRow& row : rows) {
    SCOPED_TRACE(row.what);
    expect_request(translate(row.tree), row.request);
  }
}

TEST_F(PlotRequest, ALimitFilledByTheGraphIsSentAsAutomatic) {
  tree* expr = tree_text::parse_tree(plot(side("100", "0", "_", "_", "y"), side("10", "_", "_", "_", "x")).c_str());
  ASSERT_NE(expr, nullptr);
  // y upper: left, left, left, left.
  expr->left->left->left->left->setAttr(nattr::AUTO_FILLED);
  expect_request(translate_tree(expr),
                 "(%EVAL (%plot (x) (%mkList 0) (y) %PLACEHOLDER 10 0 100 1 0 0 1 %PLACEHOLDER %PLACEHOLDER "
                 "%PLACEHOLDER %PLACEHOLDER 0 0 0 0 0 0 0))");
}

TEST_F(PlotRequest, FormatValuesComeFromTheGraphsReader) {
  set_plot_request_settings_reader([](const tree*, PlotRequestSettings& s) {
    s.polar = 40;  // a polar format keeps its radial limits' width as its kind
    s.x_log = 1;
    s.y_log = 0;
    s.equal_scales = 1;
    s.x_autoscale = 0;
    s.y_autoscale = 1;
    return true;
  });
  expect_request(translate(plot(side("_", "_", "_", "_", "r"), side("_", "_", "_", "_", "a"))),
                 "(%EVAL (%plot (a) (%mkList 0) (r) %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER "
                 "1 1 1 1 %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER %PLACEHOLDER 1 1 0 1 0 1 0))");
  // A reader that finds no format: every value 0.
  set_plot_request_settings_reader([](const tree*, PlotRequestSettings& s) {
    s.polar = 1;
    return false;
  });
  EXPECT_EQ(plot_request_settings(nullptr).polar, 0);
}

TEST_F(PlotRequest, ThePlotHeadNamesThePlotNode) {
  tree* expr = tree_text::parse_tree(plot(side("_", "_", "_", "_", "y"), side("_", "_", "_", "_", "x")).c_str());
  ASSERT_NE(expr, nullptr);
  Anyval* got = translate_tree(expr);
  ASSERT_TRUE(got && got->type == List);
  Cons* outer = static_cast<Cons*>(reinterpret_cast<sList*>(got)->_list);
  ASSERT_TRUE(outer && outer->tl() && outer->tl()->hd()->type == List);
  Anyval* request = outer->tl()->hd();
  Anyval* head = static_cast<Cons*>(reinterpret_cast<sList*>(request)->_list)->hd();
  ASSERT_EQ(head->type, Id);
  EXPECT_EQ(handles_.node_for(reinterpret_cast<sIdentifier*>(head)->_error, root_), expr);
}

}  // namespace
