#include "desktop/input_guard.h"

#include <exception>
#include <new>

#include "sheetcore/message_boxes.h"

namespace desk {
namespace {

void show_failure(const char* what) {
  // Showing the box must not throw again out of the guard.
  try {
    show_error(failure_text(what).c_str());
  } catch (...) {
  }
}

}  // namespace

std::string failure_text(const char* what) {
  std::string text = "An internal error has occurred";
  if (what != nullptr && *what != '\0') {
    text += ": ";
    text += what;
  }
  return text;
}

bool run_guarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    show_failure("out of memory");
  } catch (const std::exception& e) {
    show_failure(e.what());
  } catch (...) {
    show_failure(nullptr);
  }
  return false;
}

}  // namespace desk
