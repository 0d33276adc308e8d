#include "app/busy_section.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

#include "records/busy_hooks.h"
#include "testsupport/scoped_home.h"
#include "valuehelpers/registry_dword.h"

namespace {

// Turns pump suppression on in the developer switches of the temporary home.
const char* open_suppression() {
  HKEY key = open_registry_subkey("Preferences", KEY_ALL_ACCESS);
  if (key == nullptr) return nullptr;
  const DWORD on = 1;
  const LONG rc = RegSetValueExA(key, "DEBUGMessagePumpSuppression", 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&on), sizeof on);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? "on" : nullptr;
}

// A program's host in miniature: a tick counter it sets, messages waiting to be pumped, the
// idle updates and context-help mode.
class FakeUi final : public HeadlessApplicationHost {
 public:
  bool pump_event() override {
    if (pump) return pump();
    if (messages == 0) return false;
    --messages;
    if (pumped++ == interrupt_at) request_interrupt();
    return true;
  }
  void on_idle(long count) override { idle_calls += count == 0 ? 1 : 100; }
  int context_help_mode() override { return help; }
  uint32_t tick_count() override { return now; }

  uint32_t now = 1000;
  int messages = 0;        // messages waiting
  int interrupt_at = -1;   // the message whose handler asks for an interruption
  int pumped = 0;
  int idle_calls = 0;
  int help = 0;
  std::function<bool()> pump;  // replaces the messages above when set
};

class BusySection : public ::testing::Test {
 protected:
  void SetUp() override { reset_busy_state(); }
  void TearDown() override { reset_busy_state(); }
  FakeUi& fake() { return fake_; }

  ts::testing::ScopedHome home;
  FakeUi fake_;
  ScopedApplicationHost attached_{fake_};
};

TEST_F(BusySection, NestedSectionsCountAndTheOutermostExitRestoresTheCursor) {
  ASSERT_EQ(application_host().shown_cursor(), ARROW_CURSOR);
  begin_busy();
  begin_busy();
  EXPECT_EQ(busy_counter(), 2);
  EXPECT_EQ(fake().idle_calls, 1);  // the idle update runs on the outermost entry only
  set_busy_status_text("kept");
  end_busy();
  EXPECT_EQ(busy_counter(), 1);
  EXPECT_EQ(busy_flag(), 1);
  EXPECT_EQ(application_host().shown_cursor(), CALC_CURSOR1);
  EXPECT_STREQ(busy_status_text(), "kept");
  end_busy();
  EXPECT_EQ(busy_counter(), 0);
  EXPECT_EQ(busy_flag(), 0);
  EXPECT_EQ(current_busy_cursor(), 0);
  EXPECT_EQ(application_host().shown_cursor(), ARROW_CURSOR);
  EXPECT_STREQ(busy_status_text(), "kept");  // only a transfer section empties it
  end_busy();                                // unpaired: nothing open, nothing changes
  EXPECT_EQ(busy_counter(), 0);
}

TEST_F(BusySection, ATransferSectionEmptiesTheStatusLineOnExit) {
  begin_transfer_busy();
  set_busy_status_text("Receiving http://example.com/a.tsd");
  end_busy();
  EXPECT_STREQ(busy_status_text(), "");
}

TEST_F(BusySection, DllDoCloseAsksForAnInterruptionOnlyWhileBusy) {
  EXPECT_EQ(DllDoClose(), 0);
  EXPECT_EQ(interrupt_requested(), 0);
  begin_busy();
  begin_busy();
  EXPECT_EQ(DllDoClose(), 2);
  EXPECT_EQ(poll_user_interrupt(1), 1);
  EXPECT_EQ(interrupt_requested(), 0);
  EXPECT_EQ(poll_user_interrupt(1), 0);
  end_busy();
  end_busy();
}

TEST_F(BusySection, APollOutsideASectionLeavesAPendingRequest) {
  request_interrupt();
  EXPECT_EQ(poll_user_interrupt(1), 0);
  EXPECT_EQ(interrupt_requested(), 1);
  begin_busy();
  EXPECT_EQ(poll_user_interrupt(1), 1);
  end_busy();
}

