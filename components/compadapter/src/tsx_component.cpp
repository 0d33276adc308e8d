#include "tsx_component.h"

#include "compbase/continuations.h"
#include "compvalues/data_to_value.h"
#include "values/embedded.h"
#include "values/garbage_collector.h"
#include "values/views.h"

namespace compadapter {
namespace {

constexpr const char* kWrongArity = "Wrong number of Arguments";
constexpr const char* kNoInputData = "Could not create data to pass to component";
constexpr const char* kNoOutputData = "Could not create data to pass back from component";
constexpr const char* kNotInitialized = "No component to evaluate";
constexpr const char* kInterrupted = "interrupted";

sAnyval* error_value(ItsAllocator* gc, const char* text) {
  return reinterpret_cast<sAnyval*>(aError::mk(gc, text, 0, 0, nullptr, nullptr));
}

template <class Q>
void resize(std::vector<ts::ComPtr<Q>>& queues, int32_t n) {
  const size_t count = n < 0 ? 0 : static_cast<size_t>(n);
  if (queues.size() > count) queues.resize(count);
  while (queues.size() < count) queues.push_back(ts::make_com<Q>());
}

}  // namespace

CTsxComponent::CTsxComponent() noexcept = default;

CTsxComponent::~CTsxComponent() {
  leave_site();
  resize(inputs_, 0);
  resize(outputs_, 0);
}

HRESULT CTsxComponent::Initialize(IUnknown* component) {
  leave_site();
  component_.Reset();
  if (component == nullptr) return S_OK;
  const HRESULT hr =
      component->QueryInterface(ILWObjectExec::iid, reinterpret_cast<void**>(&component_));
  if (FAILED(hr)) return hr;
  // A component built on the headless base reports to this adapter.
  if (SUCCEEDED(component->QueryInterface(ILWExecSite::iid, reinterpret_cast<void**>(&site_))) &&
      site_)
    site_->SetExecContainer(this);
  return S_OK;
}

void CTsxComponent::leave_site() {
  if (site_) site_->SetExecContainer(nullptr);
  site_.Reset();
}

HRESULT CTsxComponent::Activate(int32_t) { return S_OK; }

HRESULT CTsxComponent::FatalError(IUnknown*, const char* text) {
  if (text == nullptr) return E_INVALIDARG;
  error_ = text;
  return S_OK;
}

HRESULT CTsxComponent::StepMessage(IUnknown*, const char* text) {
  if (text == nullptr) return E_INVALIDARG;
  step_message_ = text;
  return S_OK;
}

HRESULT CTsxComponent::GetStepMessage(std::string* text) {
  if (text == nullptr) return E_POINTER;
  if (!step_message_) return S_FALSE;
  *text = *step_message_;
  return S_OK;
}

HRESULT CTsxComponent::StepComplete(IUnknown*, uint32_t token) {
  if (token != 0 && token == running_token_) running_token_ = 0;
  return S_OK;
}

HRESULT CTsxComponent::GetExecState(IUnknown*, int32_t* state) {
  if (state == nullptr) return E_POINTER;
  *state = 0;
  return S_OK;
}

HRESULT CTsxComponent::RequestExecState(IUnknown*, int32_t request) {
  if (request == 2) stop_requested_ = true;
  return S_OK;
}

HRESULT CTsxComponent::SetInputCount(int32_t n) {
  resize(inputs_, n);
  return S_OK;
}

HRESULT CTsxComponent::SetOutputCount(int32_t n) {
  resize(outputs_, n);
  return S_OK;
}

HRESULT CTsxComponent::Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) {
  return evaluate(ctx, n, inputs, result, false);
}

HRESULT CTsxComponent::EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** inputs,
                                     sAnyval** result) {
  return evaluate(ctx, n, inputs, result, true);
}

bool CTsxComponent::run_step(XfnCallContext* ctx) {
  if (++next_token_ == 0) ++next_token_;
  running_token_ = next_token_;
  stop_requested_ = false;
  component_->SetState(0);
  if (FAILED(component_->Step(running_token_))) running_token_ = 0;
  bool interrupted = false;
  // A fatal error or a stop request ends the step as well as its completion does.
  while (running_token_ != 0 && !error_ && !stop_requested_) {
    // Components continue their steps in work they post to the host's pump.
    if (compbase::run_posted_continuations() > 0 &&
        (running_token_ == 0 || error_ || stop_requested_))
      break;
    if (ctx->callback == nullptr || ctx->callback->ContinuingAction(0) != S_OK) {
      interrupted = true;
      break;
    }
  }
  running_token_ = 0;
  component_->SetState(2);
  return !interrupted;
}

