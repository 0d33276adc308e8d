#include "plot3d/settings_number.h"

#include <gtest/gtest.h>

#include "testsupport/scoped_home.h"
#include "valuehelpers/registry_dword.h"

namespace plot3d {
namespace {

TEST(SettingsNumber, WrittenNumberReadsBack) {
  ts::testing::ScopedHome home;
  EXPECT_EQ(read_registry_dword("Preferences", "QCLastCustomColorIdx", -1), -1);
  ASSERT_TRUE(write_registry_dword("Preferences", "QCLastCustomColorIdx", 5));
  EXPECT_EQ(read_registry_dword("Preferences", "QCLastCustomColorIdx", -1), 5);
  ASSERT_TRUE(write_registry_dword("Preferences", "QCLastCustomColorIdx", 0xFFFFFFFEu));
  EXPECT_EQ(read_registry_dword("Preferences", "QCLastCustomColorIdx", -1), -2);
  EXPECT_EQ(read_registry_dword("Other", "QCLastCustomColorIdx", -1), -1);
}

}  // namespace
}  // namespace plot3d
