#include <gtest/gtest.h>

#include <cctype>
#include <list>
#include <string>

#include "doc_fixture.h"
#include "platform/message_texts.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/equation_maker.h"
#include "app/busy_section.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/text_region.h"

namespace {

// An equation that keeps the keys typed into it; what it holds is a bare name while every
// key was a name character. Like a real equation it flags itself empty while it holds nothing.
class TypedEq : public eqRegion {
 public:
  bool knows_key(int code) const override { return code >= 32 || code == KEY_BACKSPACE; }
  void key(int code, const char*) override {
    if (code == KEY_BACKSPACE) {
      if (!typed.empty()) typed.pop_back();
    } else {
      typed += static_cast<char>(code);
    }
    SetFlag(typed.empty() ? 1u : 0u, RF_REMOVE_AFTER_KEY);
  }
  bool handle_arrow(int, shpPoint&) override { return false; }
  std::string bare_name() const override {
    for (char c : typed)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '\\' && c != '_') return {};
    return typed;
  }
  bool empty_region() const override { return typed.empty(); }
  void insert_function(const std::string& name, int) override {
    typed += name + "()";
    SetFlag(0, RF_REMOVE_AFTER_KEY);
  }
  void insert_lambda() override {
    typed += "<program>";
    SetFlag(0, RF_REMOVE_AFTER_KEY);
  }
  std::string typed;
};

eqRegion* make_typed(const shpBox& box) {
  auto* eq = RegionObj<TypedEq>::create();
  eq->setBox(box);
  return eq;
}

class KeyEntry : public DocTest {
 protected:
  void SetUp() override {
    doc->set_equation_maker(make_typed);
    doc->set_cursor({64, 96});
  }
  void type(const std::string& keys) {
    for (char c : keys) doc->key(static_cast<unsigned char>(c), nullptr);
  }
  void press(int code) { doc->key(code, nullptr); }
  TypedEq* current_eq() { return dynamic_cast<TypedEq*>(doc->current_region()); }
  sheet_testing::RecordingHost sink{MessageAnswer::ok};

 private:
  ScopedApplicationHost attached_{sink};
};

TEST_F(KeyEntry, ALetterStartsAnEquationAtTheCrosshair) {
  type("ab");
  TypedEq* eq = current_eq();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->typed, "ab");
  EXPECT_EQ(eq->getBox().left(), 64);
  EXPECT_EQ(eq->getBox().alignPtY(), 96);
  EXPECT_EQ(reading_order(*doc).size(), 1u);
}

TEST_F(KeyEntry, TheQuoteStartsAnEmptyTextRegionThatStaysCurrent) {
  press(KEY_QUOTE);
  auto* text = dynamic_cast<TextRegion*>(doc->current_region());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(text->getBox().left(), 64);
  type("hi");
  EXPECT_EQ(text->text(), "hi");
  ASSERT_FALSE(framework.undo_manager().units().empty());
  EXPECT_EQ(framework.undo_manager().units()[0].name, "CRgnCreateUndoUnit");
}

TEST_F(KeyEntry, KeysThatCreateNothingInFreeSpace) {
  for (int code : {KEY_BLANK, KEY_CLEAR_SELECTION, KEY_INSERT}) {
    SCOPED_TRACE(code);
    press(code);
    EXPECT_TRUE(doc->empty());
    EXPECT_EQ(doc->current_region(), nullptr);
  }
  doc->put_protected(3);
  type("a");
  EXPECT_TRUE(doc->empty());
  EXPECT_TRUE(sink.texts.empty());
}

TEST_F(KeyEntry, APageBreakKeyInsertsABreakAndStepsBelowIt) {
  press(KEY_PAGEBREAK);
  ASSERT_EQ(reading_order(*doc).size(), 1u);
  EXPECT_EQ(reading_order(*doc)[0]->region_type(), RK_PAGEBREAK);
  EXPECT_EQ(doc->current_region(), nullptr);
  EXPECT_EQ(doc->cursor_delta().y, 96 + 2 * kGridH);
  EXPECT_TRUE(doc->is_changed());
}

TEST_F(KeyEntry, BlankAfterABareNameMakesText) {
  type("speed ");
  auto* text = dynamic_cast<TextRegion*>(doc->current_region());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "speed ");
  ASSERT_EQ(reading_order(*doc).size(), 1u);
  EXPECT_EQ(text->getBox().left(), 64);
  type("of");
  EXPECT_EQ(text->text(), "speed of");
}

TEST_F(KeyEntry, BlankAfterAnythingButABareNameStaysInTheEquation) {
  for (const char* keys : {"a\\b ", "x+1 "}) {
    SCOPED_TRACE(keys);
    doc = std::make_unique<docDocument>(false, &framework);
    doc->set_equation_maker(make_typed);
    doc->set_cursor({64, 96});
    type(keys);
    TypedEq* eq = current_eq();
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->typed, keys);
  }
}

