#include "sheetcore/compute_engine.h"

#include <unistd.h>

#include <new>

#include "app/busy_section.h"
#include "collector/garbage_collector.h"
#include "frontend/calc_front_end.h"
#include "platform/access_gate.h"
#include "platform/class_table.h"
#include "platform/windows_path.h"
#include "values/allocator.h"
#include "xfn/compaction.h"

namespace {

struct Predefined {
  const char* name;
  double value;
  bool single;  // DefineSingle, only above engine version 9
};
constexpr Predefined kPredefined[] = {
    {"GL_POINTS", 0, false},           {"GL_LINES", 1, false},
    {"GL_LINE_STRIP", 3, false},       {"GL_LINE_LOOP", 2, false},
    {"GL_TRIANGLES", 4, false},        {"GL_TRIANGLE_STRIP", 5, false},
    {"GL_TRIANGLE_FAN", 6, false},     {"GL_QUADS", 7, false},
    {"GL_QUAD_STRIP", 8, false},       {"GL_POLYGON", 9, false},
    {"GL_VERTEX_ARRAY", 32884, false}, {"GL_NORMAL_ARRAY", 32885, false},
    {"GL_COLOR_ARRAY", 32886, false},  {"GL_EDGE_FLAG_ARRAY", 32889, false},
    {"GL_TRUE", 1, false},             {"GL_FALSE", 0, false},
    {"GL_COMPILE", 4864, false},       {"GL_COMPILE_AND_EXECUTE", 4865, false},
    {"GLU_TESS_WINDING_ODD", 100130, false},
    {"GLU_TESS_WINDING_NONZERO", 100131, false},
    {"GLU_TESS_WINDING_POSITIVE", 100132, false},
    {"GLU_TESS_WINDING_NEGATIVE", 100133, false},
    {"GLU_TESS_WINDING_ABS_GEQ_TWO", 100134, false},
    {"\\\xA5", 1e307, true},  // infinity: the Symbol character set's infinity sign
    {"\\p", 3.141592653589793, true},
    {"e", 2.718281828459045, true},
    {"FRAME", 0, false},               {"TOL", 0.001, false},
    {"CTOL", 0.001, false},            {"ORIGIN", 0, false},
    {"PRNPRECISION", 4, false},        {"PRNCOLWIDTH", 8, false},
    {"%", 0.01, false},                {"in0", 0, false},
    {"in1", 0, false},                 {"in2", 0, false},
    {"in3", 0, false},                 {"in4", 0, false},
    {"in5", 0, false},                 {"in6", 0, false},
    {"in7", 0, false},                 {"in8", 0, false},
    {"in9", 0, false},
};

template <class I>
void release(I*& p) {
  if (p) p->Release();
  p = nullptr;
}

// The request compacted; one that cannot be compacted (memory ran out) goes in as it is, and
// the front end answers for it.
sceComputeRequest* compacted(ItsAllocator* gc, IFunctionManager* functions, sceComputeRequest* r) {
  try {
    return CompactComputeRequest(gc, functions, r);
  } catch (const std::bad_alloc&) {
    return r;
  }
}

// The busy section around a value fetch, left also when an exception passes.
struct BusyScope {
  BusyScope() { begin_busy(); }
  ~BusyScope() { end_busy(); }
};

}  // namespace

ICEngServer2* NewComputeEngine::create(ts::access::Gate* gate) {
  auto* proxy = new (std::nothrow) NewComputeEngine();
  if (!proxy) return nullptr;
  proxy->gate_ = gate;
  void* out = nullptr;
  proxy->QueryInterface(ICEngServer2::iid, &out);
  return static_cast<ICEngServer2*>(out);
}

NewComputeEngine::~NewComputeEngine() {
  clients_.unadvise_all();
  release_engine();
}

HRESULT NewComputeEngine::QueryInterface(REFIID riid, void** object) {
  // Three interfaces are the front end's own.
  static constexpr IID kDelegated[] = {
      ts::make_guid("B196B28B-BAB4-101A-B69C-00AA00341D07"),  // ISpecifyPropertyPages
      ts::make_guid("37D84F60-42CB-11CE-8135-00AA004BB851"),  // IPersistPropertyBag
      ts::make_guid("68BF1A8E-0DFF-11D3-BB2A-00104B38A2B5"),  // the engine interface
  };
  for (const IID& iid : kDelegated) {
    if (riid != iid) continue;
    if (!object) return E_POINTER;
    *object = nullptr;
    return front_ ? front_->QueryInterface(riid, object) : E_NOINTERFACE;
  }
  return ComObject::QueryInterface(riid, object);
}

const char* NewComputeEngine::front_end_prog_id(int32_t engine_version) {
  return engine_version == 9 ? PROGID_CalcFrontEnd9L : PROGID_CalcFrontEnd;
}

