// CCalcFrontEnd: the COM object between the worksheet and the engine core. It keeps the
// worksheet's requests in its own list under client handles, has each one walked so that solve
// blocks, global definitions and differential-equation blocks are recognised and rewritten,
// places the rewritten requests in the core and passes the core's notifications back under
// client handles.
#pragma once

#include "frontend/calc_front_end.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "pp_list.h"
#include "values/engine_server.h"

class CCalcFrontEnd final
    : public ts::ComObject<CCalcFrontEnd, ICEngClient, ICEngServer2, IBuiltInEx,
                           IConnectionPointContainer> {
 public:
  CCalcFrontEnd();
  ~CCalcFrontEnd() override;

  // Requests for the core's own extra interfaces are passed on to the core.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  // ---- ICEngServer2 ----
  TS_ICENGSERVER2_OVERRIDES

  // ---- ICEngClient: the core's notifications ----
  HRESULT NotifyChanged(int32_t handle, int32_t status) override;
  HRESULT NotifyError(int32_t handle, sAnyval* location, sAnyval* error) override;
  HRESULT ContinuingAction(int32_t value, int32_t may_interrupt) override;

  // ---- IConnectionPointContainer ----
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  // ---- IBuiltInEx: passed to the core ----
  // GetVariableAt's position is a client handle: the variable as seen from that node.
  TS_IBUILTINEX_OVERRIDES

  // The list (tests).
  PPList& list() { return list_; }

 private:
  // The client's connection point: Advise also records the sink as the client.
  class ClientPoint;

  template <class F>
  HRESULT on_core_builtins(F&& f);
  // Runs a request operation; nothing it throws leaves the front end.
  template <class F>
  HRESULT request_operation(F&& f);
  void release_core();

  ICEngClient* client_ = nullptr;
  ICEngServer2* core_ = nullptr;
  IContinue* interruption_ = nullptr;
  IConnectionPoint* coreConnectionPoint_ = nullptr;
  IBuiltInEx* coreBuiltIns_ = nullptr;
  uint32_t adviseCookie_ = 0;
  ItsAllocator* allocator_ = nullptr;
  PPList list_;
  ts::ConnectionPoint clients_{*this, ICEngClient::iid};
};

// The module-wide flag of CoInitialize back at its start (tests).
void reset_front_end_com_flag();
int front_end_com_initializations();