TEST_F(KeyEntry, AnEquationEmptiedByBackspaceGoesAway) {
  type("a");
  press(KEY_BACKSPACE);
  EXPECT_TRUE(doc->empty());
  EXPECT_EQ(doc->current_region(), nullptr);
}

// A refused key says why on the status line, never in a box: a box would take the keys typed
// after it.
TEST_F(KeyEntry, FreeSpaceRefusalsSayWhyOnTheStatusLine) {
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 80}, {8000, 120}), "pw", 0);
  type("a");
  EXPECT_STREQ(busy_status_text(), Msg("Locked"));
  doc->locked_areas().clear();
  docRegion* near = region_at(60, 90, 100, 100);
  doc->insert_region(near, 1, false, false);
  type("a");
  EXPECT_STREQ(busy_status_text(), Msg("TooCloseToARegion"));
  EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
  EXPECT_EQ(reading_order(*doc).size(), 1u);
}

// A region that grows over the crosshair (an error's message arrives under it) moves the
// crosshair below itself; one that covered it already, or a crosshair inside a region being
// edited, stays where it is.
TEST_F(KeyEntry, ARegionGrownOverTheCrosshairMovesItBelow) {
  const struct {
    shpBox before;
    bool editing;
    bool moves;
  } cases[] = {
      {shpBox(0, 60, 40, 80, 0, 60), false, true},
      {shpBox(0, 60, 200, 110, 0, 60), false, false},
      {shpBox(0, 60, 40, 80, 0, 60), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "before right " << c.before.right() << (c.editing ? ", editing" : ""));
    docRegion* r = region_at(0, 60, 40, 80);
    doc->insert_region(r, 1, false, false);
    if (c.editing) doc->set_current_region(r);
    doc->set_cursor({64, 96});
    r->setBox(shpBox(0, 60, 300, 110, 0, 60));  // its message runs right, under the crosshair
    doc->keep_crosshair_clear_of(*r, c.before);
    if (c.moves) {
      EXPECT_EQ(doc->cursor_delta().x, 64);
      EXPECT_GE(doc->cursor_delta().y - doc->cursor_size().y, 110);
      EXPECT_FALSE(doc->locate(doc->crosshair_box(), nullptr)) << "the crosshair is still on the region";
    } else {
      EXPECT_EQ(doc->cursor_delta().y, 96);
    }
    doc->set_current_region(nullptr);
    doc->remove_region(r);
  }
}

struct ArrowCase {
  shpPoint from;
  int code;
  shpPoint to;
};

TEST_F(KeyEntry, ArrowsMoveTheCrosshairOneGridStep) {
  const ArrowCase cases[] = {
      {{64, 96}, KEY_RIGHT, {72, 96}}, {{64, 96}, KEY_LEFT, {56, 96}},
      {{64, 96}, KEY_DOWN, {64, 104}}, {{64, 96}, KEY_UP, {64, 88}},
      {{4, 96}, KEY_LEFT, {4, 96}},    {{64, 4}, KEY_UP, {64, 4}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " key " << c.code);
    doc->set_cursor(c.from);
    press(c.code);
    EXPECT_EQ(doc->cursor_delta().x, c.to.x);
    EXPECT_EQ(doc->cursor_delta().y, c.to.y);
  }
}

class LockMarkers : public KeyEntry {
 protected:
  void SetUp() override {
    KeyEntry::SetUp();
    start = region_at<Lock>(0, 100, 600, 108);
    end = region_at<Lock>(0, 300, 600, 308);
    start->set_name("area");
    end->set_name("area");
    end->Init(end->getBox(), 2);
    start->set_partner(end);
    end->set_partner(start);
    doc->insert_region(start, 1, false, false);
    doc->insert_region(end, 1, false, false);
  }
  // The list's entry for the two markers.
  int enter_area() {
    LockBoxList& areas = doc->locked_areas();
    const int area = areas.add_area({0, 100}, {600, 308});
    areas.set_markers(area, 1, start);
    areas.set_markers(area, 0, end);
    return area;
  }
  Lock* start = nullptr;
  Lock* end = nullptr;
};

TEST_F(LockMarkers, BackspaceOnAnUnlockedMarkerRemovesBoth) {
  enter_area();
  doc->set_current_region(end);
  press(KEY_BACKSPACE);
  EXPECT_TRUE(doc->empty());
  EXPECT_EQ(doc->locked_areas().size(), 0u);
  EXPECT_EQ(doc->current_region(), nullptr);
}

TEST_F(LockMarkers, DeleteOnALockedMarkerLeavesTheArea) {
  // The list's lock state alone keeps the markers, whatever they say themselves.
  doc->locked_areas().set_state(enter_area(), 1, 0);
  doc->set_current_region(start);
  press(KEY_DELETE);
  EXPECT_EQ(reading_order(*doc).size(), 2u);
  EXPECT_EQ(doc->locked_areas().size(), 1u);
}

