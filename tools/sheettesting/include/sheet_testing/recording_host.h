// An application host for tests that keeps the message boxes the library shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sheetcore/application_host.h"

namespace sheet_testing {

// Keeps each box shown (its text in `texts`, the whole request in `boxes`) and answers it with
// `answer` when set, else with the headless answer of its kind, without printing it.
class RecordingHost : public HeadlessApplicationHost {
 public:
  RecordingHost() = default;
  explicit RecordingHost(MessageAnswer fixed) : answer(fixed) {}
  MessageAnswer show_message(const MessageBoxRequest& box) override;
  // The last text shown; empty when none was.
  std::string last_text() const { return texts.empty() ? std::string() : texts.back(); }

  std::vector<std::string> texts;
  std::vector<MessageBoxRequest> boxes;
  std::optional<MessageAnswer> answer;
};

// Keeps each box shown and answers it OK.
class OkRecordingHost : public RecordingHost {
 public:
  OkRecordingHost() : RecordingHost(MessageAnswer::ok) {}
};

}  // namespace sheet_testing