std::string NewComputeEngine::working_folder() {
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) return "c:\\";
  std::string folder = ts::posix_to_windows_path(buffer);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

std::vector<std::string> NewComputeEngine::predefined_names(int32_t engine_version) {
  std::vector<std::string> names;
  for (const Predefined& p : kPredefined)
    if (!p.single || static_cast<uint32_t>(engine_version) > 9) names.emplace_back(p.name);
  return names;
}

HRESULT NewComputeEngine::Initialize(int32_t engine_version, int32_t option,
                                     IGarbageCollector* collector, IContinue* interruption,
                                     IFunctionManager* functions, ITsxComponent* symbolic) {
  if (!collector) return E_POINTER;
  void* made = nullptr;
  HRESULT hr = collector->QueryInterface(ItsAllocator::iid, &made);
  if (FAILED(hr)) return hr;
  allocator_ = static_cast<ItsAllocator*>(made);
  made = nullptr;
  hr = ts::create_object(front_end_prog_id(engine_version), ICEngServer2::iid, &made);
  if (FAILED(hr) || !made) {
    // Every failing step releases everything taken so far.
    release_engine();
    return FAILED(hr) ? hr : E_FAIL;
  }
  front_ = static_cast<ICEngServer2*>(made);
  functions_ = functions;
  hr = front_->Initialize(engine_version, option, collector, interruption, functions, symbolic);
  if (hr != S_OK) {
    release_engine();
    return hr;
  }
  made = nullptr;
  hr = front_->QueryInterface(IBuiltInEx::iid, &made);
  if (FAILED(hr)) {
    release_engine();
    return hr;
  }
  builtins_ = static_cast<IBuiltInEx*>(made);
  for (const Predefined& p : kPredefined) {
    if (p.single && static_cast<uint32_t>(engine_version) <= 9) continue;
    sComplex* number = nullptr;
    if (FAILED(allocator_->mkComplex(&number)) || !number) continue;
    number->type = Num;
    number->data = {p.value, 0};
    auto* v = reinterpret_cast<sAnyval*>(number);
    if (p.single) builtins_->DefineSingle(p.name, v);
    else builtins_->SetVariable(p.name, v);
  }
  builtins_->put_CWD(working_folder().c_str());
  // The proxy listens to the front end and relays to its own sinks.
  made = nullptr;
  if (SUCCEEDED(front_->QueryInterface(IConnectionPointContainer::iid, &made)) && made) {
    auto* container = static_cast<IConnectionPointContainer*>(made);
    if (SUCCEEDED(container->FindConnectionPoint(ICEngClient::iid, &front_point_)) && front_point_) {
      if (FAILED(front_point_->Advise(static_cast<ICEngClient*>(this), &front_cookie_))) {
        release(front_point_);
        front_cookie_ = 0;
      }
    }
    container->Release();
  }
  return S_OK;
}

void NewComputeEngine::release_engine() {
  if (front_point_) {
    if (front_cookie_) front_point_->Unadvise(front_cookie_);
    front_cookie_ = 0;
    release(front_point_);
  }
  functions_ = nullptr;
  release(builtins_);
  if (front_) front_->Unload();
  release(allocator_);
  release(front_);
}

HRESULT NewComputeEngine::Unload() {
  release_engine();
  return S_OK;
}

HRESULT NewComputeEngine::cectl(int32_t code) {
  ts::access::GateScope gate(gate_);
  return front_ ? front_->cectl(code) : E_FAIL;
}

HRESULT NewComputeEngine::addAfter(int32_t handle, sceComputeRequest* request, int32_t* new_handle) {
  ts::access::GateScope gate(gate_);
  if (!front_) return E_FAIL;
  return front_->addAfter(handle, compacted(allocator_, functions_, request), new_handle);
}

HRESULT NewComputeEngine::addBefore(int32_t handle, sceComputeRequest* request, int32_t* new_handle) {
  ts::access::GateScope gate(gate_);
  if (!front_) return E_FAIL;
  return front_->addBefore(handle, compacted(allocator_, functions_, request), new_handle);
}

HRESULT NewComputeEngine::remove(int32_t handle, int32_t* previous) {
  ts::access::GateScope gate(gate_);
  return front_ ? front_->remove(handle, previous) : E_FAIL;
}

HRESULT NewComputeEngine::update(int32_t handle, sceComputeRequest* request) {
  ts::access::GateScope gate(gate_);
  if (!front_) return E_FAIL;
  return front_->update(handle, compacted(allocator_, functions_, request));
}

HRESULT NewComputeEngine::getValue(int32_t handle, sAnyval** value) {
  ts::access::GateScope gate(gate_);
  if (!front_) return E_FAIL;
  BusyScope busy;
  return front_->getValue(handle, value);
}

HRESULT NewComputeEngine::getAnswer(int32_t handle, sAnyval** value, AnswerState* state) {
  ts::access::GateScope gate(gate_);
  if (!front_) return E_FAIL;
  BusyScope busy;
  return front_->getAnswer(handle, value, state);
}

