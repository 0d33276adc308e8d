// The guard around the work of a command: an exception it throws is shown in one message box
// (what was being done and why it failed) and goes no further.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace desk {

// Runs `work`; false after showing the failure of an exception it threw.
bool run_guarded(const std::string& doing, const std::function<void()>& work);
// The text of a caught exception.
std::string failure_text(const std::exception_ptr& failure);

}  // namespace desk
