// The manager and the parent units over units that add to a counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sheetcore/parent_undo_units.h"
#include "sheetcore/undo_manager.h"

namespace {

// The "document": a value and the log of what ran.
struct Counter {
  int value = 0;
  std::vector<std::string> ran;
};

// Adds `delta`; its reverse subtracts it. A scripted answer replaces the change.
class AddUnit final : public UndoUnit {
 public:
  AddUnit(Counter& counter, int delta, std::string label, HRESULT answer = S_OK)
      : counter_(counter), delta_(delta), label_(std::move(label)), answer_(answer) {}
  const char* name() const override { return "AddUnit"; }
  std::string GetDescription() const override { return label_; }
  int next_adds = 0;

  void OnNextAdd() override { ++next_adds; }

 protected:
  unsigned description_id() const override { return 0; }
  HRESULT Perform(UndoUnits&) override {
    counter_.ran.push_back(label_);
    if (FAILED(answer_)) return answer_;
    counter_.value -= delta_;
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<AddUnit>(counter_, -delta_, label_);
    return S_OK;
  }

 private:
  Counter& counter_;
  int delta_;
  std::string label_;
  HRESULT answer_;
};

class UndoManagerTest : public ::testing::Test {
 protected:
  // A change of the counter, recorded.
  std::shared_ptr<AddUnit> change(int delta, const std::string& label, HRESULT answer = S_OK) {
    counter.value += delta;
    auto unit = std::make_shared<AddUnit>(counter, delta, label, answer);
    EXPECT_EQ(manager.Add(unit), S_OK);
    return unit;
  }
  std::string undo_text() {
    std::string text;
    return manager.last_undo_description(text) ? text : "<none>";
  }
  std::string redo_text() {
    std::string text;
    return manager.last_redo_description(text) ? text : "<none>";
  }

  Counter counter;
  CUndoManager manager{UndoHistoryLimit{}};
};

TEST_F(UndoManagerTest, NewManagerHasNothingToUndoOrRedo) {
  EXPECT_EQ(undo_text(), "<none>");
  EXPECT_EQ(redo_text(), "<none>");
  EXPECT_EQ(manager.UndoTo(nullptr), E_INVALIDARG);
  EXPECT_EQ(manager.RedoTo(nullptr), E_INVALIDARG);
  uint32_t state = 77;
  EXPECT_EQ(manager.GetOpenParentState(state), S_FALSE);
  EXPECT_EQ(state, 77u);
}

TEST_F(UndoManagerTest, UndoAndRedoStepThroughTheHistory) {
  change(5, "five");
  change(7, "seven");
  EXPECT_EQ(undo_text(), "seven");
  ASSERT_EQ(manager.UndoTo(nullptr), S_OK);
  EXPECT_EQ(counter.value, 5);
  EXPECT_EQ(undo_text(), "five");
  EXPECT_EQ(redo_text(), "seven");
  ASSERT_EQ(manager.UndoTo(nullptr), S_OK);
  EXPECT_EQ(counter.value, 0);
  EXPECT_EQ(manager.UndoTo(nullptr), E_INVALIDARG);
  ASSERT_EQ(manager.RedoTo(nullptr), S_OK);
  ASSERT_EQ(manager.RedoTo(nullptr), S_OK);
  EXPECT_EQ(counter.value, 12);
  EXPECT_EQ(manager.undo_stack().size(), 2u);
  EXPECT_TRUE(manager.redo_stack().empty());
}

TEST_F(UndoManagerTest, RecordingAfterUndoEmptiesRedoButRedoingKeepsIt) {
  change(1, "a");
  change(2, "b");
  change(3, "c");
  manager.UndoTo(nullptr);
  manager.UndoTo(nullptr);
  ASSERT_EQ(manager.redo_stack().size(), 2u);
  manager.RedoTo(nullptr);
  EXPECT_EQ(manager.redo_stack().size(), 1u) << "a redo step keeps the rest of the redo stack";
  change(10, "d");
  EXPECT_TRUE(manager.redo_stack().empty());
  EXPECT_EQ(counter.value, 13);
}

TEST_F(UndoManagerTest, NextAddReachesTheTopUnitOfTheStackThatReceives) {
  auto first = change(1, "a");
  EXPECT_EQ(first->next_adds, 0);
  change(1, "b");
  EXPECT_EQ(first->next_adds, 1);
}

struct LimitCase {
  UndoHistoryLimit limit;
  int changes;
  size_t kept;
};

TEST(UndoHistoryLimitTest, OldestUndoEntriesGoOncePastTheLimit) {
  const LimitCase cases[] = {
      {{true, 100}, 101, 100},
      {{true, 100}, 100, 100},
      {{false, 100}, 250, 250},
      {{true, 3}, 10, 3},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.limit.on << "/" << c.limit.count << " after " << c.changes);
    Counter counter;
    CUndoManager manager(c.limit);
    for (int i = 0; i < c.changes; ++i) {
      counter.value += 1;
      manager.Add(std::make_shared<AddUnit>(counter, 1, std::to_string(i)));
    }
    ASSERT_EQ(manager.undo_stack().size(), c.kept);
    int steps = 0;
    while (manager.UndoTo(nullptr) == S_OK) ++steps;
    EXPECT_EQ(counter.value, c.changes - steps);
    // The first step from a full history pushes a redo unit, which drops the oldest undo unit.
    EXPECT_EQ(steps, c.limit.on ? static_cast<int>(c.kept) - 1 : c.changes)
        << "the first changes can no longer be undone";
  }
}

