// Typing, Backspace, Delete and Insert through the key dispatch: the text, the caret, the six
// maps and the undo steps.
#include "sheettext/text_commands.h"
#include "sheettext/text_properties.h"
#include "sheettext/text_words.h"
#include "text_fixture.h"

namespace {

using txt::CMD_DELETE;
using txt::CMD_FDELETE;
using txt::CMD_INSERT;

TEST_F(TextEditing, TheFirstQuoteOfANewRegionOnlyOpensIt) {
  txt::key(*region, '"', "0 0 0");
  EXPECT_EQ(region->text(), "");
  txt::key(*region, '"', "0 0 0");
  type("ab");
  EXPECT_EQ(region->text(), "\"ab");
  EXPECT_EQ(region->selection().start.pos, 3);
  expect_maps_consistent();
}

TEST_F(TextEditing, TypingReplacesTheSelectionAndKeepsTheMapsTogether) {
  type("hello world");
  select(0, 5);
  type("J");
  EXPECT_EQ(region->text(), "J world");
  EXPECT_EQ(region->selection().start.pos, 1);
  EXPECT_EQ(region->selection().flags, SelectRange::COLLAPSED);
  caret(7);
  type("\rsecond");
  EXPECT_EQ(region->text(), "J world\rsecond");
  expect_maps_consistent();
}

TEST_F(TextEditing, BackspaceAndDeleteAtTheEdges) {
  type("abc");
  caret(0);
  EXPECT_EQ(txt::handle_delete_key(*region, CMD_DELETE), 0);
  caret(3);
  // Delete at the end: done, nothing removed, the caret stays.
  EXPECT_EQ(txt::handle_delete_key(*region, CMD_FDELETE), 1);
  EXPECT_EQ(region->text(), "abc");
  EXPECT_EQ(region->selection().start.pos, 3);
  txt::key(*region, CMD_DELETE, "0 0 0");
  EXPECT_EQ(region->text(), "ab");
  caret(0);
  txt::key(*region, txt::CMD_FDELETE, "0 0 0");
  EXPECT_EQ(region->text(), "b");
  expect_maps_consistent();
}

TEST_F(TextEditing, OvertypeReplacesTheNextCharacterAndAppendsAtTheEnd) {
  type("abc");
  caret(1);
  txt::key(*region, CMD_INSERT, "0 0 0");
  type("XYZW");
  EXPECT_EQ(region->text(), "aXYZW");
  txt::key(*region, CMD_INSERT, "0 0 0");
  caret(0);
  type("-");
  EXPECT_EQ(region->text(), "-aXYZW");
}

TEST_F(TextEditing, UndoStepsGroupTypingAndRunsOfBackspace) {
  type("abc");                                            // one typing step
  txt::key(*region, CMD_DELETE, "0 0 0");                 // a new deleting step
  txt::key(*region, CMD_DELETE, "0 0 0");                 // shares it
  type("xy");                                             // a new typing step
  txt::key(*region, CMD_FDELETE, "0 0 0");                // Delete joins the open step
  caret(0);                                               // a caret move opens a new step
  type("q");
  EXPECT_EQ(codes(), (std::vector<unsigned>{txt::EK_TYPING, txt::EK_DELETE, txt::EK_TYPING, txt::EK_TYPING}));
  // The deleting step saved the text before the Backspaces.
  EXPECT_EQ(steps[1].saved->text(), "abc");
  EXPECT_EQ(steps[2].saved->text(), "a");
}

TEST_F(TextEditing, UndoingAStepRestoresTheTextAndRecordsTheRedo) {
  type("one two");
  select(0, 3);
  type("1");
  ASSERT_EQ(steps.size(), 2u);
  std::unique_ptr<TextRegion> before = std::move(steps[1].saved);
  txt::txt_undo(*region, *before, steps[1].code);
  EXPECT_EQ(region->text(), "one two");
  EXPECT_EQ(steps.back().saved->text(), "1 two");  // the redo step
  EXPECT_EQ(region->edit.new_undo_step, 1);
  expect_maps_consistent();
}

// The region stays: the undo step of its creation, which comes next, removes it.
TEST_F(TextEditing, UndoingTheOnlyTextLeavesTheEmptyRegionInPlace) {
  type("x");
  std::unique_ptr<TextRegion> empty = std::move(steps[0].saved);
  EXPECT_EQ(empty->text(), "");
  txt::txt_undo(*region, *empty, steps[0].code);
  EXPECT_EQ(doc->first_region(), region);
  EXPECT_EQ(region->text(), "");
}

TEST_F(TextEditing, BackspaceJoiningParagraphsKeepsTheFirstParagraphsValues) {
  type("first\rsecond");
  caret(2);
  txt::set_parprop(*region, 10, 20, 1, 5, 1, 0, 1, nullptr);
  caret(6);
  txt::set_parprop(*region, 0, 0, 0, 0, 2, 0, 0, nullptr);
  caret(6);
  txt::key(*region, CMD_DELETE, "0 0 0");
  EXPECT_EQ(region->text(), "firstsecond");
  int v[6];
  txt::get_parprop(*region, 8, 8, v, nullptr, nullptr, 1);
  EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{10, 20, 1, 5, 1, 1}));
  expect_maps_consistent();
}

