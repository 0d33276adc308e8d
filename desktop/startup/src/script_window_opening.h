// The Script Window command: each run opens a new script window from its module, which the first
// run loads (and Qt Qml with it).
#pragma once

#include <functional>

class QWidget;
struct IDispatch;

namespace desk {

struct ProgramRegistry;

// Registers what the Script Window command opens: windows owned by `owner` over the application
// object the function gives.
void register_script_window(ProgramRegistry& registry, QWidget* owner, std::function<IDispatch*()> application);

}  // namespace desk
