// The document's one link to its compute engine: an in-process object in front of the request
// front end. It creates the front end for the engine version, defines the predefined names and
// the working folder, compacts every request before it goes in, brackets value fetches with
// the busy section, relays the engine's notifications to the sinks connected to it and answers
// a nested built-in-variable call with E_UNEXPECTED. Every call into the engine runs under the
// document's access gate (platform/access_gate.h), when it gives one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "values/engine_server.h"
#include "values/function_manager.h"

namespace ts::access {
class Gate;
}

class NewComputeEngine final
    : public ts::ComObject<NewComputeEngine, ICEngServer2, ICEngClient, IBuiltInEx,
                           IConnectionPointContainer> {
 public:
  NewComputeEngine() = default;
  ~NewComputeEngine() override;

  // A new proxy with one reference for the caller (its ICEngServer2 face). The gate (not
  // owned) answers the built-ins' and components' requests for access beyond the worksheet's
  // folder while the engine calculates; none: full access (the user's own requests).
  static ICEngServer2* create(ts::access::Gate* gate = nullptr);

  HRESULT QueryInterface(REFIID riid, void** object) override;

  TS_ICENGSERVER2_OVERRIDES
  TS_IBUILTINEX_OVERRIDES

  HRESULT NotifyChanged(int32_t handle, int32_t status) override;
  HRESULT NotifyError(int32_t handle, sAnyval* location, sAnyval* error) override;
  HRESULT ContinuingAction(int32_t value, int32_t may_interrupt) override;

  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  // The ProgID of the front end of an engine version.
  static const char* front_end_prog_id(int32_t engine_version);
  // The working folder in its Windows form with a final backslash ("c:\" when unknown).
  static std::string working_folder();
  // The predefined names in the order they are defined (those of DefineSingle only above 9).
  static std::vector<std::string> predefined_names(int32_t engine_version);

 private:
  template <class F>
  HRESULT guarded(F&& call);
  void release_engine();
  // Tells the connected sinks in turn until one answers S_FALSE: false then, else true.
  template <class F>
  bool tell_clients(F&& tell);

  ts::access::Gate* gate_ = nullptr;
  int32_t nesting_ = 0;
  ICEngServer2* front_ = nullptr;
  ItsAllocator* allocator_ = nullptr;
  IBuiltInEx* builtins_ = nullptr;
  IConnectionPoint* front_point_ = nullptr;
  uint32_t front_cookie_ = 0;
  IFunctionManager* functions_ = nullptr;  // not counted
  ts::ConnectionPoint clients_{*this, ICEngClient::iid};
  // The sinks connected to clients_ (held by it) while its count of changes stays.
  std::vector<ICEngClient*> client_sinks_;
  uint64_t client_changes_ = 0;
  bool clients_known_ = false;
};
