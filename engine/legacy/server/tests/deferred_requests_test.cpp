// Calls that arrive while the engine computes: answered at once, queued, coalesced and run once
// the engine is idle.
#include "legacy_fixture.h"

namespace legacy_test {
namespace {

using legacy::queued_requests_text;

class Deferred : public LegacyEngineTest {
 protected:
  std::string line(const char* verb, int32_t h) { return std::string(verb) + " " + std::to_string(h) + "\n"; }
};

TEST_F(Deferred, ARemovalReplacesEveryQueuedRequestOfItsHandle) {
  const int32_t a = define("a", "1");
  const int32_t e = eval("(-plus a 1)");
  legacy::raise_busy();
  EXPECT_EQ(engine_->update(a, definition("a", "2")), S_OK);
  EXPECT_EQ(value(a), "\"pending\"");
  EXPECT_EQ(queued_requests_text(), line("update", a) + line("get", a));
  int32_t removed = -9;
  EXPECT_EQ(engine_->remove(a, &removed), S_OK);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(queued_requests_text(), line("remove", a));
  // The entry whose removal is pending says nothing more to the client.
  client_->log.clear();
  engine_->Fire_NotifyChanged(a, REQUEST_OUT_OF_DATE);
  EXPECT_TRUE(client_->log.empty());
  legacy::lower_busy();
  EXPECT_EQ(legacy::queued_request_count(), 0u);
  EXPECT_EQ(engine_->resolve(a), nullptr);
  EXPECT_EQ(value(e), "<undefined variable>");
}

TEST_F(Deferred, ASecondUpdateReplacesTheFirstAndValueRequestsMoveBehindIt) {
  const int32_t a = define("a", "1");
  const int32_t b = define("b", "(-mult a 2)");
  EXPECT_EQ(value(b), "2");
  ASSERT_EQ(engine_->update(a, definition("a", "3")), S_OK);  // b is stale now
  legacy::raise_busy();
  EXPECT_EQ(value(b), "\"pending\"");
  EXPECT_EQ(value(a), "\"pending\"");
  // A value request moves its dependants' queued requests behind itself.
  EXPECT_EQ(queued_requests_text(), line("get", a) + line("get", b));
  ASSERT_EQ(engine_->update(a, definition("a", "4")), S_OK);
  // The value requests of a and of its dependant b go behind the update.
  EXPECT_EQ(queued_requests_text(), line("update", a) + line("get", a) + line("get", b));
  ASSERT_EQ(engine_->update(a, definition("a", "5")), S_OK);
  EXPECT_EQ(queued_requests_text(), line("update", a) + line("get", a) + line("get", b));
  // A unit modification drops nothing; only the dependants' requests move behind it.
  ASSERT_EQ(engine_->update(a, ceComputeRequest::mk(gc(), 4, read_value("1"), nullptr, nullptr, false)), S_OK);
  EXPECT_EQ(queued_requests_text(), line("update", a) + line("get", a) + line("update", a) + line("get", b));
  legacy::lower_busy();
  EXPECT_EQ(legacy::queued_request_count(), 0u);
  EXPECT_EQ(value(b), "10");
}

TEST_F(Deferred, RunningWhileBusyOrDrainingDoesNothing) {
  const int32_t a = define("a", "1");
  legacy::raise_busy();
  EXPECT_EQ(value(a), "\"pending\"");
  legacy::run_stored_requests();
  EXPECT_EQ(legacy::queued_request_count(), 1u);
  legacy::lower_busy();
  EXPECT_EQ(legacy::queued_request_count(), 0u);
  EXPECT_EQ(value(a), "1");
}

// The document pumps messages while the engine computes: a client calls back in.
TEST_F(Deferred, CallsFromInsideAComputationRunAfterIt) {
  const int32_t a = define("a", "1");
  define("fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))");
  const int32_t e = eval("(-plus (fib 12) a)");
  std::string during;
  interruption_->during = [&] {
    if (interruption_->calls != 5) return;
    EXPECT_EQ(engine_->update(a, definition("a", "1000")), S_OK);
    sAnyval* v = nullptr;
    EXPECT_EQ(engine_->getValue(e, &v), S_OK);
    during = text_of(v);
  };
  // The computation in progress saw a = 1 (144 + 1); the update and the stored value request
  // ran when it ended, before getValue read the entry's value.
  client_->log.clear();
  EXPECT_EQ(value(e), "1144");
  EXPECT_EQ(during, "\"pending\"");
  const std::string E = std::to_string(e);
  EXPECT_EQ(std::count(client_->log.begin(), client_->log.end(), E + ":3"), 2);
  EXPECT_EQ(legacy::queued_request_count(), 0u);
  client_->log.clear();
  EXPECT_EQ(value(e), "1144");
  EXPECT_TRUE(client_->log.empty()) << "the stored value request computed it already";
}

TEST_F(Deferred, AnInterruptionDropsTheQueuedValueRequests) {
  const int32_t a = define("a", "1");
  define("fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))");
  const int32_t e = eval("(-plus (fib 15) a)");
  interruption_->stop_after = 20;
  interruption_->during = [&] {
    if (interruption_->calls != 3) return;
    sAnyval* v = nullptr;
    engine_->getValue(a, &v);
    engine_->update(a, definition("a", "2"));
  };
  EXPECT_EQ(value(e), "<interrupted>");
  EXPECT_EQ(legacy::queued_request_count(), 0u);
  // The update ran; the value is computed again only when asked for.
  interruption_->stop_after = -1;
  EXPECT_EQ(value(e), "612");
}

// The state beside each answer: queued while busy, interrupted once for a stopped entry (then
// the error it stopped at), error for an error a program makes in the words of a state.
TEST_F(Deferred, AnswersCarryTheirState) {
  const auto answer = [&](int32_t h) {
    sAnyval* v = nullptr;
    AnswerState state = AnswerState::done;
    EXPECT_EQ(engine_->getAnswer(h, &v, &state), S_OK);
    return std::make_pair(state, text_of(v));
  };
  const int32_t a = define("a", "1");
  legacy::raise_busy();
  EXPECT_EQ(answer(a), std::make_pair(AnswerState::queued, std::string("\"pending\"")));
  legacy::lower_busy();
  EXPECT_EQ(answer(a), std::make_pair(AnswerState::done, std::string("1")));
  const int32_t worded = eval("(error \"interrupted\")");
  EXPECT_EQ(answer(worded).first, AnswerState::error);
  define("fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))");
  const int32_t e = eval("(-plus (fib 15) a)");
  interruption_->stop_after = 20;
  EXPECT_EQ(answer(e), std::make_pair(AnswerState::interrupted, std::string("<interrupted>")));
  interruption_->stop_after = -1;
  EXPECT_EQ(answer(e), std::make_pair(AnswerState::error, std::string("<interrupted>")));
  engine_->update(a, definition("a", "2"));
  EXPECT_EQ(answer(e), std::make_pair(AnswerState::done, std::string("612")));
}

}  // namespace
}  // namespace legacy_test
