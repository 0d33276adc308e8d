#include "calc_front_end.h"

#include <exception>
#include <new>

#include "collector/garbage_collector.h"
#include "enginesupport/debug_sink.h"
#include "values/allocator.h"
#include "platform/class_table.h"

namespace {

constexpr IID IID_IProvideClassInfo = ts::make_guid("B196B283-BAB4-101A-B69C-00AA00341D07");
constexpr IID IID_IPersistPropertyBag = ts::make_guid("37D84F60-42CB-11CE-8135-00AA004BB851");
constexpr IID IID_EngineExtra = ts::make_guid("68BF1A8E-0DFF-11D3-BB2A-00104B38A2B5");
#ifdef TS_LEGACY_FRONT_END
constexpr const char* CORE_PROGID = "Orvantis.CoreComputeEng9L";
#else
constexpr const char* CORE_PROGID = "Orvantis.CoreComputeEng11";
#endif
const char* const DEBUG_TAG = "CalcFrontEnd";

bool com_initialized = false;
int com_initializations = 0;

template <class I>
void release(I*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

}  // namespace

void reset_front_end_com_flag() {
  com_initialized = false;
  com_initializations = 0;
}

int front_end_com_initializations() { return com_initializations; }

CCalcFrontEnd::CCalcFrontEnd() {
  debug_sink_client().NotifyCreation(reinterpret_cast<intptr_t>(DEBUG_TAG));
}

CCalcFrontEnd::~CCalcFrontEnd() {
  debug_sink_client().NotifyDestruction(reinterpret_cast<intptr_t>(DEBUG_TAG));
  // Unload is the owner's duty; a front end dropped without it still lets its core go.
  if (core_ != nullptr) {
    try {
      Unload();
    } catch (...) {
    }
  }
}

HRESULT CCalcFrontEnd::QueryInterface(REFIID riid, void** object) {
  const HRESULT hr = ComObject::QueryInterface(riid, object);
  if (hr != E_NOINTERFACE) return hr;
  if (riid == IID_IProvideClassInfo || riid == IID_IPersistPropertyBag || riid == IID_EngineExtra)
    return core_ != nullptr ? core_->QueryInterface(riid, object) : E_NOINTERFACE;
  return hr;
}

// ---- the client's connection point ----

HRESULT CCalcFrontEnd::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  if (riid != ICEngClient::iid) return CONNECT_E_NOCONNECTION;
  // The connection point itself is ordinary; the front end records each newly advised sink
  // as its client through the advising wrapper below.
  class Advising final : public ts::ComObject<Advising, IConnectionPoint> {
   public:
    explicit Advising(CCalcFrontEnd& owner) : owner_(owner) { owner_.AddRef(); }
    ~Advising() override { owner_.Release(); }
    HRESULT GetConnectionInterface(IID* iid) override {
      return owner_.clients_.GetConnectionInterface(iid);
    }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override {
      return owner_.clients_.GetConnectionPointContainer(container);
    }
    HRESULT Advise(IUnknown* sink, uint32_t* cookie) override {
      const HRESULT hr = owner_.clients_.Advise(sink, cookie);
      if (SUCCEEDED(hr)) {
        void* client = nullptr;
        if (SUCCEEDED(sink->QueryInterface(ICEngClient::iid, &client)) && client != nullptr) {
          // Not counted: the connection point holds the sink.
          owner_.client_ = static_cast<ICEngClient*>(client);
          owner_.list_.setClient(owner_.client_);
          owner_.client_->Release();
        }
      }
      return hr;
    }
    HRESULT Unadvise(uint32_t cookie) override { return owner_.clients_.Unadvise(cookie); }
    HRESULT EnumConnections(IEnumConnections** connections) override {
      return owner_.clients_.EnumConnections(connections);
    }

