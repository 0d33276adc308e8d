#include "sheet_testing/recording_host.h"

namespace sheet_testing {

MessageAnswer RecordingHost::show_message(const MessageBoxRequest& box) {
  texts.push_back(box.text);
  boxes.push_back(box);
  return answer.value_or(headless_answer(box.kind));
}

}  // namespace sheet_testing
