#include "valuehelpers/debug_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "testsupport/scoped_home.h"
#include "valuehelpers/registry_dword.h"

namespace {

class DebugOutput : public ::testing::Test {
 protected:
  void SetUp() override { set_debug_switch(0); }
  void TearDown() override { set_debug_switch(0); }

  // What writing the text to the debug stream sends to standard error.
  static std::string written(const std::string& text) {
    testing::internal::CaptureStderr();
    debug_output() << text << std::flush;
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(DebugOutput, SilentWhileTheSwitchIsOff) {
  EXPECT_EQ(written("Expanded crapola: x\n"), "");
  EXPECT_EQ(written("no line end"), "");
}

TEST_F(DebugOutput, WholeLinesOnlyWhileTheSwitchIsOn) {
  set_debug_switch(1);
  EXPECT_EQ(written("partial "), "");
  EXPECT_EQ(written("line\nnext"), "partial line\n");
  EXPECT_EQ(written(" part\n\n"), "next part\n\n");
  set_debug_destination(1);
  EXPECT_EQ(debug_destination(), 1);
  EXPECT_EQ(written("to the debugger output\n"), "to the debugger output\n");

  // Characters written while the switch is off are dropped, not kept for later.
  set_debug_switch(1);
  EXPECT_EQ(written("kept "), "");
  set_debug_switch(0);
  EXPECT_EQ(written("dropped\n"), "");
  set_debug_switch(1);
  EXPECT_EQ(written("fresh\n"), "fresh\n");
}

TEST_F(DebugOutput, SwitchComesFromThePreferencesAndIsOffWhenAbsent) {
  ts::testing::ScopedHome home;
  reload_debug_switch();
  EXPECT_EQ(debug_switch(), 0);

  HKEY key = open_registry_subkey("Preferences", KEY_WRITE);
  ASSERT_NE(key, nullptr);
  const uint32_t on = 1;
  ASSERT_EQ(RegSetValueExA(key, "DebuggingOutput", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&on), sizeof on),
            ERROR_SUCCESS);
  RegCloseKey(key);
  reload_debug_switch();
  EXPECT_EQ(debug_switch(), 1);
  EXPECT_EQ(written("on\n"), "on\n");
}

}  // namespace