   private:
    CCalcFrontEnd& owner_;
  };
  try {
    *point = ts::make_com<Advising>(*this).Detach();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CCalcFrontEnd::EnumConnectionPoints(IEnumConnectionPoints** points) {
  // Connections are made through FindConnectionPoint, which records the client.
  if (points != nullptr) *points = nullptr;
  return E_NOTIMPL;
}

// ---- ICEngServer2 ----

HRESULT CCalcFrontEnd::Initialize(int32_t engine_version, int32_t trace_target,
                                  IGarbageCollector* collector, IContinue* interruption,
                                  IFunctionManager* functions, ITsxComponent* symbolic) {
  if (core_ != nullptr) return E_UNEXPECTED;  // one core per front end
  if (!com_initialized) {
    const HRESULT hr = CoInitialize(nullptr);
    if (hr != S_OK && hr != S_FALSE) return S_FALSE;
    com_initialized = true;
    ++com_initializations;
  }
  interruption_ = interruption;
  CLSID clsid{};
  HRESULT hr = ts::clsid_from_progid(CORE_PROGID, &clsid);
  if (FAILED(hr)) return hr;
  void* made = nullptr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ICEngServer2::iid, &made);
  if (FAILED(hr)) return hr;
  core_ = static_cast<ICEngServer2*>(made);
  hr = core_->Initialize(engine_version, trace_target, collector, interruption_, functions,
                         symbolic);
  if (FAILED(hr)) {
    release(core_);
    return hr;
  }
  made = nullptr;
  hr = collector != nullptr ? collector->QueryInterface(ItsAllocator::iid, &made) : E_POINTER;
  if (FAILED(hr)) {
    core_->Unload();
    release(core_);
    return hr;
  }
  allocator_ = static_cast<ItsAllocator*>(made);
  made = nullptr;
  hr = core_->QueryInterface(IBuiltInEx::iid, &made);
  if (FAILED(hr)) {
    core_->Unload();
    release(core_);
    release(allocator_);
    return hr;
  }
  coreBuiltIns_ = static_cast<IBuiltInEx*>(made);
  list_.setCore(core_, allocator_);

  made = nullptr;
  if (SUCCEEDED(core_->QueryInterface(IConnectionPointContainer::iid, &made)) && made != nullptr) {
    auto* container = static_cast<IConnectionPointContainer*>(made);
    if (SUCCEEDED(container->FindConnectionPoint(ICEngClient::iid, &coreConnectionPoint_)) &&
        coreConnectionPoint_ != nullptr)
      coreConnectionPoint_->Advise(static_cast<ICEngClient*>(this), &adviseCookie_);
    container->Release();
  }
  return S_OK;
}

HRESULT CCalcFrontEnd::Unload() {
  try {
    list_.removeAll();
  } catch (...) {
  }
  // No request operation reaches the core after this.
  list_.setCore(nullptr, nullptr);
  release(allocator_);
  if (coreConnectionPoint_ != nullptr) {
    coreConnectionPoint_->Unadvise(adviseCookie_);
    release(coreConnectionPoint_);
  }
  if (core_ != nullptr) core_->Unload();
  release(core_);
  release(coreBuiltIns_);
  return S_OK;
}

HRESULT CCalcFrontEnd::cectl(int32_t code) { return core_ != nullptr ? core_->cectl(code) : E_FAIL; }

template <class F>
HRESULT CCalcFrontEnd::request_operation(F&& f) {
  if (core_ == nullptr) return S_OK;
  // Problems of a request are its value; nothing thrown crosses the interface, but a failure
  // (of the front end or of the core beneath it) is answered as one.
  list_.takeFailure();
  try {
    f();
  } catch (const std::bad_alloc&) {
    list_.takeFailure();
    return E_OUTOFMEMORY;
  } catch (...) {
    list_.takeFailure();
    return E_FAIL;
  }
  return list_.takeFailure();
}

HRESULT CCalcFrontEnd::addAfter(int32_t handle, sceComputeRequest* request, int32_t* new_handle) {
  return request_operation([&] { list_.addAfter(handle, request, new_handle); });
}

HRESULT CCalcFrontEnd::addBefore(int32_t handle, sceComputeRequest* request, int32_t* new_handle) {
  return request_operation([&] { list_.addBefore(handle, request, new_handle); });
}

HRESULT CCalcFrontEnd::remove(int32_t handle, int32_t* previous) {
  return request_operation([&] { list_.remove(handle, previous); });
}

HRESULT CCalcFrontEnd::update(int32_t handle, sceComputeRequest* request) {
  return request_operation([&] { list_.update(handle, request); });
}

HRESULT CCalcFrontEnd::getValue(int32_t handle, sAnyval** value) {
  AnswerState state = AnswerState::done;
  return getAnswer(handle, value, &state);
}

HRESULT CCalcFrontEnd::getAnswer(int32_t handle, sAnyval** value, AnswerState* state) {
  if (value == nullptr || state == nullptr) return S_OK;
  *state = AnswerState::done;
  return request_operation([&] {
    if (list_.findNode(handle) != nullptr) list_.getAnswer(handle, value, state);
  });
}

HRESULT CCalcFrontEnd::GetGarbageCollector(IGarbageCollector** out) {
  if (out == nullptr) return E_POINTER;
  return core_ != nullptr ? core_->GetGarbageCollector(out) : E_FAIL;
}

HRESULT CCalcFrontEnd::GetAllocator(ItsAllocator** out) {
  if (out == nullptr) return E_POINTER;
  return core_ != nullptr ? core_->GetAllocator(out) : E_FAIL;
}

// ---- ICEngClient ----

HRESULT CCalcFrontEnd::NotifyChanged(int32_t handle, int32_t status) {
  list_.forwardNotifyChanged(handle, status);
  return S_OK;
}

HRESULT CCalcFrontEnd::NotifyError(int32_t handle, sAnyval* location, sAnyval* error) {
  list_.forwardNotifyError(handle, location, error);
  return S_OK;
}

HRESULT CCalcFrontEnd::ContinuingAction(int32_t value, int32_t may_interrupt) {
  list_.forwardContinuingAction(value, may_interrupt);
  return S_OK;
}

// ---- IBuiltInEx ----

template <class F>
HRESULT CCalcFrontEnd::on_core_builtins(F&& f) {
  return coreBuiltIns_ != nullptr ? f(coreBuiltIns_) : E_FAIL;
}

#define TS_FORWARD(call) on_core_builtins([&](IBuiltInEx* core) { return core->call; })

HRESULT CCalcFrontEnd::SetVariable(const char* name, sAnyval* value) { return TS_FORWARD(SetVariable(name, value)); }
HRESULT CCalcFrontEnd::GetVariable(const char* name, sAnyval** value) { return TS_FORWARD(GetVariable(name, value)); }
HRESULT CCalcFrontEnd::get_TOL(double* value) { return TS_FORWARD(get_TOL(value)); }
HRESULT CCalcFrontEnd::get_CTOL(double* value) { return TS_FORWARD(get_CTOL(value)); }
HRESULT CCalcFrontEnd::get_ORIGIN(int32_t* value) { return TS_FORWARD(get_ORIGIN(value)); }
HRESULT CCalcFrontEnd::get_PRNCOLWIDTH(int32_t* value) { return TS_FORWARD(get_PRNCOLWIDTH(value)); }
HRESULT CCalcFrontEnd::get_PRNPRECISION(int32_t* value) { return TS_FORWARD(get_PRNPRECISION(value)); }
HRESULT CCalcFrontEnd::get_Seed(int32_t* value) { return TS_FORWARD(get_Seed(value)); }
HRESULT CCalcFrontEnd::get_UnitSystem(int32_t* value) { return TS_FORWARD(get_UnitSystem(value)); }
HRESULT CCalcFrontEnd::put_TOL(double value) { return TS_FORWARD(put_TOL(value)); }
HRESULT CCalcFrontEnd::put_CTOL(double value) { return TS_FORWARD(put_CTOL(value)); }
HRESULT CCalcFrontEnd::put_ORIGIN(int32_t value) { return TS_FORWARD(put_ORIGIN(value)); }
HRESULT CCalcFrontEnd::put_PRNCOLWIDTH(int32_t value) { return TS_FORWARD(put_PRNCOLWIDTH(value)); }
HRESULT CCalcFrontEnd::put_PRNPRECISION(int32_t value) { return TS_FORWARD(put_PRNPRECISION(value)); }
HRESULT CCalcFrontEnd::put_Seed(int32_t value) { return TS_FORWARD(put_Seed(value)); }
HRESULT CCalcFrontEnd::put_UnitSystem(int32_t value) { return TS_FORWARD(put_UnitSystem(value)); }
HRESULT CCalcFrontEnd::SetInput(int32_t index, sAnyval* value) { return TS_FORWARD(SetInput(index, value)); }
HRESULT CCalcFrontEnd::SetVariable2(const char* name, sAnyval* value) { return TS_FORWARD(SetVariable2(name, value)); }
HRESULT CCalcFrontEnd::put_CWD(const char* folder) { return TS_FORWARD(put_CWD(folder)); }
HRESULT CCalcFrontEnd::GetOutput(int32_t index, sAnyval** value) { return TS_FORWARD(GetOutput(index, value)); }
HRESULT CCalcFrontEnd::get_ExactEquality(int32_t* value) { return TS_FORWARD(get_ExactEquality(value)); }
HRESULT CCalcFrontEnd::put_ExactEquality(int32_t value) { return TS_FORWARD(put_ExactEquality(value)); }
HRESULT CCalcFrontEnd::RemoveVariable(const char* name) { return TS_FORWARD(RemoveVariable(name)); }
HRESULT CCalcFrontEnd::DefineSingle(const char* name, sAnyval* value) { return TS_FORWARD(DefineSingle(name, value)); }

#undef TS_FORWARD

HRESULT CCalcFrontEnd::GetVariableAt(int32_t handle, const char* name, sAnyval** value) {
  if (core_ == nullptr) return S_FALSE;
  try {
    return list_.getVariableAt(handle, name, value);
  } catch (...) {
    return E_FAIL;
  }
}
