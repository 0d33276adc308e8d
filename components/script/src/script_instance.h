// CScriptInstance: the script engine of one scripted component (JavaScript over QJSEngine). It
// keeps the named items the script may use, starts a fresh engine with their script texts,
// shows each item's object (the buddy, the worksheet) under the item's name and the item itself
// under the name followed by "Event", fires their events, passes the events of the objects
// that name them (IEventNames) to the script's functions "<name>_<event>", reports script errors and says whether the script is healthy: state 2
// after a reported error, else 0 while running, else 1. Scripts run only with the user's
// consent, and each call into a script is bounded in time and memory.
#pragma once

#include <QJSValue>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/connection_point.h"
#include "platform/guid.h"
#include "script_watchdog.h"

class QJSEngine;

namespace ts::access {
class Gate;
}

namespace tsbridge {
class DispatchBridge;
}

namespace tsscript {

class CScriptItem;

using ScriptReporter = std::function<void(const std::string&)>;

// The report texts.
inline constexpr const char* TEXT_NO_CONSENT =
    "Running scripts is not allowed: turn on the setting \"AllowScripts\".";
inline constexpr const char* TEXT_TOO_LONG = "The script was stopped: it ran longer than %d seconds.";
inline constexpr const char* TEXT_TOO_BIG = "The script was stopped: it used more than %d MB of memory.";

// The consent and limits of the settings.
bool scripts_allowed();
int script_seconds();
int script_megabytes();

class CScriptInstance {
 public:
  explicit CScriptInstance(ScriptReporter reporter);
  ~CScriptInstance();
  CScriptInstance(const CScriptInstance&) = delete;
  CScriptInstance& operator=(const CScriptInstance&) = delete;

  int GetState() const { return error_ ? 2 : active_ ? 0 : 1; }
  // Added under the lower-case name unless that name is present already; always true.
  bool AddItem(CScriptItem* item);
  void RemoveAllItems() { items_.clear(); }
  size_t item_count() const { return items_.size(); }
  // Starts the engine with every item (nothing when running already); false without items or
  // without an engine of the class.
  bool Start();
  // Parses `text` alone (nothing runs; a syntax error is reported), then restarts with every
  // item; true when the text parsed.
  bool CheckScript(const std::string& text);
  // False when not running.
  bool Close();

  GUID engine_class{};
  // The consent of the worksheet the script runs for (platform/access_gate.h); unset: the
  // running calculation's.
  std::function<ts::access::Gate*()> gate;

  struct Fired {
    bool handled = false;  // the script has a handler for the event
    bool failed = false;   // the handler raised an error (reported)
    QJSValue value;        // what the handler answered
  };
  // Calls the handler "<item name>Event_<event>" with the arguments.
  Fired Fire(const CScriptItem& item, const char* event, const QJSValueList& args);
  // Calls the script's function `name` when there is one (an event of an item's object).
  Fired FireFunction(const std::string& name, const QJSValueList& args);
  QJSEngine* engine() const { return engine_.get(); }
  tsbridge::DispatchBridge* bridge() const { return bridge_.get(); }
  // Objects' events connected to the script.
  size_t event_connections() const { return connections_.size(); }

 private:
  struct Outcome {
    QJSValue value;
    bool failed = false;
  };
  // Runs `call` under the watchdog; reports an error or a stop.
  Outcome guarded(const std::function<QJSValue()>& call);
  void report_error(const QJSValue& error);
  bool make_engine();
  void expose_items();
  // Connects the events of the item's object, when it names them, to "<name>_<event>".
  void connect_events(const CScriptItem& item);
  void disconnect_events();

  ScriptReporter report_;
  std::map<std::string, CScriptItem*> items_;
  std::unique_ptr<QJSEngine> engine_;
  // Shows the items' objects to the script; goes before the engine.
  std::unique_ptr<tsbridge::DispatchBridge> bridge_;
  std::string source_;  // the text the engine last parsed
  bool active_ = false;
  bool error_ = false;
  int depth_ = 0;  // calls into the script under way (an event fired from inside a call)
  ScriptWatchdog watchdog_;
  struct Connection {
    ts::ComPtr<IConnectionPoint> point;
    uint32_t cookie = 0;
  };
  std::vector<Connection> connections_;
};

}  // namespace tsscript
