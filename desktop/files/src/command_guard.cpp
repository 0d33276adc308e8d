#include "desktop/command_guard.h"

#include <new>

#include "sheetcore/framework_exceptions.h"
#include "sheetcore/message_boxes.h"

namespace desk {

std::string failure_text(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "there is not enough memory";
  } catch (const COleDispatchException& e) {
    // What a box would have said, raised instead while another program's call runs.
    return e.m_strDescription.empty() ? "an unexpected failure" : e.m_strDescription;
  } catch (const std::exception& e) {
    return e.what()[0] != '\0' ? e.what() : "an unexpected failure";
  } catch (...) {
    return "an unexpected failure";
  }
}

bool run_guarded(const std::string& doing, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (...) {
    const std::string why = failure_text(std::current_exception());
    const std::string text = doing + " failed: " + why + (why.ends_with('.') ? "" : ".");
    try {
      show_warning(text.c_str());
    } catch (...) {
      // The box itself failed: nothing more can be said.
    }
    return false;
  }
}

}  // namespace desk