TEST(UndoHistoryLimitTest, AStepFromAFullHistoryOfOneKeepsTheRunningUnitIntact) {
  Counter counter;
  CUndoManager manager(UndoHistoryLimit{true, 1});
  counter.value = 4;
  manager.Add(std::make_shared<AddUnit>(counter, 4, "four"));
  ASSERT_EQ(manager.UndoTo(nullptr), S_OK);
  EXPECT_EQ(counter.value, 0);
  EXPECT_TRUE(manager.undo_stack().empty());
  ASSERT_EQ(manager.redo_stack().size(), 1u);
  ASSERT_EQ(manager.RedoTo(nullptr), S_OK);
  EXPECT_EQ(counter.value, 4);
}

TEST_F(UndoManagerTest, DiscardWithoutUnitEmptiesOneStackPerCall) {
  change(1, "a");
  change(2, "b");
  manager.UndoTo(nullptr);
  EXPECT_EQ(manager.DiscardFrom(nullptr), S_OK);
  EXPECT_TRUE(manager.undo_stack().empty());
  EXPECT_EQ(manager.redo_stack().size(), 1u);
  EXPECT_EQ(manager.DiscardFrom(nullptr), S_OK);
  EXPECT_TRUE(manager.redo_stack().empty());
  EXPECT_EQ(manager.DiscardFrom(nullptr), E_INVALIDARG);
}

TEST_F(UndoManagerTest, DiscardFromAUnitDropsItAndEveryOlderOne) {
  change(1, "a");
  auto b = change(2, "b");
  change(3, "c");
  EXPECT_EQ(manager.DiscardFrom(b.get()), S_OK);
  ASSERT_EQ(manager.undo_stack().size(), 1u);
  EXPECT_EQ(undo_text(), "c");
  EXPECT_EQ(manager.DiscardFrom(b.get()), E_INVALIDARG);
}

TEST_F(UndoManagerTest, DisabledManagerKeepsNothingAndRefusesToRun) {
  change(1, "kept");
  manager.Enable(false);
  auto dropped = std::make_shared<AddUnit>(counter, 1, "dropped");
  std::weak_ptr<AddUnit> watch = dropped;
  EXPECT_EQ(manager.Add(std::move(dropped)), S_OK);
  EXPECT_TRUE(watch.expired()) << "the caller's reference was the unit's last";
  uint32_t state = 0;
  EXPECT_EQ(manager.GetOpenParentState(state), S_OK);
  EXPECT_EQ(state, UAS_BLOCKED);
  EXPECT_EQ(manager.UndoTo(nullptr), E_UNEXPECTED);
  EXPECT_EQ(manager.DiscardFrom(nullptr), E_UNEXPECTED);
  EXPECT_EQ(undo_text(), "<none>");
  manager.Enable(true);
  EXPECT_EQ(undo_text(), "kept");
}