TEST_F(BusySection, ThePollPumpsUntilAHandlerAsksForAnInterruption) {
  begin_busy();
  fake().messages = 5;
  fake().interrupt_at = 2;
  EXPECT_EQ(poll_user_interrupt(1), 1);
  EXPECT_EQ(fake().pumped, 3);
  EXPECT_EQ(poll_user_interrupt(1), 0);
  EXPECT_EQ(fake().messages, 0);
  set_library_initialising(1);
  fake().messages = 1;
  EXPECT_EQ(poll_user_interrupt(1), 0);
  EXPECT_EQ(fake().messages, 1);  // nothing pumped while the library starts
  set_library_initialising(0);
  end_busy();
}

TEST_F(BusySection, TheCursorFrameChangesEvery200MsAndAtOnceWhenTheTickWraps) {
  begin_busy();
  const int phase = animation_phase();
  fake().now += 199;
  poll_user_interrupt(1);
  EXPECT_EQ(animation_phase(), phase);
  fake().now += 1;
  poll_user_interrupt(1);
  EXPECT_NE(animation_phase(), phase);
  EXPECT_EQ(application_host().shown_cursor(), animation_phase() ? CALC_CURSOR1 : CALC_CURSOR);
  fake().now = 5;  // wrapped around
  const int before = animation_phase();
  poll_user_interrupt(1);
  EXPECT_NE(animation_phase(), before);
  end_busy();
}

TEST_F(BusySection, ThePollRestoresTheFloatingPointEnvironment) {
  begin_busy();
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_UPWARD);
  fake().pump = [] {
    std::fesetround(FE_TOWARDZERO);
    return false;
  };
  poll_user_interrupt(1);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  std::fesetround(FE_TONEAREST);
  end_busy();
}

TEST_F(BusySection, PumpSuppressionIsReadOnceAndStopsEveryPoll) {
  ASSERT_NE(open_suppression(), nullptr);
  begin_busy();
  request_interrupt();
  EXPECT_EQ(poll_user_interrupt(1), 0);
  EXPECT_EQ(interrupt_requested(), 1);
  end_busy();
}

struct StatusCase {
  size_t length;
  size_t stored;
};

TEST_F(BusySection, StatusTextsAreCutToTheBuffer) {
  for (const StatusCase c : {StatusCase{0, 0}, {511, 511}, {512, 511}, {4000, 511}}) {
    const std::string text(c.length, 'u');
    set_busy_status_text(text.c_str());
    EXPECT_EQ(std::string(busy_status_text()).size(), c.stored) << c.length;
  }
  set_busy_status_text(nullptr);  // does nothing
  EXPECT_EQ(std::string(busy_status_text()).size(), 511u);
  EXPECT_EQ(set_busy_status_message(nullptr), 1);
  EXPECT_STREQ(busy_status_text(), "");
  EXPECT_EQ(set_busy_status_message("Warning"), 8);
  EXPECT_STREQ(busy_status_text(), "Warning");
}

TEST_F(BusySection, ActiveWindowNumber) {
  EXPECT_EQ(active_window_number(), 1);
  EXPECT_EQ(set_active_window_number(0), 1);
  EXPECT_EQ(set_active_window_number(4), 4);
  EXPECT_EQ(active_window_number(), 4);
}

TEST_F(BusySection, ContextHelpModeShowsTheHelpCursor) {
  fake().help = 1;
  begin_busy();
  EXPECT_EQ(application_host().shown_cursor(), HELP_CURSOR);
  end_busy();
  EXPECT_EQ(current_busy_cursor(), HELP_CURSOR);
  restore_normal_cursor();
  EXPECT_EQ(current_busy_cursor(), 0);
  EXPECT_EQ(application_host().shown_cursor(), ARROW_CURSOR);
}

TEST_F(BusySection, TheFileLayerReachesTheSectionThroughItsHooks) {
  install_busy_hooks();
  {
    TransferBusyScope scope;
    EXPECT_EQ(busy_counter(), 1);
    busy_hooks().set_busy_status_text("Sending");
    EXPECT_STREQ(busy_status_text(), "Sending");
    DllDoClose();
    EXPECT_EQ(busy_hooks().poll_user_interrupt(1), 1);
  }
  EXPECT_EQ(busy_counter(), 0);
  EXPECT_STREQ(busy_status_text(), "");
}

}  // namespace