TEST_F(KeyEntry, BackspaceOnAnIncludeRemovesIt) {
  Include* inc = region_at<Include>(0, 40, 200, 60);
  doc->insert_region(inc, 1, false, false);
  doc->set_current_region(inc);
  press(KEY_BACKSPACE);
  EXPECT_TRUE(doc->empty());
  EXPECT_EQ(doc->current_region(), nullptr);
}

TEST(LineFree, StrictOnBothSides) {
  docDocument doc(false);
  doc.insert_region(region_at(0, 40, 100, 60), 1, false, false);
  EXPECT_TRUE(is_line_free(&doc, 0, 40));
  EXPECT_FALSE(is_line_free(&doc, 0, 41));
  EXPECT_FALSE(is_line_free(&doc, 0, 59));
  EXPECT_TRUE(is_line_free(&doc, 0, 60));
}

TEST_F(KeyEntry, AFunctionGoesIntoTheEquationOrANewOneAtTheCrosshair) {
  doc->insertfun_cmd("sin", 0);
  TypedEq* eq = current_eq();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->typed, "sin()");
  EXPECT_EQ(eq->getBox().left(), 64);
  EXPECT_EQ(eq->getBox().alignPtY(), 96);
  doc->insertfun_cmd("cos", 0);
  EXPECT_EQ(eq->typed, "sin()cos()");
  EXPECT_EQ(reading_order(*doc).size(), 1u);
}

TEST_F(KeyEntry, NothingIsInsertedInALockedArea) {
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 80}, {8000, 120}), "pw", 0);
  EXPECT_FALSE(doc->satisfy_insert_function());
  doc->insertfun_cmd("sin", 0);
  std::list<int> keys{'x'};
  doc->doKeystrokes(keys);
  EXPECT_TRUE(doc->empty());
}

TEST_F(KeyEntry, KeystrokesMakeAnEquationEvenWhenThereAreNone) {
  std::list<int> none;
  doc->doKeystrokes(none);
  TypedEq* eq = current_eq();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->typed, "");
  std::list<int> keys{'a', '+', 'b'};
  doc->doKeystrokes(keys);
  EXPECT_EQ(eq->typed, "a+b");
  // A text region takes no keystrokes.
  doc->set_cursor({64, 200});
  doc->go_into_limbo();
  press(KEY_QUOTE);
  ASSERT_EQ(doc->current_region()->region_type(), RK_TEXT);
  EXPECT_FALSE(doc->satisfy_insert_function());
}

TEST_F(KeyEntry, AProgramFromATextRegionStartsANewEquation) {
  press(KEY_QUOTE);
  type("note");
  docRegion* text = doc->current_region();
  ASSERT_EQ(text->region_type(), RK_TEXT);
  doc->set_cursor({64, 200});
  doc->tsINSERTLAMDA();
  TypedEq* eq = current_eq();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->typed, "<program>");
  EXPECT_EQ(eq->getBox().alignPtY(), 200);
  EXPECT_EQ(reading_order(*doc).size(), 2u);
}

// An equation whose top is an evaluation: "=" sends it and takes the answer when one is due.
class EvaluationEq : public TypedEq {
 public:
  bool top_is_evaluation() const override { return true; }
  void UpdateToComputeEngine(ICEngServer2*) override {
    ++sent;
    if (answer_due) set_status(get_status() | ANSWER_DUE);
  }
  void GetAnswerFromComputeEngine(ICEngServer2*) override { ++answered; }
  bool answer_due = false;
  int sent = 0;
  int answered = 0;
};

TEST_F(KeyEntry, EqualsAfterAnEvaluationSendsItAndTakesADueAnswer) {
  for (bool due : {false, true}) {
    SCOPED_TRACE(due);
    auto* eq = RegionObj<EvaluationEq>::create();
    eq->answer_due = due;
    eq->setBox(shpBox(64, 96, 64, 96, 64, 96));
    doc = std::make_unique<docDocument>(false, &framework);
    doc->set_equation_maker([eq](const shpBox&) -> docRegion* { return eq; });
    doc->set_cursor({64, 96});
    type("x");
    ASSERT_EQ(doc->current_region(), eq);
    eq->set_status(0);
    press(KEY_EQUALS);
    EXPECT_NE(eq->get_status() & docRegion::CHANGED, 0u);
    EXPECT_EQ(eq->sent, 1);
    EXPECT_EQ(eq->answered, due ? 1 : 0);
    EXPECT_EQ(eq->typed, "x");  // the key itself is not typed into the region
  }
}

// Without a maker of its own the document starts the equation region the library registers.
TEST_F(DocTest, ThePlainEquationIsTheRegisteredEquationRegion) {
  const shpBox box(64, 96, 64, 96, 64, 96);
  docRegion* made = make_plain_equation(box);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->region_type(), RK_EQUATION);
  EXPECT_NE(made->castToEq(), nullptr);
  EXPECT_TRUE(made->calculates());
  EXPECT_EQ(made->getBox().left(), 64);
  EXPECT_EQ(made->getBox().alignPtY(), 96);
  made->Release();
}

}  // namespace
