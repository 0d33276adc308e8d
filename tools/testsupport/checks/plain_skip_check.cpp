// A test program whose only test skips without naming a missing machine feature: its main must
// refuse the skip (name the test, exit 1) and not hang.
#include <gtest/gtest.h>

TEST(PlainSkip, IsRefused) { GTEST_SKIP() << "not here"; }
