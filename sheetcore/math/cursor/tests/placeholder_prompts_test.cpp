// The status prompts of the placeholder at the cursor.
#include "cursor_fixture.h"
#include "graphs/d2_graph_format.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"

namespace {

class PlaceholderPrompts : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    load_edit_prompt_texts();
  }
  // The status text after the cursor stands on the node named `at`.
  std::string prompt_at(const char* at) {
    set_busy_status_text("");
    region->setCurrentNode(named(top(), at));
    region->notify_usr_of_stickiness();
    return busy_status_text();
  }
};

TEST_F(PlaceholderPrompts, TableHoldsTheMessageTextsOfItsKeys) {
  EXPECT_STREQ(edit_prompt_text(0), "");
  EXPECT_STREQ(edit_prompt_key(EDIT_DENOM), "EditDenom");
  EXPECT_STREQ(edit_prompt_key(EDIT_3D_EXPR), "Edit3DExpr");
  for (int i = 1; i < PROMPT_COUNT; ++i) {
    ASSERT_TRUE(InTable(edit_prompt_key(i))) << edit_prompt_key(i);
    EXPECT_STREQ(edit_prompt_text(i), Msg(edit_prompt_key(i)));
  }
  EXPECT_EQ(edit_prompt_text(PROMPT_COUNT), nullptr);
  EXPECT_EQ(edit_prompt_text(-1), nullptr);
}

TEST_F(PlaceholderPrompts, PromptPerOperand) {
  struct Case {
    const char* tree;
    const char* at;
    const char* key;  // null: no prompt (the status text stays empty)
  } cases[] = {
      {"(DIVIDE a b)", "b", "EditDenom"},
      {"(DIVIDE a b)", "a", "EditNumer"},
      {"(SQRT - x)", "x", "EditRad"},
      {"(NTHROOT n x)", "x", "EditRad"},
      {"(ABSVAL - x)", "x", "EditAbs"},
      {"(POWER x e)", "e", "EditExpon"},
      {"(POWER x e)", "x", nullptr},
      {"(SUBSCRIPT v i)", "i", "EditSubsc"},
      {"(SUBSCRIPT v i)", "v", nullptr},
      {"(OVALUE v u)", "u", "EditUnit"},
      {"(OVALUE v u)", "v", nullptr},
      // The walk passes BIND and other operators on its way up.
      {"(PLUS a (DIVIDE (BIND p q) b))", "q", "EditNumer"},
      {"(DIVIDE a (PLUS p q))", "q", "EditDenom"},
      // Reaching the root: the empty text.
      {"(PLUS a b)", "b", nullptr},
      // In a string, how to leave it: a quote typed there is part of the text.
      {"(PAIR READPRN (PARENS - \"data.csv\"))", "\"data.csv\"", "EditString"},
      {"(DIVIDE a \"t\")", "\"t\"", "EditString"},
  };
  for (const Case& c : cases) {
    make(c.tree);
    reset_edit_prompts();
    load_edit_prompt_texts();
    EXPECT_EQ(prompt_at(c.at), c.key != nullptr ? Msg(c.key) : "") << c.tree << " at " << c.at;
  }
}

// The editor registers the loading with the document: every new document loads the table.
TEST_F(PlaceholderPrompts, ANewDocumentLoadsTheTable) {
  reset_edit_prompts();
  ASSERT_EQ(edit_prompt_text(EDIT_DENOM), nullptr);
  docDocument fresh(false);
  EXPECT_STREQ(edit_prompt_text(0), "");
  EXPECT_STREQ(edit_prompt_text(EDIT_DENOM), Msg("EditDenom"));
}

TEST_F(PlaceholderPrompts, SamePairIsNotNotifiedAgain) {
  make("(DIVIDE a b)");
  EXPECT_EQ(prompt_at("b"), Msg("EditDenom"));
  EXPECT_EQ(last_notified_index(), EDIT_DENOM);
  EXPECT_EQ(last_notified_node(), top());
  // Moving within the same node: the text is not set again.
  set_busy_status_text("typed");
  named(top(), "b")->position = POS_RIGHT_END;
  region->notify_usr_of_stickiness();
  EXPECT_STREQ(busy_status_text(), "typed");
  EXPECT_EQ(prompt_at("a"), Msg("EditNumer"));
  // Before the table is loaded nothing is shown, but the pair is kept.
  reset_edit_prompts();
  EXPECT_EQ(prompt_at("b"), "");
  EXPECT_EQ(last_notified_index(), EDIT_DENOM);
}