TEST_F(TextEditing, EnterOnAnEmptyBulletedParagraphEndsTheList) {
  type("item");
  txt::tsBULLET_MODE_CMD(*region, 1);
  type("\r\r");
  EXPECT_EQ(region->text(), "item\r\r");
  int v[6];
  txt::get_parprop(*region, 0, 0, v, nullptr, nullptr, 1);
  EXPECT_EQ(v[5], 1);
  txt::get_parprop(*region, 5, 5, v, nullptr, nullptr, 1);
  EXPECT_EQ(v[5], 0);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(region->selection().start.pos, 6);
}

TEST_F(TextEditing, BackspaceAtTheStartOfABulletedParagraphRemovesTheBulletFirst) {
  type("a\rb");
  caret(2);
  txt::tsBULLET_MODE_CMD(*region, 2);
  caret(2);
  txt::key(*region, CMD_DELETE, "0 0 0");
  EXPECT_EQ(region->text(), "a\rb");
  int v[6];
  txt::get_parprop(*region, 2, 2, v, nullptr, nullptr, 1);
  EXPECT_EQ(v[5], 0);
  txt::key(*region, CMD_DELETE, "0 0 0");
  EXPECT_EQ(region->text(), "ab");
}

TEST_F(TextEditing, TypingAfterAnEmbeddedRegionTakesTheTextBeforeIt) {
  type("ab");
  select(0, 2);
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  txt::set_chrprop(*region, bold);
  caret(2);
  auto* eq = RegionObj<docRegion>::create();
  eq->setBox(shpBox(0, 0, 20, 10, 0, 8));
  ASSERT_EQ(txt::insert_object(*region, eq, 0, 1, 0), 1);
  EXPECT_EQ(region->text(), "ab\1");
  type("c");
  EXPECT_EQ(region->text(), "ab\1c");
  EXPECT_EQ(chr(3, 4)[3], 1);
  EXPECT_EQ(chr(3, 4)[8], chr(0, 1)[8]);
  expect_maps_consistent();
  // Deleting the placeholder removes the embedded region's entry.
  select(2, 3);
  txt::key(*region, CMD_DELETE, "0 0 0");
  EXPECT_EQ(region->text(), "abc");
  EXPECT_EQ(region->embedded().object_count(), 0);
}

TEST_F(TextEditing, AnEmbeddedRegionWiderThanTheWrapWidthWidensIt) {
  region->wrap_width = 50;
  auto* eq = RegionObj<docRegion>::create();
  eq->setBox(shpBox(0, 0, 120, 10, 0, 8));
  txt::insert_object(*region, eq, 0, 1, 0);
  EXPECT_EQ(region->wrap_width, 120);
}

