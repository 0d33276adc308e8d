// The guard around the work of a command: an exception it throws is shown in one message box
// (what was being done and why it failed) and goes no further; and the busy pointer.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "sheetcore/application_host.h"

namespace desk {

// The busy pointer while long work (opening, saving, printing, exporting) runs.
class BusyPointer {
 public:
  BusyPointer() : before_(application_host().show_cursor(CALC_CURSOR)) {}
  ~BusyPointer() { application_host().show_cursor(before_); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  BusyCursor before_;
};

// Runs `work`; false after showing the failure of an exception it threw.
bool run_guarded(const std::string& doing, const std::function<void()>& work);
// The text of a caught exception.
std::string failure_text(const std::exception_ptr& failure);

}  // namespace desk
