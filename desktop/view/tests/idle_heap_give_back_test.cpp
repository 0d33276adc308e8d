// The heap's free pages go back once the window is quiet after a drop: not while it is busy,
// once after drops in a row, and the timer stops afterwards.
#include "desktop/idle_heap_give_back.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTest>

#include "desktop/test_app.h"

namespace {

TEST(IdleHeapGiveBack, GivesBackOnceTheWindowIsQuietAndThenStops) {
  desk::test_app();
  QObject owner;
  bool busy = true;
  int asked = 0;
  desk::IdleHeapGiveBack give_back(&owner, [&] { ++asked; return busy; }, 5);
  give_back.dropped();
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked >= 2; }, 5000));
  EXPECT_EQ(give_back.given_back(), 0) << "handed back while the window was busy";
  EXPECT_TRUE(give_back.pending()) << "gave up while the window was busy";
  busy = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return give_back.given_back() == 1; }, 5000));
  EXPECT_FALSE(give_back.pending()) << "the timer runs on after handing back";
  // Drops in a row push it back: one give-back after the last.
  for (int i = 0; i < 3; ++i) give_back.dropped();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !give_back.pending(); }, 5000));
  EXPECT_EQ(give_back.given_back(), 2);
}

}  // namespace
