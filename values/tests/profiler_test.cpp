#include "values/profiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/scoped_home.h"

namespace {

// A counter the test moves by hand, in nanoseconds.
int64_t g_now = 0;
int64_t fake_counter() { return g_now; }
constexpr int64_t MS = 1000000;

class Profiler : public ::testing::Test {
 protected:
  void SetUp() override {
    profiler::reset();
    g_now = 0;
    profiler::set_counter(fake_counter);
    path_ = home_.path() + "/timing.txt";
  }
  void TearDown() override { profiler::reset(); }

  std::string report() {
    profiler::report(path_.c_str());
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ts::testing::ScopedHome home_;
  std::string path_;
};

TEST_F(Profiler, ShareOfTheOverallTotal) {
  profiler::start("outer");
  g_now += 10 * MS;
  profiler::start("half");
  g_now += 10 * MS;
  profiler::stop("half");
  profiler::stop("outer");
  EXPECT_EQ(report(), "Timing report:\n\nhalf: 10  ( 50% )\nouter: 20  ( 100% )\n");
}

TEST_F(Profiler, NestedStartsOfOneNameMeasureTheOutermostInterval) {
  profiler::start("a");
  g_now += 1 * MS;
  profiler::start("a");
  g_now += 2 * MS;
  profiler::stop("a");  // still running
  g_now += 4 * MS;
  profiler::stop("a");  // ends the interval begun first
  EXPECT_EQ(report(), "Timing report:\n\na: 7  ( 100% )\n");
}

TEST_F(Profiler, UnmatchedStopMeasuresNothing) {
  profiler::stop("x");
  profiler::start("x");  // back to level 0, no interval begun
  g_now += 5 * MS;
  profiler::stop("x");
  profiler::start("y");
  g_now += 3 * MS;
  profiler::stop("y");
  // The overall timer went below 0 as well, so there is no total to share.
  EXPECT_EQ(report(), "Timing report:\n\nx: 0  ( 0% )\ny: 3  ( 0% )\n");
}

TEST_F(Profiler, NamesInByteOrderAndFractionalShares) {
  for (const char* name : {"b", "B", "a", "\xE9"}) {
    profiler::start(name);
    g_now += 1 * MS;
    profiler::stop(name);
  }
  EXPECT_EQ(report(),
            "Timing report:\n\nB: 1  ( 25% )\na: 1  ( 25% )\nb: 1  ( "
            "25% )\n\xE9: 1  ( 25% )\n");
}

TEST_F(Profiler, ReportStartsTimingAfresh) {
  profiler::start("a");
  g_now += 3 * MS;
  profiler::stop("a");
  report();
  profiler::start("b");
  g_now += 1 * MS;
  profiler::stop("b");
  profiler::start("c");
  g_now += 2 * MS;
  profiler::stop("c");
  EXPECT_EQ(report(), "Timing report:\n\nb: 1  ( 33.3333% )\nc: 2  ( 66.6667% )\n");
}

TEST_F(Profiler, NothingMeasuredGivesZeroShares) {
  profiler::start("quick");
  profiler::stop("quick");
  EXPECT_EQ(report(), "Timing report:\n\nquick: 0  ( 0% )\n");
}

TEST_F(Profiler, UnwritableFileChangesNothing) {
  profiler::start("a");
  g_now += 2 * MS;
  profiler::stop("a");
  profiler::report((home_.path() + "/no/such/folder/t.txt").c_str());
  EXPECT_EQ(report(), "Timing report:\n\na: 2  ( 100% )\n");
}

TEST(ProfilerClock, SteadyClockMeasuresMilliseconds) {
  profiler::reset();
  ts::testing::ScopedHome home;
  const std::string path = home.path() + "/t.txt";
  profiler::start("sleep");
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
  while (std::chrono::steady_clock::now() < until) {
  }
  profiler::stop("sleep");
  profiler::report(path.c_str());
  std::ifstream in(path);
  std::string title, blank, line;
  std::getline(in, title);
  std::getline(in, blank);
  std::getline(in, line);
  EXPECT_EQ(title, "Timing report:");
  unsigned ms = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "sleep: %u", &ms), 1) << line;
  EXPECT_GE(ms, 3u);
  profiler::reset();
}

}  // namespace