// Leaving the equation takes its prompt off the status line (a message set since stays), and
// the same placeholder prompts again when the equation is entered again.
TEST_F(PlaceholderPrompts, LeavingTheEquationTakesItsPromptAway) {
  make("(DIVIDE a b)");
  const std::string idle = Msg("PressF1ForHelp");
  ASSERT_EQ(prompt_at("b"), Msg("EditDenom"));
  region->leave();
  EXPECT_EQ(std::string(busy_status_text()), idle) << "the prompt stayed after the equation was left";
  EXPECT_EQ(prompt_at("b"), Msg("EditDenom")) << "entered again, the placeholder does not prompt";
  set_busy_status_text("Calculating");
  region->leave();
  EXPECT_STREQ(busy_status_text(), "Calculating");
}

class PlotPrompts : public PlaceholderPrompts {
 protected:
  // PLOT(y group, x group); each group (limits, expressions) with limits BIND(upper, lower) and
  // expressions joined by BIND.
  void make_plot(bool polar) {
    make("(PLOT (SEQUENCE (BIND yu yl) (BIND y1 y2)) (SEQUENCE (BIND xu xl) xe))");
    format = std::make_unique<d2_graph_format>(polar ? 1 : 0);
    // A node of the new tree may reuse the address of the last one notified.
    reset_edit_prompts();
    load_edit_prompt_texts();
    top()->options = reinterpret_cast<uintptr_t>(format.get());
  }
  void TearDown() override {
    if (region) top()->options = 0;
    PlaceholderPrompts::TearDown();
  }
  std::unique_ptr<d2_graph_format> format;
};

TEST_F(PlotPrompts, AxisPartsOfXYAndPolarPlots) {
  struct Case {
    bool polar;
    const char* at;
    const char* key;
  } cases[] = {
      // Elements joined by a BIND take the next-expression prompt; a single one the first.
      {false, "y1", "EditXYNextExpr"},    {false, "y2", "EditXYNextExpr"},
      {false, "xe", "EditXYExpr"},        {false, "yl", "EditXYLBLimit"},
      {false, "yu", "EditXYUBLimit"},     {false, "xu", "EditXYUBLimit"},
      {true, "y1", "EditPolarNextRadExpr"}, {true, "y2", "EditPolarNextRadExpr"},
      {true, "xe", "EditPolarAngExpr"},   {true, "yl", "EditPolarLBLimit"},
      {true, "yu", "EditPolarUBLimit"},   {true, "xl", "EditXYLBLimit"},
  };
  for (const Case& c : cases) {
    make_plot(c.polar);
    EXPECT_EQ(prompt_at(c.at), Msg(c.key)) << (c.polar ? "polar " : "X-Y ") << c.at;
  }
}

TEST_F(PlotPrompts, LimitsFilledFromTheDataAndMarkers) {
  make_plot(false);
  named(top(), "yl")->setAttr(nattr::AUTO_FILLED);
  EXPECT_EQ(prompt_at("yl"), Msg("EditXYLBData"));
  // The mark five levels up still counts.
  make_plot(true);
  top()->left->setAttr(nattr::AUTO_FILLED);
  EXPECT_EQ(prompt_at("yu"), Msg("EditPolarUBData"));
  // A node of the group outside limits and expressions: a marker.
  make_plot(false);
  tree* group = top()->left;
  region->setCurrentNode(group);
  set_busy_status_text("");
  region->notify_user_of_plot_placement(top(), 0);
  EXPECT_STREQ(busy_status_text(), Msg("EditPlotMarker"));
}

// A plot laid out around its graph: each side BIND(BIND(BIND(upper, lower), BIND(marker 1,
// marker 2)), expression list), the y list of two expressions joined by a SEQUENCE.
class ExpandedPlotPrompts : public PlotPrompts {
 protected:
  void make_expanded(bool polar, const char* tree_text) {
    make(tree_text);
    format = std::make_unique<d2_graph_format>(polar ? 1 : 0);
    reset_edit_prompts();
    load_edit_prompt_texts();
    top()->options = reinterpret_cast<uintptr_t>(format.get());
  }
  static constexpr const char* kFilled =
      "(PLOT (BIND (BIND (BIND yu yl) (BIND ym1 ym2)) (SEQUENCE y1 y2))"
      " (BIND (BIND (BIND xu xl) (BIND xm1 xm2)) xe))";
};

