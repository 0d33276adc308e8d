// The Script Window command: each run opens a new script window from its module, which the first
// run loads (and Qt Qml with it).
#pragma once

#include <functional>

class QWidget;
struct IDispatch;

namespace desk {

// Lets the Script Window command open windows owned by `owner` over the application object
// the function gives.
void install_script_window_command(QWidget* owner, std::function<IDispatch*()> application);

}  // namespace desk