TEST_F(UndoManagerTest, RefusingUnitStaysOnTopOfTheUndoStack) {
  change(1, "fine");
  change(2, "refuses", E_FAIL);
  EXPECT_EQ(manager.UndoTo(nullptr), E_FAIL);
  EXPECT_EQ(undo_text(), "refuses") << "the unit runs again on the next step";
  EXPECT_EQ(counter.value, 3);

  EXPECT_TRUE(manager.redo_stack().empty());
}

TEST_F(UndoManagerTest, AbortingUnitDiscardsBothStacksAndAnswersFail) {
  change(1, "a");
  change(2, "b");
  manager.UndoTo(nullptr);
  change(3, "aborts", E_ABORT);
  manager.RedoTo(nullptr);
  EXPECT_EQ(manager.UndoTo(nullptr), E_FAIL);
  EXPECT_TRUE(manager.undo_stack().empty());
  EXPECT_TRUE(manager.redo_stack().empty());
}

TEST_F(UndoManagerTest, ParentGroupsItsChildrenIntoOneStep) {
  auto parent = create_parent_undo_unit(ParentUndoKind::multi_rgn_delete);
  ASSERT_EQ(manager.Open(parent), S_OK);
  uint32_t state = 9;
  EXPECT_EQ(manager.GetOpenParentState(state), S_OK);
  EXPECT_EQ(state, UAS_NORMAL);
  change(1, "a");
  change(2, "b");
  change(4, "c");
  ASSERT_EQ(manager.Close(parent.get(), true), S_OK);
  ASSERT_EQ(manager.undo_stack().size(), 1u);
  EXPECT_EQ(undo_text(), "Delete Regions");

  ASSERT_EQ(manager.UndoTo(nullptr), S_OK);
  EXPECT_EQ(counter.value, 0);
  EXPECT_EQ(counter.ran, (std::vector<std::string>{"c", "b", "a"})) << "children undo newest first";
  ASSERT_EQ(manager.redo_stack().size(), 1u);
  const UndoUnitPtr& reverse = manager.redo_stack().front();
  ASSERT_NE(reverse->as_parent(), nullptr);
  EXPECT_STREQ(reverse->name(), "CMultiRgnDeleteUndoUnit");
  EXPECT_EQ(reverse->as_parent()->children().size(), 3u);
  counter.ran.clear();
  ASSERT_EQ(manager.RedoTo(nullptr), S_OK);
  EXPECT_EQ(counter.value, 7);
  EXPECT_EQ(counter.ran, (std::vector<std::string>{"a", "b", "c"})) << "and redo oldest first";
}

// Puts back the value it saved, and saves the value it replaced for its reverse.
class SetUnit final : public UndoUnit {
 public:
  SetUnit(int& value, int saved) : value_(value), saved_(saved) {}
  const char* name() const override { return "SetUnit"; }

 protected:
  unsigned description_id() const override { return 0; }
  HRESULT Perform(UndoUnits&) override {
    std::swap(value_, saved_);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<SetUnit>(value_, saved_);
    return S_OK;
  }

 private:
  int& value_;
  int saved_;
};

