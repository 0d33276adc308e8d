#include "enginesupport/debug_sink.h"

#include <gtest/gtest.h>

#include "testsupport/scoped_home.h"

namespace {

TEST(DebugSink, MissingSinkIsTriedTenTimesThenLeftAlone) {
  ts::testing::ScopedHome home;
  ImplTsryDebugInterface& client = debug_sink_client();
  client.reset();
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(client.NotifyCreation(k), 0);
    EXPECT_EQ(client.NotifyDestruction(k), 0);
  }
  EXPECT_EQ(client.OutPutDebugString(0), 0);
  EXPECT_FALSE(client.created());
  EXPECT_EQ(client.attempts(), ImplTsryDebugInterface::MAX_ATTEMPTS);
  client.reset();
}

}  // namespace
