#include "platform/network_timeouts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

class NetworkTimeoutsTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("TESSARY_NETWORK_TIMEOUTS"); }
};

TEST_F(NetworkTimeoutsTest, TheSettingReplacesBothDefaultsOnlyWhenWellFormed) {
  struct Case {
    std::optional<std::string> setting;
    long connect;
    long stalled;
  };
  const Case cases[] = {
      {std::nullopt, 10, 15}, {"2,3", 2, 3},      {"3600,1", 3600, 1}, {"", 10, 15},    {"5", 10, 15},
      {"0,3", 10, 15},        {"3,3601", 10, 15}, {"-1,3", 10, 15},    {"2,3,4", 10, 15}, {"a,b", 10, 15},
      {"2, 3", 10, 15},       {"99999999999999999999,1", 10, 15},
  };
  for (const Case& c : cases) {
    if (c.setting)
      setenv("TESSARY_NETWORK_TIMEOUTS", c.setting->c_str(), 1);
    else
      unsetenv("TESSARY_NETWORK_TIMEOUTS");
    const ts::NetworkTimeouts t = ts::network_timeouts();
    EXPECT_EQ(t.connect_seconds, c.connect) << c.setting.value_or("(unset)");
    EXPECT_EQ(t.stalled_seconds, c.stalled) << c.setting.value_or("(unset)");
  }
}

}  // namespace
