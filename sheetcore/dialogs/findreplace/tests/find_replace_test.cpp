// Find, Replace and Replace All over a worksheet of text regions and equations: which matches are
// selected in which order, the one question to continue from the other end, the full-circle
// stop, what Replace and Replace All leave in the regions, and the undo step Replace All records.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "display/font_faces.h"
#include "draw/graphics_context.h"
#include "draw_testing/recording_context.h"
#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/recording_host.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetdialogs/find_replace.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_search.h"
#include "sheettext/text_editing.h"
#include "sheettext/text_selection.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

using findrep::edit_state;
using findrep::FindReplace;
using findrep::FindReplaceDialogModel;

// Answers the continue question from a script and keeps every box's text.
class PromptHost : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    shown.push_back(box.text);
    if (box.kind != MessageBoxKind::yes_no) return MessageAnswer::ok;
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes ? MessageAnswer::yes : MessageAnswer::no;
  }
  std::deque<bool> answers;
  std::vector<std::string> shown;
};

const std::string kFromStart = Msg("FindContinueFromStart");
const std::string kFromEnd = Msg("FindContinueFromEnd");
const std::string kNotFound = Msg("NotFound");

class FindReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}}));
    doc->guiservice()->load_families();
    dspGraphicsContext::set_screen_gc_factory([]() -> dspGraphicsContext* { return new RecordingContext; });
    findrep::reset_edit_state();
  }
  void TearDown() override {
    findrep::reset_edit_state();
    reset_pending_equation_match();
    dspGraphicsContext::set_screen_gc_factory(nullptr);
    reset_font_tables();
  }

  TextRegion* text(const std::string& content, int top) {
    auto* r = RegionObj<TextRegion>::create();
    r->Attach(doc.get());
    r->setBox(shpBox(10, top, 400, top + 20, 10, top + 12));
    doc->insert_region(r, 1, false, false);
    doc->set_current_region(r);
    txt::handle_enter(*r);
    if (!content.empty()) txt::insert_string(*r, content.data(), static_cast<int32_t>(content.size()));
    doc->go_into_limbo();
    return r;
  }
  eqRegion* equation(const char* expression, int top) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(expression));
    eq->setBox(shpBox(10, top, 60, top + 10, 10, top + 10));
    doc->insert_region(eq, 1, false, false);
    eq->setCurrentNode(eq->topNode());
    return eq;
  }
  // Each region's content in reading order: a text's characters, an equation's tree.
  std::vector<std::string> contents() {
    std::vector<std::string> out;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) {
      if (auto* t = dynamic_cast<TextRegion*>(r)) out.push_back(t->text());
      else if (auto* e = r->castToEq()) out.push_back(print_tree(e->expression()));
    }
    return out;
  }
  // The region the current match is in, and for text the selection's start.
  int selected_at() {
    auto* t = dynamic_cast<TextRegion*>(doc->current_region());
    return t != nullptr ? t->selection().start.pos : -1;
  }
  const std::vector<UndoManager::Unit>& units() { return framework.undo_manager().units(); }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  PromptHost host;
  ScopedApplicationHost scoped{host};
};

