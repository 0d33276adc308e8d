// The module's entry: a script window, as the Script Window command opens it.
#include <type_traits>

#include "desktop/script_window.h"
#include "desktop/script_window_entry.h"

extern "C" __attribute__((visibility("default"))) void ts_open_script_window(
    QWidget* owner, const std::function<IDispatch*()>& application) {
  desk::open_script_window(owner, application);
}

// The entry has the type the program looks it up with.
static_assert(std::is_same_v<decltype(&ts_open_script_window), desk::OpenScriptWindowEntry>);
