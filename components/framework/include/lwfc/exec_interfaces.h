// How a container steps a data-flow component: the component's execution interface, the
// container's, and the queues through which data objects pass between them.
#pragma once

#include <cstdint>

#include "lwfc/data_interfaces.h"
#include "platform/unknown.h"

// The container's execution interface; `caller` is the reporting component.
struct ILWItemContainerExec : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C3-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT FatalError(IUnknown* caller, const char* text) = 0;     // 3
  // `token` is the number the container passed to ILWObjectExec::Step.
  virtual HRESULT StepComplete(IUnknown* caller, uint32_t token) = 0;     // 4
  // 0 running, 1 paused.
  virtual HRESULT GetExecState(IUnknown* caller, int32_t* state) = 0;       // 5
  // 0 run, 1 pause, 2 stop.
  virtual HRESULT RequestExecState(IUnknown* caller, int32_t request) = 0;  // 6
};

struct ILWQueueInput : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113CD-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT IsReady() = 0;                 // 3: S_OK when a data object waits
  virtual HRESULT Get(ILWDataType** value) = 0;  // 4: hands it over (null when none)
};

struct ILWQueueOutput : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113CE-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT IsReady() = 0;                // 3: S_OK when empty
  virtual HRESULT Put(ILWDataType* value) = 0;  // 4: kept when empty, else not stored
};

// Served by every component.
struct ILWObjectExec : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C7-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT GetPortCounts(int32_t* inputs, int32_t* outputs) = 0;   // 3
  virtual HRESULT SetState(int32_t state) = 0;                            // 4: 0 run, 2 stop
  virtual HRESULT IsStepEnabled() = 0;                                    // 5
  // Runs one step; the component reports its end with StepComplete(token). E_INVALIDARG for
  // token 0.
  virtual HRESULT Step(uint32_t token) = 0;                               // 6
  virtual HRESULT SetInputQueue(int32_t index, ILWQueueInput* queue) = 0;  // 7
  virtual HRESULT SetOutputQueue(int32_t index, ILWQueueOutput* queue) = 0;  // 8
};
