// The listeners told when a worksheet is marked changed, through the core document and through
// the framework document's modified flag.
#include <gtest/gtest.h>

#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace {

struct ChangedListenersTest : ::testing::Test {
  CTessaryDoc doc{true, false};
  int told = 0;
  void SetUp() override {
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_NE(doc.core(), nullptr);
  }
};

TEST_F(ChangedListenersTest, MarkingChangedTellsAndClearingDoesNot) {
  doc.core()->changed_listeners().add([this] { ++told; });
  doc.core()->document_changed(1);
  EXPECT_EQ(told, 1);
  doc.core()->document_changed(0);
  doc.SetModifiedFlag(false);
  EXPECT_EQ(told, 1);
  doc.SetModifiedFlag(true);
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(ChangedListenersTest, RemovedListenerIsNotToldAndOthersStay) {
  ChangedListeners& listeners = doc.core()->changed_listeners();
  std::vector<int> order;
  const int first = listeners.add([&] { order.push_back(1); });
  listeners.add([&] { order.push_back(2); });
  doc.core()->document_changed(1);
  listeners.remove(first);
  listeners.remove(999);  // unknown: nothing happens
  doc.core()->document_changed(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(ChangedListenersTest, ListenerMayRemoveItselfAndAddAnotherWhileTold) {
  ChangedListeners& listeners = doc.core()->changed_listeners();
  int self = 0;
  int added = 0;
  self = listeners.add([&] {
    ++told;
    listeners.remove(self);
    listeners.add([&] { ++added; });
  });
  doc.core()->document_changed(1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(added, 0);  // added during the call: told from the next change on
  doc.core()->document_changed(1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(added, 1);
}

}  // namespace
