#include "sheetcore/area_time_stamp.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

class AreaTimeStamp : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST_F(AreaTimeStamp, ABarStampIsTheCtimeFormWithoutItsLineBreak) {
  for (std::time_t t : {std::time_t{0}, std::time_t{1781425748}, std::time_t{951782400}}) {
    char buffer[32];
    ASSERT_NE(ctime_r(&t, buffer), nullptr);
    std::string want(buffer);
    want.pop_back();
    EXPECT_EQ(collapse_bar_stamp(t), want);
  }
}

TEST_F(AreaTimeStamp, AMarkerStampFollowsItsPatternAndLeavesTheProcessLocaleAlone) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(area_lock_stamp(0), "Thu Jan 01 00:00:00 1970");
  setenv("LC_ALL", "no_such_locale.UTF-8", 1);
  EXPECT_EQ(area_lock_stamp(0), "Thu Jan 01 00:00:00 1970");
  unsetenv("LC_ALL");
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST_F(AreaTimeStamp, StampsAreMadeFromManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  std::vector<std::string> got(8);
  for (size_t k = 0; k < got.size(); ++k)
    threads.emplace_back([&got, k] {
      for (int n = 0; n < 200; ++n) got[k] = collapse_bar_stamp(86400);
    });
  for (std::thread& t : threads) t.join();
  for (const std::string& s : got) EXPECT_EQ(s, "Fri Jan  2 00:00:00 1970");
}

}  // namespace
