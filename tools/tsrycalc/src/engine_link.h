// The engine as the worksheet sets it up: the collector, the function manager with every
// registered pack, the symbolic engine, and the worksheet's engine proxy initialised for the
// engine generation (it creates the front end, defines the predefined names and the working
// folder, and compacts every request), with SI units.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collector/garbage_collector.h"
#include "core/core_units.h"
#include "values/engine_server.h"
#include "values/function_manager.h"
#include "values/views.h"
#include "platform/connection_point.h"

namespace tsrycalc {

struct Notification {
  bool error;        // NotifyError; else NotifyChanged
  int32_t handle;    // the client handle
  int32_t status;    // NotifyChanged's status
  std::string key;   // NotifyError's message key
};

struct LinkSettings {
  bool symbolic = true;       // create the symbolic engine (the outside kernel)
  double seconds = 0;         // > 0: calculations stop ("interrupted") after this long
  int engine = 10;            // the engine version: 9 the legacy engine, else the current one
};

class EngineLink {
 public:
  // Throws std::runtime_error naming the part that could not be created or the call that
  // answered a failure.
  explicit EngineLink(const LinkSettings& settings = {});
  ~EngineLink();
  EngineLink(const EngineLink&) = delete;
  EngineLink& operator=(const EngineLink&) = delete;

  ItsAllocator* allocator() const { return gc_; }
  IBuiltInEx* builtins() const { return builtins_; }
  ICoreUnits* units() const { return units_; }
  IFunctionManager* functions() const { return functions_; }
  // The names every worksheet of the current engine starts with (pi, infinity, e, TOL ...).
  static std::vector<std::string> predefined_names();
  // The translator of symbolic answers into value trees (null without the symbolic bridge).
  ITsxComponent* translator() const { return translator_; }

  // The request placed at the end of the worksheet; its client handle (0 when the engine
  // took nothing). `answer` receives the engine's answer to the call.
  int32_t add(sceComputeRequest* request, HRESULT* answer = nullptr);
  HRESULT update(int32_t handle, sceComputeRequest* request);
  void remove(int32_t handle);
  // The request's value (null for none).
  Anyval* value(int32_t handle, HRESULT* answer = nullptr);

  // Called for every notification of the front end, as it arrives.
  void on_notification(std::function<void(const Notification&)> handler);
  // Restarts the time allowed for calculations (with a limit set).
  void restart_clock();
  // From now on the engine is asked to stop once `seconds` have passed, whatever it does.
  void limit_script(double seconds);
  bool script_time_up() const;
  // The calls of add, update, remove and value since the last take that answered a failure
  // ("update failed (E_OUTOFMEMORY ...)").
  std::vector<std::string> take_failures();

 private:
  class Sink;
  class Interruption;
  void release_all();
  // Throws std::runtime_error naming the call when hr is a failure.
  static void require(HRESULT hr, const char* call);
  bool check(HRESULT hr, const std::string& call);

  ItsAllocator* gc_ = nullptr;
  IGarbageCollector* collector_ = nullptr;
  IFunctionManager* functions_ = nullptr;
  ITsxComponent* symbolic_ = nullptr;
  ITsxComponent* translator_ = nullptr;
  ICoreUnits* units_ = nullptr;
  ICEngServer2* front_ = nullptr;
  IBuiltInEx* builtins_ = nullptr;
  IConnectionPoint* point_ = nullptr;
  uint32_t cookie_ = 0;
  Sink* sink_ = nullptr;
  Interruption* interruption_ = nullptr;
  std::vector<std::string> failures_;
};

}  // namespace tsrycalc