HRESULT NewComputeEngine::GetGarbageCollector(IGarbageCollector** out) {
  return front_ ? front_->GetGarbageCollector(out) : E_FAIL;
}

HRESULT NewComputeEngine::GetAllocator(ItsAllocator** out) {
  return front_ ? front_->GetAllocator(out) : E_FAIL;
}

// ---- notifications ----

HRESULT NewComputeEngine::NotifyChanged(int32_t handle, int32_t status) {
  const bool told = sinks_.notify_until_stopped(
      clients_, [&](ICEngClient* sink) { return sink->NotifyChanged(handle, status); });
  return told ? S_OK : S_FALSE;
}

HRESULT NewComputeEngine::NotifyError(int32_t handle, sAnyval* location, sAnyval* error) {
  sinks_.notify_until_stopped(
      clients_, [&](ICEngClient* sink) { return sink->NotifyError(handle, location, error); });
  return S_OK;
}

HRESULT NewComputeEngine::ContinuingAction(int32_t value, int32_t may_interrupt) {
  const bool told = sinks_.notify_until_stopped(
      clients_, [&](ICEngClient* sink) { return sink->ContinuingAction(value, may_interrupt); });
  return told ? S_OK : S_FALSE;
}

HRESULT NewComputeEngine::EnumConnectionPoints(IEnumConnectionPoints** points) {
  return ts::enum_connection_points({&clients_}, points);
}

HRESULT NewComputeEngine::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return ts::find_connection_point({&clients_}, riid, point);
}

// ---- built-in variables ----

template <class F>
HRESULT NewComputeEngine::guarded(F&& call) {
  if (!builtins_) return E_FAIL;
  if (nesting_++ > 0) {
    --nesting_;
    return E_UNEXPECTED;
  }
  struct Leave {
    int32_t& n;
    ~Leave() { --n; }
  } leave{nesting_};
  ts::access::GateScope gate(gate_);
  return call(builtins_);
}

#define TS_GUARDED(signature, call) \
  HRESULT NewComputeEngine::signature { return guarded([&](IBuiltInEx* b) { return b->call; }); }
#define TS_FORWARDED(signature, call) \
  HRESULT NewComputeEngine::signature {                 \
    ts::access::GateScope gate(gate_);                  \
    return builtins_ ? builtins_->call : E_FAIL;        \
  }

TS_GUARDED(SetVariable(const char* name, sAnyval* value), SetVariable(name, value))
TS_GUARDED(GetVariable(const char* name, sAnyval** value), GetVariable(name, value))
TS_GUARDED(get_TOL(double* value), get_TOL(value))
TS_GUARDED(get_CTOL(double* value), get_CTOL(value))
TS_GUARDED(get_ORIGIN(int32_t* value), get_ORIGIN(value))
TS_GUARDED(get_PRNCOLWIDTH(int32_t* value), get_PRNCOLWIDTH(value))
TS_GUARDED(get_PRNPRECISION(int32_t* value), get_PRNPRECISION(value))
TS_GUARDED(get_Seed(int32_t* value), get_Seed(value))
TS_GUARDED(get_UnitSystem(int32_t* value), get_UnitSystem(value))
TS_GUARDED(put_TOL(double value), put_TOL(value))
TS_GUARDED(put_CTOL(double value), put_CTOL(value))
TS_GUARDED(put_ORIGIN(int32_t value), put_ORIGIN(value))
TS_GUARDED(put_PRNCOLWIDTH(int32_t value), put_PRNCOLWIDTH(value))
TS_GUARDED(put_PRNPRECISION(int32_t value), put_PRNPRECISION(value))
TS_GUARDED(put_Seed(int32_t value), put_Seed(value))
TS_GUARDED(put_UnitSystem(int32_t value), put_UnitSystem(value))
TS_FORWARDED(SetInput(int32_t index, sAnyval* value), SetInput(index, value))
TS_FORWARDED(SetVariable2(const char* name, sAnyval* value), SetVariable2(name, value))
TS_FORWARDED(put_CWD(const char* folder), put_CWD(folder))
TS_FORWARDED(GetOutput(int32_t index, sAnyval** value), GetOutput(index, value))
TS_FORWARDED(GetVariableAt(int32_t handle, const char* name, sAnyval** value),
             GetVariableAt(handle, name, value))
TS_GUARDED(get_ExactEquality(int32_t* value), get_ExactEquality(value))
TS_GUARDED(put_ExactEquality(int32_t value), put_ExactEquality(value))
TS_GUARDED(RemoveVariable(const char* name), RemoveVariable(name))
TS_GUARDED(DefineSingle(const char* name, sAnyval* value), DefineSingle(name, value))

#undef TS_GUARDED
#undef TS_FORWARDED