TEST_F(ExpandedPlotPrompts, EachPlaceholderOfXYAndPolarPlots) {
  struct Case {
    bool polar;
    const char* at;
    const char* key;
  } cases[] = {
      {false, "yu", "EditXYUBLimit"},      {false, "yl", "EditXYLBLimit"},
      {false, "xu", "EditXYUBLimit"},      {false, "xl", "EditXYLBLimit"},
      {false, "ym1", "EditPlotMarker"},    {false, "ym2", "EditPlotMarker"},
      {false, "xm1", "EditPlotMarker"},    {false, "xm2", "EditPlotMarker"},
      // Expressions of a list of several take the next-expression prompt; a single one (held
      // by the side's own BIND) the first.
      {false, "y1", "EditXYNextExpr"},     {false, "y2", "EditXYNextExpr"},
      {false, "xe", "EditXYExpr"},
      {true, "yu", "EditPolarUBLimit"},    {true, "yl", "EditPolarLBLimit"},
      {true, "ym1", "EditPlotMarker"},     {true, "ym2", "EditPlotMarker"},
      {true, "xu", "EditXYUBLimit"},       {true, "xl", "EditXYLBLimit"},
      {true, "xm2", "EditPlotMarker"},
      {true, "y1", "EditPolarNextRadExpr"}, {true, "y2", "EditPolarNextRadExpr"},
      {true, "xe", "EditPolarAngExpr"},
  };
  for (const Case& c : cases) {
    make_expanded(c.polar, kFilled);
    EXPECT_EQ(prompt_at(c.at), Msg(c.key)) << (c.polar ? "polar " : "X-Y ") << c.at;
  }
}

// A new plot: every placeholder empty; the limits the engine filled in say so.
TEST_F(ExpandedPlotPrompts, EmptyPlaceholdersAndLimitsFromTheData) {
  struct Case {
    bool polar;
    bool filled_from_data;
    // The way down from the PLOT node: l and r for left and right operands.
    const char* path;
    const char* key;
  } cases[] = {
      {false, false, "llll", "EditXYUBLimit"},  {false, false, "lllr", "EditXYLBLimit"},
      {false, true, "llll", "EditXYUBData"},    {false, true, "lllr", "EditXYLBData"},
      {false, true, "rlll", "EditXYUBData"},    {false, false, "llrl", "EditPlotMarker"},
      {false, false, "lr", "EditXYExpr"},       {false, false, "rr", "EditXYExpr"},
      {true, true, "llll", "EditPolarUBData"},  {true, true, "lllr", "EditPolarLBData"},
      {true, false, "lllr", "EditPolarLBLimit"}, {true, false, "lr", "EditPolarRadExpr"},
      {true, false, "rr", "EditPolarAngExpr"},  {true, false, "rlrr", "EditPlotMarker"},
  };
  for (const Case& c : cases) {
    make_expanded(c.polar,
                  "(PLOT (BIND (BIND (BIND _ _) (BIND _ _)) _) (BIND (BIND (BIND _ _) (BIND _ _)) _))");
    tree* at = top();
    for (const char* p = c.path; *p != '\0'; ++p) at = *p == 'l' ? at->left : at->right;
    ASSERT_NE(at, nullptr) << c.path;
    ASSERT_EQ(at->kind(), nk::NULLO) << c.path;
    if (c.filled_from_data) at->setAttr(nattr::AUTO_FILLED);
    set_busy_status_text("");
    region->setCurrentNode(at);
    region->notify_usr_of_stickiness();
    EXPECT_EQ(std::string(busy_status_text()), Msg(c.key)) << (c.polar ? "polar " : "X-Y ") << c.path;
  }
}

}  // namespace

namespace {

TEST_F(PlaceholderPrompts, DrawingTheCursorShowsThePrompt) {
  make("(DIVIDE a b)");
  region->setCurrentNode(named(top(), "b"));
  set_busy_status_text("");
  // Not being edited: no cursor is drawn and nothing is prompted.
  region->show(&gc);
  EXPECT_STREQ(busy_status_text(), "");
  region->active = 1;
  region->show(&gc);
  EXPECT_STREQ(busy_status_text(), Msg("EditDenom"));
  gc.clear();
  mark();
}

}  // namespace