// Two changes of one thing in one step (Replace All in one equation twice): undone, it holds
// what it held before the first; done again, what the second made.
TEST_F(UndoManagerTest, AStepOfTwoChangesOfOneThingUndoesToWhatWasBeforeTheFirst) {
  int value = 0;
  auto parent = create_parent_undo_unit(ParentUndoKind::replace_all);
  ASSERT_EQ(manager.Open(parent), S_OK);
  for (const int next : {1, 2}) {
    manager.Add(std::make_shared<SetUnit>(value, value));
    value = next;
  }
  ASSERT_EQ(manager.Close(parent.get(), true), S_OK);
  ASSERT_EQ(manager.UndoTo(nullptr), S_OK);
  EXPECT_EQ(value, 0);
  ASSERT_EQ(manager.RedoTo(nullptr), S_OK);
  EXPECT_EQ(value, 2);
  ASSERT_EQ(manager.UndoTo(nullptr), S_OK);
  EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, EmptyParentIsAStepThatDoesNothing) {
  auto parent = create_parent_undo_unit("cut");
  manager.Open(parent);
  manager.Close(parent.get(), true);
  ASSERT_EQ(manager.undo_stack().size(), 1u);
  EXPECT_EQ(manager.UndoTo(nullptr), S_OK);
  ASSERT_EQ(manager.redo_stack().size(), 1u);
  EXPECT_TRUE(manager.redo_stack().front()->as_parent()->children().empty());
}

TEST_F(UndoManagerTest, FailingChildLetsTheOthersRunAndRecordsNoRedo) {
  auto parent = create_parent_undo_unit(ParentUndoKind::paste);
  manager.Open(parent);
  change(1, "a");
  change(2, "broken", E_FAIL);
  change(4, "c");
  manager.Close(parent.get(), true);
  EXPECT_EQ(manager.UndoTo(nullptr), E_FAIL);
  EXPECT_EQ(counter.ran, (std::vector<std::string>{"c", "broken", "a"}));
  EXPECT_EQ(counter.value, 2);
  EXPECT_TRUE(manager.redo_stack().empty()) << "the reverse parent was abandoned";
}

TEST_F(UndoManagerTest, CloseChecksTheParentAndWithoutCommitRecordsNothing) {
  auto outer = create_parent_undo_unit(ParentUndoKind::cut);
  auto inner = create_parent_undo_unit(ParentUndoKind::multi_rgn_delete);
  EXPECT_EQ(manager.Close(outer.get(), true), S_FALSE);
  EXPECT_EQ(manager.Open(std::shared_ptr<ParentUndoUnit>()), E_POINTER);
  manager.Open(outer);
  manager.Open(inner);
  EXPECT_EQ(manager.Close(outer.get(), true), E_INVALIDARG) << "the inner parent is the open one";
  change(1, "a");
  EXPECT_EQ(manager.Close(inner.get(), true), S_OK);
  EXPECT_EQ(outer->children().size(), 1u);
  EXPECT_EQ(manager.Close(outer.get(), false), S_OK);
  EXPECT_TRUE(manager.undo_stack().empty());
  EXPECT_FALSE(manager.open());
}

TEST_F(UndoManagerTest, UndoToAUnitInsideAParentUndoesDownToThatParent) {
  change(1, "before");
  auto parent = create_parent_undo_unit(ParentUndoKind::multi_rgn_move);
  manager.Open(parent);
  auto inside = change(2, "inside");
  manager.Close(parent.get(), true);
  change(4, "after");
  ASSERT_EQ(manager.UndoTo(inside.get()), S_OK);
  EXPECT_EQ(counter.value, 1);
  EXPECT_EQ(undo_text(), "before");
  EXPECT_EQ(manager.redo_stack().size(), 2u);
  EXPECT_EQ(manager.UndoTo(inside.get()), E_INVALIDARG);
}

TEST_F(UndoManagerTest, ParentsAreMadeByKindAndByName) {
  EXPECT_STREQ(create_parent_undo_unit("delete regions")->name(), "CMultiRgnDeleteUndoUnit");
  EXPECT_STREQ(create_parent_undo_unit("CAlignRegionsUndoUnit")->name(), "CAlignRegionsUndoUnit");
  EXPECT_EQ(create_parent_undo_unit("no such parent"), nullptr);
  EXPECT_EQ(create_parent_undo_unit(ParentUndoKind::rgn_props_parent)->GetDescription(), "Properties");
  EXPECT_EQ(create_parent_undo_unit("replace all")->GetDescription(), "Replace");
}

}  // namespace
