// The script window in a module of its own, loaded by the first Script Window command: Qt Qml
// (the script engine) and what it loads come with it, not at the program's start.
#pragma once

#include <functional>

class QWidget;
struct IDispatch;

namespace desk {

// The module (a name LoadLibraryA takes) and its entry: opens a new script window owned by
// `owner` over the application object `application` gives.
inline constexpr const char* kScriptWindowModule = "tsdesk_scriptwin";
inline constexpr const char* kOpenScriptWindowEntry = "ts_open_script_window";
using OpenScriptWindowEntry = void (*)(QWidget* owner, const std::function<IDispatch*()>& application);

}  // namespace desk
