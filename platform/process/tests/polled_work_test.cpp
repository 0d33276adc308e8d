#include "platform/polled_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(PolledWork, PollsWhileTheWorkRunsAndAStopRequestReachesIt) {
  int polls = 0;
  bool stopped = false;
  const auto begun = std::chrono::steady_clock::now();
  ts::run_polled(
      [&](const std::atomic<bool>& stop) {
        // Would run for a minute unless told to stop.
        for (int i = 0; i < 6000 && !stop.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stopped = stop.load();
      },
      [&] { return ++polls == 3; }, 5);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(polls, 3) << "no poll after the one that asked to stop";
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(30));
}

TEST(PolledWork, QuickWorkEndsWithoutAPollAndAMissingPollOnlyWaits) {
  int polls = 0;
  int done = 0;
  ts::run_polled([&](const std::atomic<bool>&) { ++done; }, [&] { return ++polls > 0; }, 60000);
  ts::run_polled(
      [&](const std::atomic<bool>& stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        if (!stop.load()) ++done;
      },
      nullptr, 1);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(polls, 0);
}

}  // namespace
