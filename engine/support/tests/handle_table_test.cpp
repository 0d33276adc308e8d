#include "enginesupport/handle_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>

namespace {

using Table = ts::HandleTable<int>;

TEST(HandleTable, HandlesOfARunAndBesideIt) {
  int objects[8] = {};
  Table table;
  EXPECT_EQ(table.find(1000), nullptr);
  // A run from 1000 with a hole, and handles before it, far beyond it and at the limits.
  const int32_t handles[] = {1000, 1001, 1003, 999, -3, 1000 + 100000, INT32_MAX, INT32_MIN};
  for (int i = 0; i < 8; ++i) table.set(handles[i], &objects[i]);
  EXPECT_EQ(table.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(table.find(handles[i]), &objects[i]) << handles[i];
  EXPECT_EQ(table.find(1002), nullptr);
  EXPECT_EQ(table.find(1004), nullptr);
  EXPECT_EQ(table.find(0), nullptr);

  int other = 0;
  table.set(1001, &other);  // replaces, counted once
  table.set(-3, &other);
  EXPECT_EQ(table.size(), 8u);
  EXPECT_EQ(table.find(1001), &other);
  EXPECT_EQ(table.find(-3), &other);

  table.erase(1001);
  table.erase(INT32_MAX);
  table.erase(1002);  // never stored
  table.erase(7);
  EXPECT_EQ(table.size(), 6u);
  EXPECT_EQ(table.find(1001), nullptr);
  EXPECT_EQ(table.find(INT32_MAX), nullptr);
  EXPECT_EQ(table.find(1003), &objects[2]);
}

// A handle stored beside the run while it was far away is still found once the run has grown
// over it, and can be replaced and erased there.
TEST(HandleTable, TheRunGrowsOverHandlesBesideIt) {
  int near = 0, far = 0, later = 0;
  Table table;
  table.set(1, &near);
  table.set(10000, &far);
  for (int32_t h = 2; h < 12000; ++h) table.set(h == 10000 ? 10001 : h, &later);
  EXPECT_EQ(table.find(10000), &far);
  EXPECT_EQ(table.find(1), &near);
  EXPECT_EQ(table.size(), 11999u);
  table.set(10000, &near);
  EXPECT_EQ(table.find(10000), &near);
  EXPECT_EQ(table.size(), 11999u);
  table.erase(10000);
  EXPECT_EQ(table.find(10000), nullptr);
  EXPECT_EQ(table.size(), 11998u);
}

// Random sets and erases over handles in and around a run answer as a map does.
TEST(HandleTable, AnswersAsAMap) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> near(-50, 20000);
  std::uniform_int_distribution<int> choice(0, 9);
  int objects[4] = {};
  Table table;
  std::map<int32_t, int*> expected;
  for (int step = 0; step < 50000; ++step) {
    const int32_t handle = choice(random) == 0 ? static_cast<int32_t>(random()) : near(random);
    if (choice(random) < 3) {
      table.erase(handle);
      expected.erase(handle);
    } else {
      int* object = &objects[choice(random) % 4];
      table.set(handle, object);
      expected[handle] = object;
    }
  }
  EXPECT_EQ(table.size(), expected.size());
  for (const auto& [handle, object] : expected) ASSERT_EQ(table.find(handle), object) << handle;
  for (int32_t h = -50; h <= 20000; ++h)
    ASSERT_EQ(table.find(h), expected.count(h) != 0 ? expected[h] : nullptr) << h;
}

}  // namespace