TEST_F(TextEditing, ReplaceStringKeepsOrCollapsesTheSelection) {
  type("cat dog");
  caret(2);
  EXPECT_EQ(txt::replace_string(*region, "x", 1, 1), 0);
  EXPECT_EQ(region->text(), "cat dog");
  select(4, 7);
  ASSERT_EQ(txt::replace_string(*region, "horse", -1, 1), 1);
  EXPECT_EQ(region->text(), "cat horse");
  EXPECT_EQ(region->selection().start.pos, 4);
  EXPECT_EQ(region->selection().end.pos, 9);
  select(0, 4);
  txt::replace_string(*region, "", 0, 1);
  EXPECT_EQ(region->text(), "horse");
  EXPECT_EQ(region->selection().flags, SelectRange::COLLAPSED);
  int status = 0;
  select(0, 1);
  txt::replace_string(*region, "H", 1, 0, status);
  EXPECT_EQ(status & 0x100, 0x100);
}

TEST_F(TextEditing, SelectingTheWholeTextAndTypingKeepsTheParagraphStyle) {
  TextStyle* heading = new TextStyle(doc.get(), "Heading", doc->text_state().GetNormalStyle(), nullptr, 16, 0, 1, -1,
                                     -1, -1, -1, 0, -1, -1, -1, -1, -1, nullptr, -1);
  doc->text_state().AddStyle(heading);
  type("old");
  select(0, 3);
  txt::tsSET_TEXT_STYLE(*region, heading, 1);
  select(0, 3);
  type("n");
  TextStyle* style = nullptr;
  int v[6];
  txt::get_parprop(*region, 0, 0, v, nullptr, &style, 1);
  EXPECT_EQ(style, heading);
}

TEST_F(TextEditing, TheSetWidthKeySplitsAWordAndSetsTheWrapWidth) {
  type("abcdef");
  caret(3);
  txt::key(*region, txt::CMD_TWIDTH, "0 0 0");
  EXPECT_EQ(region->text(), "abc def");
  EXPECT_EQ(region->selection().start.pos, 4);
  // The width is where "abc " ends: a few characters' width, at least 32.
  EXPECT_GE(region->wrap_width, 32);
  EXPECT_LE(region->wrap_width, 60);
}

TEST_F(TextEditing, AProtectedRegionRefusesTyping) {
  type("a");
  region->set_protected(true);
  doc->put_protected(2);
  EXPECT_EQ(txt::handle_char(*region, 'b'), 0);
  EXPECT_EQ(region->text(), "a");
}

}  // namespace

namespace {

TEST_F(TextEditing, CutDeletesThePartSelectedOrAsksForTheWholeRegion) {
  type("cut me here");
  struct Case {
    int32_t start, end;
    int whole_region;
    const char* left;
  };
  for (const Case c : {Case{3, 3, 1, "cut me here"}, {0, 11, 1, "cut me here"}, {3, 6, 0, "cut here"}}) {
    SCOPED_TRACE(c.start);
    select(c.start, c.end);
    EXPECT_EQ(txt::DeleteForCut(*region), c.whole_region);
    EXPECT_EQ(region->text(), c.left);
  }
  expect_maps_consistent();
}

TEST_F(TextEditing, CtrlDownAndUpGoToTheLineEndsThenOnward) {
  type("one\rtwo\rsix");
  caret(5);
  shpPoint leave;
  txt::handle_arrow(*region, txt::CMD_DOWN, "0 1 0", leave);
  EXPECT_EQ(region->selection().start.pos, 7);   // before the line's paragraph mark
  txt::handle_arrow(*region, txt::CMD_DOWN, "0 1 0", leave);
  EXPECT_EQ(region->selection().start.pos, 11);  // the next line's end: the text's end
  txt::handle_arrow(*region, txt::CMD_UP, "0 1 0", leave);
  EXPECT_EQ(region->selection().start.pos, 8);
  txt::handle_arrow(*region, txt::CMD_UP, "0 1 0", leave);
  EXPECT_EQ(region->selection().start.pos, 4);
}

}  // namespace
