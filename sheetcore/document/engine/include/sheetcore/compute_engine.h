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
#include "values/client_sinks.h"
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

  ts::access::Gate* gate_ = nullptr;
  int32_t nesting_ = 0;
  ICEngServer2* front_ = nullptr;
  ItsAllocator* allocator_ = nullptr;
  IBuiltInEx* builtins_ = nullptr;
  IConnectionPoint* front_point_ = nullptr;
  uint32_t front_cookie_ = 0;
  IFunctionManager* functions_ = nullptr;  // not counted
  ts::ConnectionPoint clients_{*this, ICEngClient::iid};
  ClientSinks sinks_;  // the sinks of clients_ as the notifications call them
};
