// An answer's state through its request's life, in a worksheet calculated by the real engine:
// queued once sent, computing while the engine says so, then done, error or interrupted as the
// engine answers, whatever the words of the value.
#include <gtest/gtest.h>

#include <string>

#include "app/busy_section.h"
#include "engine_fixture.h"
#include "sheetcore/answer_cycle.h"
#include "sheetmath/eq_region.h"
#include "values/answer_state.h"

namespace {

class AnswerStates : public EngineDocTest {
 protected:
  // A region sent to the engine, then told that its evaluation started, as the engine tells it.
  eqRegion* sent(const char* request) {
    y_ += 40;
    auto* eq = static_cast<RequestTextEq*>(equation(y_, "(-EVAL 0)"));
    EXPECT_NE(eq->engine_handle, -3);
    eq->set_request(std::string("(-EVAL ") + request + ")");
    eq->UpdateToComputeEngine(doc->engine());
    EXPECT_EQ(eq->answer_state(), AnswerState::queued) << request;
    EXPECT_NE(eq->get_status() & eqRegion::ANSWER_DUE, 0u) << request;
    eq->NewNotifyChanged(eq->engine_handle, REQUEST_EVALUATING);
    EXPECT_EQ(eq->answer_state(), AnswerState::computing) << request;
    EXPECT_TRUE(eq->is_computing()) << request;
    return eq;
  }
  // The error message the region shows, empty without one.
  static std::string shown_error(eqRegion* eq) {
    const void* owner = nullptr;
    const char* text = nullptr;
    int x = 0, y = 0;
    return eq->getErrorInfo(owner, text, x, y) && text != nullptr ? text : "";
  }

  int y_ = 0;
};

TEST_F(AnswerStates, FromSentToTaken) {
  const struct {
    const char* request;
    bool stop;  // the user asks to stop before the engine starts
    AnswerState state;
    const char* answer;  // as the calculator prints it; null: not compared
    const char* error;   // the message shown, empty for none
  } cases[] = {
      {"(-plus 1 2)", false, AnswerState::done, "3", ""},
      {"@\"pending\"", false, AnswerState::done, "\"pending\"", ""},
      {"(-plus 1 @\"a\")", false, AnswerState::error, nullptr, nullptr},
      // A program's own error in the words of a state is an error like any other: it is shown.
      {"(error @\"pending\")", false, AnswerState::error, nullptr, "pending"},
      {"(error @\"interrupted\")", false, AnswerState::error, nullptr, "interrupted"},
      {"(error @\"-PLACEHOLDER\")", false, AnswerState::error, nullptr, "-PLACEHOLDER"},
      {"(-while 1 0)", true, AnswerState::interrupted, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    eqRegion* eq = sent(c.request);
    if (c.stop) request_interrupt();
    doc->answer_cycle().fetch(*eq);
    EXPECT_EQ(eq->answer_state(), c.state) << c.request;
    EXPECT_EQ(eq->get_status() & (eqRegion::ANSWER_DUE | eqRegion::PENDING), 0u) << c.request;
    EXPECT_FALSE(eq->is_computing()) << c.request;
    EXPECT_EQ(eq->is_interrupted(), c.state == AnswerState::interrupted) << c.request;
    EXPECT_EQ(eq->erron(), c.state != AnswerState::done) << c.request;
    if (c.answer != nullptr) EXPECT_EQ(text_of(eq), c.answer) << c.request;
    if (c.error != nullptr) EXPECT_EQ(shown_error(eq), c.error) << c.request;
  }
}

// A stopped region asks for nothing, even with a new request sent, until it is no longer
// marked stopped; then its answer is asked for again. A program's error that reads
// "interrupted" never keeps its region from its next answer.
TEST_F(AnswerStates, AStoppedAnswerIsAskedForAgainOnceCleared) {
  auto* stopped = static_cast<RequestTextEq*>(sent("(-while 1 0)"));
  request_interrupt();
  doc->answer_cycle().fetch(*stopped);
  ASSERT_EQ(stopped->answer_state(), AnswerState::interrupted);
  stopped->set_request("(-EVAL (-plus 2 2))");
  stopped->UpdateToComputeEngine(doc->engine());
  doc->answer_cycle().fetch(*stopped);
  EXPECT_EQ(stopped->answer_state(), AnswerState::interrupted);
  EXPECT_NE(text_of(stopped), "4");
  stopped->set_interrupted(false);
  EXPECT_EQ(stopped->answer_state(), AnswerState::queued);
  doc->answer_cycle().fetch(*stopped);
  EXPECT_EQ(stopped->answer_state(), AnswerState::done);
  EXPECT_EQ(text_of(stopped), "4");

  eqRegion* worded = sent("(error @\"interrupted\")");
  doc->answer_cycle().fetch(*worded);
  ASSERT_EQ(worded->answer_state(), AnswerState::error);
  static_cast<RequestTextEq*>(worded)->set_request("(-EVAL (-plus 3 3))");
  worded->UpdateToComputeEngine(doc->engine());
  doc->answer_cycle().fetch(*worded);
  EXPECT_EQ(worded->answer_state(), AnswerState::done);
  EXPECT_EQ(text_of(worded), "6");
}

}  // namespace
