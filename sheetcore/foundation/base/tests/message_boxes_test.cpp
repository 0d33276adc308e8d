// Message boxes through a scripted sink, the headless answers and the internal-error report.
#include "sheetcore/message_boxes.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/developer_messages.h"

namespace {

// Records every box and answers from a script.
class ScriptedSink final : public HeadlessApplicationHost {
 public:
  std::vector<MessageBoxRequest> shown;
  std::deque<MessageAnswer> answers;

  MessageAnswer show_message(const MessageBoxRequest& box) override {
    shown.push_back(box);
    if (answers.empty()) return MessageAnswer::closed;
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
};

class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = attach_application_host(&sink_); }
  void TearDown() override { attach_application_host(previous_); }
  ScriptedSink sink_;
  ApplicationHost* previous_ = nullptr;
};

TEST_F(MessageBoxes, AnswersMapToResults) {
  const struct {
    int (*ask)(const char*);
    MessageAnswer answer;
    int result;
  } cases[] = {
      {ask_yes_no, MessageAnswer::yes, 1},         {ask_yes_no, MessageAnswer::no, 0},
      {ask_yes_no, MessageAnswer::closed, 0},      {ask_yes_no_cancel, MessageAnswer::yes, 1},
      {ask_yes_no_cancel, MessageAnswer::no, 0},   {ask_yes_no_cancel, MessageAnswer::cancel, -1},
      {ask_yes_no_cancel, MessageAnswer::closed, -1}, {ask_ok_cancel, MessageAnswer::ok, 1},
      {ask_ok_cancel, MessageAnswer::cancel, -1},  {ask_ok_cancel, MessageAnswer::closed, -1},
  };
  for (const auto& c : cases) {
    sink_.answers = {c.answer};
    EXPECT_EQ(c.ask("question?"), c.result);
  }
  ASSERT_EQ(sink_.shown.size(), std::size(cases));
  for (const MessageBoxRequest& box : sink_.shown) {
    EXPECT_EQ(box.caption, Msg("FeatureAppName"));
    EXPECT_EQ(box.text, "question?");
    EXPECT_TRUE(box.task_modal);
  }
  sink_.answers = {MessageAnswer::yes};
  EXPECT_EQ(ask_yes_no_ignoring_owner(reinterpret_cast<void*>(1), "again"), 1);
}

TEST_F(MessageBoxes, WarningsAndErrors) {
  show_warning("careful");
  sink_.answers = {MessageAnswer::ok};
  EXPECT_EQ(show_error("broken"), 1);
  ASSERT_EQ(sink_.shown.size(), 2u);
  EXPECT_EQ(sink_.shown[0].kind, MessageBoxKind::warning);
  EXPECT_EQ(sink_.shown[0].caption, Msg("Warning"));
  EXPECT_EQ(sink_.shown[1].kind, MessageBoxKind::error);
  EXPECT_EQ(sink_.shown[1].text, "broken");
}

TEST_F(MessageBoxes, FormattedErrorIsCutAt255) {
  show_error_message_fmt(nullptr, "%s and %d", "text", 42);  // an unknown key is its own text
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, "text and 42");
  const std::string long_text(400, 'x');
  show_error_message_fmt(nullptr, "%s", long_text.c_str());
  EXPECT_EQ(sink_.shown[1].text, std::string(255, 'x'));
}

TEST(MessageBoxesHeadless, QuestionsChangeNothing) {
  ASSERT_EQ(attach_application_host(nullptr), nullptr);
  EXPECT_EQ(ask_yes_no("overwrite?"), 0);
  EXPECT_EQ(ask_yes_no_cancel("save?"), -1);
  EXPECT_EQ(ask_ok_cancel("go on?"), -1);
  EXPECT_EQ(headless_answer(MessageBoxKind::yes_no), MessageAnswer::no);
}

TEST(MessageBoxesHeadless, InternalErrorsOnlyWithTheSwitch) {
  ::testing::internal::CaptureStderr();
  report_internal_error("hidden");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const int previous = set_developer_messages(1);
  ::testing::internal::CaptureStderr();
  report_internal_error("shown");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("shown"), std::string::npos);
  set_developer_messages(previous);
}

}  // namespace