HRESULT CTsxComponent::evaluate(XfnCallContext* ctx, int32_t n, sAnyval** inputs,
                                sAnyval** result, bool with_units) {
  if (ctx == nullptr || result == nullptr) return E_POINTER;
  error_.reset();
  step_message_.reset();
  ItsAllocator* gc = ctx->gc;
  ts::ComPtr<IGarbageCollector> collector;
  if (gc == nullptr ||
      FAILED(gc->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(&collector))) ||
      !collector)
    return S_FALSE;
  if (!component_) {
    *result = error_value(gc, kNotInitialized);
    return S_OK;
  }
  int32_t n_in = 0, n_out = 0;
  if (HRESULT hr = component_->GetPortCounts(&n_in, &n_out); FAILED(hr)) return hr;
  if (n != n_in || n_in < 0 || n_out < 0) {
    *result = error_value(gc, kWrongArity);
    return S_OK;
  }
  SetInputCount(n_in);
  SetOutputCount(n_out);
  // What a failed or stopped step left in the queues belongs to no later evaluation.
  for (auto& q : inputs_) q->take();
  for (auto& q : outputs_) q->take();

  int32_t engine_system = 0;
  if (with_units && ctx->callback != nullptr &&
      FAILED(ctx->callback->GetUnitSystem(&engine_system)))
    engine_system = 0;
  for (int32_t i = 0; i < n_in; ++i) {
    sAnyval* value = inputs != nullptr ? inputs[i] : nullptr;
    const sUnit* unit = nullptr;
    if (with_units && value != nullptr && value->type == APair) {
      auto* pair = reinterpret_cast<sPair*>(value);
      value = pair->_first;
      if (pair->_second != nullptr && pair->_second->type == Unit)
        unit = reinterpret_cast<const sUnit*>(pair->_second);
    }
    ts::ComPtr<IUnknown> wrapper;
    ts::ComPtr<ILWDataType> data;
    if (value == nullptr || FAILED(collector->CreateObject(value, &wrapper)) || !wrapper ||
        FAILED(wrapper.QueryInterface(data))) {
      *result = error_value(gc, kNoInputData);
      return S_OK;
    }
    inputs_[i]->offer(data.Get());
    if (FAILED(component_->SetInputQueue(i, inputs_[i].Get()))) {
      *result = error_value(gc, kNoInputData);
      return S_OK;
    }
    if (unit != nullptr) compvalues::give_input_unit(wrapper.Get(), unit->_powers, engine_system);
  }
  for (int32_t i = 0; i < n_out; ++i) component_->SetOutputQueue(i, outputs_[i].Get());

  if (!run_step(ctx)) {
    *result = error_value(gc, kInterrupted);
    return S_OK;
  }
  if (error_) {
    *result = error_value(gc, error_->c_str());
    return S_OK;
  }

  if (n_out == 0) {
    *result = nullptr;
    return S_OK;
  }
  aMatrix* column = nullptr;
  if (n_out >= 2) {
    column = aMatrix::mk(gc, n_out, 1, nullptr, nullptr);
    if (column == nullptr) return E_OUTOFMEMORY;
    for (int32_t i = 0; i < n_out; ++i) column->data.rvp[i] = 0.0;
  }
  for (int32_t i = 0; i < n_out; ++i) {
    ts::ComPtr<ILWDataType> data = outputs_[i]->take();
    sAnyval* value = nullptr;
    if (data) {
      value = with_units ? compvalues::read_output_with_units(gc, data.Get(), engine_system,
                                                             nullptr, n_out == 1)
                         : compvalues::read_data_object(gc, data.Get(), true);
    }
    if (value == nullptr) {
      *result = error_value(gc, kNoOutputData);
      return S_OK;
    }
    if (column == nullptr) {
      *result = value;
      return S_OK;
    }
    if (value->type == Num) {
      const auto* z = reinterpret_cast<const sComplex*>(value);
      column->data.rvp[i] = z->data.rp;
      if (z->data.ip != 0) {
        if (column->data.ivp == nullptr) {
          double* im = aMatrix::mkDbl(gc, n_out);
          if (im == nullptr) return E_OUTOFMEMORY;
          for (int32_t k = 0; k < n_out; ++k) im[k] = 0.0;
          column->data.ivp = im;
        }
        column->data.ivp[i] = z->data.ip;
      }
    } else {
      // An embedded matrix is shared: whoever changes it copies it first.
      if (value->type == Mat) reinterpret_cast<sMatrix*>(value)->_flags |= MATRIX_SHARED;
      column->_flags |= MATRIX_HAS_EMBEDDED;
      column->data.rvp[i] = make_embedded(value);
    }
  }
  *result = reinterpret_cast<sAnyval*>(column);
  return S_OK;
}

HRESULT create_tsx_component(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CTsxComponent>(outer, riid, object);
}

}  // namespace compadapter