TEST_F(FindReplaceTest, ReplaceAllOverTextAndEquations) {
  using V = std::vector<std::string>;
  struct Region {
    bool is_text;
    const char* content;
  };
  const struct Case {
    const char* name;
    std::vector<Region> sheet;
    const char* find;
    const char* with;
    bool match_case, whole_word, in_text, in_math;
    int replaced;
    V expected;
  } cases[] = {
      {"text only", {{true, "cat cat cats"}, {false, "(PLUS cat b)"}}, "cat", "dog", false, true, true, false, 2,
       {"dog dog cats", "(PLUS cat b)"}},
      {"text and math", {{true, "cat cat cats"}, {false, "(PLUS cat b)"}}, "cat", "dog", false, true, true, true, 3,
       {"dog dog cats", "(PLUS dog b)"}},
      {"math only", {{true, "cat"}, {false, "(PLUS cat cat)"}, {false, "(TIMES cat 2)"}}, "cat", "dog", false, true,
       false, true, 3, {"cat", "(PLUS dog dog)", "(TIMES dog 2)"}},
      {"match case", {{true, "Cat cat CAT"}, {false, "(PLUS Cat cat)"}}, "cat", "x", true, false, true, true, 2,
       {"Cat x CAT", "(PLUS Cat x)"}},
      {"any case", {{true, "Cat cat CAT"}}, "cat", "x", false, false, true, true, 3, {"x x x"}},
      {"parts of words", {{true, "scatter cat"}, {false, "(PLUS cat1 b)"}}, "cat", "dog", false, false, true, true, 3,
       {"sdogter dog", "(PLUS dog1 b)"}},
      {"a longer text that holds the find text", {{true, "a a a"}}, "a", "aa", false, false, true, true, 3,
       {"aa aa aa"}},
      {"an empty replacement deletes", {{true, "xyz x"}, {false, "(PLUS x1 b)"}}, "x", "", false, false, true, true, 3,
       {"yz ", "(PLUS 1 b)"}},
      {"nothing to find", {{true, "abc"}, {false, "(PLUS a b)"}}, "zz", "q", false, false, true, true, 0,
       {"abc", "(PLUS a b)"}},
      {"regions below the first ones", {{true, "one"}, {true, "two one"}, {false, "(PLUS one b)"}}, "one", "1",
       false, true, true, true, 3, {"1", "two 1", "(PLUS 1 b)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    int top = 20;
    for (const Region& r : c.sheet) {
      if (r.is_text) text(r.content, top);
      else equation(r.content, top);
      top += 40;
    }
    host.shown.clear();
    EXPECT_EQ(FindReplace(*doc).OnReplaceAll(c.find, c.with, c.match_case, c.whole_word, c.in_text, c.in_math),
              c.replaced);
    EXPECT_EQ(contents(), c.expected);
    EXPECT_TRUE(host.shown.empty()) << "Replace All asks nothing and says nothing: " << host.shown.front();
    EXPECT_FALSE(edit_state().replacing_all);
    TearDown();
    doc = std::make_unique<docDocument>(false, &framework);
  }
}

TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStepOfTheRegionsOwnEdits) {
  text("cat and cat", 20);
  text("no match", 60);
  text("cat", 100);
  framework.undo_manager().DiscardAll();
  ASSERT_EQ(FindReplace(*doc).OnReplaceAll("cat", "dog", false, true, true, false), 3);
  ASSERT_EQ(units().size(), 1u);
  EXPECT_EQ(units()[0].name, findrep::kReplaceAllUnit);
  // Each replacement keeps the region's earlier text, so undoing gives back exactly what was
  // there, not every "dog" turned into "cat".
  EXPECT_EQ(units()[0].children, (std::vector<std::string>{"CTextUndoUnit", "CTextUndoUnit", "CTextUndoUnit"}));

  // Nothing replaced: no step. A blocked recorder gets no group.
  EXPECT_EQ(FindReplace(*doc).OnReplaceAll("zebra", "dog", false, true, true, false), 0);
  EXPECT_EQ(units().size(), 1u);
  framework.undo_manager().Enable(false);
  EXPECT_EQ(FindReplace(*doc).OnReplaceAll("dog", "cat", false, true, true, false), 3);
  framework.undo_manager().Enable(true);
  EXPECT_EQ(units().size(), 1u);
  EXPECT_FALSE(framework.undo_manager().open());
}

TEST_F(FindReplaceTest, ReplaceAllStartsAtASelectionThatIsTheFindText) {
  TextRegion* first = text("cat", 20);
  text("cat", 60);
  text("cat", 100);
  FindReplace run(*doc);
  // Select the second match; Replace All then leaves the first region alone.
  ASSERT_TRUE(run.OnFindNext("cat", true, false, true));
  ASSERT_TRUE(run.OnFindNext("cat", true, false, true));
  ASSERT_NE(doc->current_region(), first);
  EXPECT_EQ(run.OnReplaceAll("cat", "dog", false, true, true, false), 2);
  EXPECT_EQ(contents(), (std::vector<std::string>{"cat", "dog", "dog"}));
}

TEST_F(FindReplaceTest, FindNextWrapsOnceAndStopsWhereTheRunBegan) {
  TextRegion* above = text("a", 100);
  TextRegion* below = text("a", 200);
  doc->set_cursor({10, 150});
  host.answers = {true};
  FindReplace run(*doc);
  ASSERT_TRUE(run.OnFindNext("a", true, false, false));
  EXPECT_EQ(doc->current_region(), below);
  EXPECT_TRUE(host.shown.empty());
  // Nothing further down: asked once, continued from the top.
  ASSERT_TRUE(run.OnFindNext("a", true, false, false));
  EXPECT_EQ(doc->current_region(), above);
  EXPECT_EQ(host.shown, (std::vector<std::string>{kFromStart}));
  EXPECT_EQ(edit_state().wrap_state, findrep::kWrapped);
  // The next match lies below where the run began: full circle, not found, no second question.
  EXPECT_FALSE(run.OnFindNext("a", true, false, false));
  EXPECT_EQ(host.shown, (std::vector<std::string>{kFromStart, kNotFound}));
  EXPECT_EQ(doc->current_region(), above) << "the selection stays";
}

TEST_F(FindReplaceTest, TheContinueQuestion) {
  const struct {
    const char* name;
    bool down;
    bool answer;
    bool found;
    std::vector<std::string> shown;
  } cases[] = {
      {"down, yes", true, true, true, {kFromStart}},
      {"down, no", true, false, false, {kFromStart, kNotFound}},
      {"up, yes", false, true, true, {kFromEnd}},
      {"up, no", false, false, false, {kFromEnd, kNotFound}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TextRegion* top = text("word", 100);
    TextRegion* bottom = text("word", 300);
    // From between the two regions, the first match is one of them; the other needs the wrap.
    doc->set_cursor({10, 200});
    FindReplace run(*doc);
    ASSERT_TRUE(run.OnFindNext("word", c.down, false, false));
    EXPECT_EQ(doc->current_region(), c.down ? bottom : top);
    host.shown.clear();
    host.answers = {c.answer};
    EXPECT_EQ(run.OnFindNext("word", c.down, false, false), c.found);
    EXPECT_EQ(host.shown, c.shown);
    if (c.found) EXPECT_EQ(doc->current_region(), c.down ? top : bottom);
    TearDown();
    doc = std::make_unique<docDocument>(false, &framework);
  }
}

TEST_F(FindReplaceTest, ChangingDirectionAfterTheWrapRestartsTheFullCircleTest) {
  TextRegion* top = text("a", 100);
  TextRegion* middle = text("a", 200);
  TextRegion* bottom = text("a", 300);
  doc->set_cursor({10, 250});
  host.answers = {true, true};
  FindReplace run(*doc);
  ASSERT_TRUE(run.OnFindNext("a", true, false, false));
  EXPECT_EQ(doc->current_region(), bottom);
  ASSERT_TRUE(run.OnFindNext("a", true, false, false));
  EXPECT_EQ(doc->current_region(), top) << "wrapped";
  ASSERT_TRUE(run.OnFindNext("a", true, false, false));
  EXPECT_EQ(doc->current_region(), middle) << "above where the run began";
  // Upward now: the run is no longer wrapped, so the top asks again.
  ASSERT_TRUE(run.OnFindNext("a", false, false, false));
  EXPECT_EQ(doc->current_region(), top);
  EXPECT_EQ(edit_state().wrap_state, findrep::kNoted);
  host.shown.clear();
  ASSERT_TRUE(run.OnFindNext("a", false, false, false));
  EXPECT_EQ(host.shown, (std::vector<std::string>{kFromEnd}));
  EXPECT_EQ(doc->current_region(), bottom);
  // The middle region lies above where the run began: full circle upward.
  EXPECT_FALSE(run.OnFindNext("a", false, false, false));
  EXPECT_EQ(host.shown, (std::vector<std::string>{kFromEnd, kNotFound}));
}

TEST_F(FindReplaceTest, ReplaceFirstSelectsThenReplaces) {
  text("one cat", 20);
  eqRegion* eq = equation("(PLUS cat b)", 60);
  doc->set_cursor({0, 0});
  FindReplace run(*doc);
  edit_state().search_math = true;
  // The selection is not the find text: Replace only selects the first match.
  run.OnReplaceSel("cat", true, false, true, "dog");
  EXPECT_EQ(contents(), (std::vector<std::string>{"one cat", "(PLUS cat b)"}));
  EXPECT_EQ(selected_at(), 4);
  // Now it replaces it and selects the next one, in the equation.
  run.OnReplaceSel("cat", true, false, true, "dog");
  EXPECT_EQ(contents(), (std::vector<std::string>{"one dog", "(PLUS cat b)"}));
  EXPECT_EQ(doc->current_region(), eq);
  run.OnReplaceSel("cat", true, false, true, "dog");
  EXPECT_EQ(contents(), (std::vector<std::string>{"one dog", "(PLUS dog b)"}));
  EXPECT_EQ(host.shown, (std::vector<std::string>{kFromStart, kNotFound})) << "past the last match, asked once";
}

TEST_F(FindReplaceTest, EditRepeatSearchesTextAndMath) {
  text("none", 20);
  eqRegion* eq = equation("(PLUS speed b)", 60);
  doc->set_cursor({0, 0});
  edit_state().find_text = "speed";
  edit_state().search_math = false;
  ASSERT_TRUE(FindReplace(*doc).OnEditRepeat());
  EXPECT_EQ(doc->current_region(), eq);
}

TEST(FindReplaceDialog, ButtonsAndTheFreshRun) {
  findrep::reset_edit_state();
  edit_state().find_text = "last";
  edit_state().match_case = true;
  edit_state().wrap_state = findrep::kWrapped;
  FindReplaceDialogModel replace(false);
  EXPECT_FALSE(replace.find_only());
  EXPECT_FALSE(edit_state().find_only);
  EXPECT_EQ(replace.find_text(), "last") << "opens with the last search";
  EXPECT_TRUE(replace.match_case);
  EXPECT_EQ(edit_state().wrap_state, findrep::kFresh) << "opening starts a fresh run";

  replace.set_find_text("");
  EXPECT_FALSE(replace.buttons_enabled());
  EXPECT_EQ(replace.default_button(), FindReplaceDialogModel::kCancel);
  replace.set_find_text("x");
  EXPECT_TRUE(replace.buttons_enabled());
  EXPECT_EQ(replace.default_button(), FindReplaceDialogModel::kFindNext);

  for (auto edit : {+[](FindReplaceDialogModel& m) { m.set_find_text("y"); },
                    +[](FindReplaceDialogModel& m) { m.set_replace_text("z"); }}) {
    edit_state().wrap_state = findrep::kNoted;
    edit(replace);
    EXPECT_EQ(edit_state().wrap_state, findrep::kFresh) << "typing starts a fresh run";
  }
  findrep::reset_edit_state();
}

TEST_F(FindReplaceTest, TheDialogsButtonsUseItsChecks) {
  text("speed", 20);
  eqRegion* eq = equation("(PLUS speed b)", 60);
  doc->set_cursor({0, 0});
  FindReplaceDialogModel box(false);
  box.set_find_text("speed");
  box.set_replace_text("v");
  box.search_text = false;
  box.search_math = true;
  ASSERT_TRUE(box.find_next(*doc));
  EXPECT_EQ(doc->current_region(), eq);
  EXPECT_EQ(box.replace_all(*doc), 1);
  EXPECT_EQ(contents(), (std::vector<std::string>{"speed", "(PLUS v b)"}));
  box.set_find_text("");
  EXPECT_FALSE(box.find_next(*doc)) << "no search without a find text";
}

}  // namespace
