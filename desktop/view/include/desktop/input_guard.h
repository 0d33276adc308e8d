// The guard around everything a worksheet window does for an event: no exception leaves it.
// A failure is shown as one error box through the application host; the window and its
// document stay open.
#pragma once

#include <functional>
#include <string>

namespace desk {

// The text of the box for a failure: the internal-error sentence, with the failure's own text
// when it has one.
std::string failure_text(const char* what);

// Runs `work`; an exception it throws is shown and swallowed. True when `work` returned.
bool run_guarded(const std::function<void()>& work);

// As run_guarded for a handler with an answer: `failed` is answered after a failure.
template <class Work>
auto guarded_answer(Work&& work, decltype(work()) failed) -> decltype(work()) {
  decltype(work()) answer = failed;
  run_guarded([&] { answer = work(); });
  return answer;
}

}  // namespace desk
