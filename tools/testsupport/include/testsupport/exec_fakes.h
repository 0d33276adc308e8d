// Test doubles of a data-flow container for component tests. They live on the test's stack
// or in its fixture and count no references.
#pragma once

#include <cstdint>
#include <string>

#include "lwfc/exec_interfaces.h"
#include "platform/unknown.h"
#include "testsupport/uncounted.h"

namespace ts::testing {

// The execution calls a component makes on its container, recorded in `log` ("fatal:TEXT;",
// "complete:TOKEN;", "request:STATE;"); GetExecState answers `state`. `Faces` is the double's
// interfaces with IUnknown, ILWItemContainerExec among them.
template <class Faces>
class RecordingExec : public Faces {
 public:
  HRESULT FatalError(IUnknown*, const char* text) override {
    log += std::string("fatal:") + text + ";";
    return S_OK;
  }
  HRESULT StepComplete(IUnknown*, uint32_t token) override {
    log += "complete:" + std::to_string(token) + ";";
    return S_OK;
  }
  HRESULT GetExecState(IUnknown*, int32_t* exec_state) override {
    *exec_state = state;
    return S_OK;
  }
  HRESULT RequestExecState(IUnknown*, int32_t request) override {
    log += "request:" + std::to_string(request) + ";";
    return S_OK;
  }

  std::string log;
  int32_t state = 0;  // running
};

// A container that only records what its components report.
class RecordingContainer final : public RecordingExec<Uncounted<ILWItemContainerExec>> {};

// A queue of one value, either way: an input is ready holding a value, an output when empty.
// Put takes the caller's reference.
class DataSlot final : public Uncounted<ILWQueueInput, ILWQueueOutput> {
 public:
  HRESULT IsReady() override { return static_cast<bool>(held) != output ? S_OK : S_FALSE; }
  HRESULT Get(ILWDataType** value) override {
    *value = held.Detach();
    return S_OK;
  }
  HRESULT Put(ILWDataType* value) override {
    held.Attach(value);
    return S_OK;
  }

  ts::ComPtr<ILWDataType> held;
  bool output = false;
};

}  // namespace ts::testing
