// CTsxComponent: evaluates a data-flow component as a function of the worksheet. Inputs go to
// the component as data objects through one-slot queues, one step runs, and the outputs come
// back as engine values. The wait for the step's end lets the engine's client pump messages
// (ContinuingAction) and ends on StepComplete, a fatal error, a stop request, or a stop of the
// engine ("interrupted"). A message the component gives about a step it still completes is
// kept until the next evaluation, for whoever shows the result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compbase/component_base.h"
#include "compbase/step_messages.h"
#include "lwfc/component_class.h"
#include "lwfc/exec_interfaces.h"
#include "platform/com_object.h"
#include "queues.h"
#include "values/engine_callback.h"

namespace compadapter {

inline constexpr ComponentClass kTsxComponentClass{"A1ECBE15-8F85-4149-B10A-0FE5DA71F3F8", "TsxComponent.TsxComponent11"};

class CTsxComponent final : public ts::ComObject<CTsxComponent, ITsxComponent2,
                                                  ILWItemContainerExec, ILWStepMessage,
                                                  ITsxStepMessage> {
 public:
  // Out of line, so that the object counts among this module's live objects.
  CTsxComponent() noexcept;
  ~CTsxComponent() override;

  // ITsxComponent2
  HRESULT Initialize(IUnknown* component) override;
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;
  HRESULT Activate(int32_t active) override;
  HRESULT EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** inputs,
                        sAnyval** result) override;

  // ILWItemContainerExec
  HRESULT FatalError(IUnknown* caller, const char* text) override;
  HRESULT StepComplete(IUnknown* caller, uint32_t token) override;
  HRESULT GetExecState(IUnknown* caller, int32_t* state) override;
  HRESULT RequestExecState(IUnknown* caller, int32_t request) override;
  // ILWStepMessage
  HRESULT StepMessage(IUnknown* caller, const char* text) override;
  // ITsxStepMessage
  HRESULT GetStepMessage(std::string* text) override;

  HRESULT SetInputCount(int32_t n);
  HRESULT SetOutputCount(int32_t n);

 private:
  HRESULT evaluate(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result,
                   bool with_units);
  // Runs one step and waits for its end; false when the engine stopped the wait.
  bool run_step(XfnCallContext* ctx);
  void leave_site();

  ts::ComPtr<ILWObjectExec> component_;
  ts::ComPtr<ILWExecSite> site_;
  std::optional<std::string> error_;
  std::optional<std::string> step_message_;
  std::vector<ts::ComPtr<InputQueue>> inputs_;
  std::vector<ts::ComPtr<OutputQueue>> outputs_;
  uint32_t next_token_ = 0;
  uint32_t running_token_ = 0;  // the step under way, 0 when none
  bool stop_requested_ = false;
};

HRESULT create_tsx_component(IUnknown* outer, REFIID riid, void** object);

}  // namespace compadapter
