#include "engine_link.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "frontend/calc_front_end.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "platform/windows_path.h"
#include "values/allocator.h"
#include "values/views.h"
#include "xfn/compaction.h"

namespace tsrycalc {
namespace {

constexpr const char* COLLECTOR = "Orvantis.GarbageCollector11";
constexpr const char* SYMBOLIC_ENGINE = "VavodEredur.AdudaRedavo11";
constexpr const char* SYMBOLIC_TRANSLATOR = "Orvantis.MapleToAnyvalTranslator11";
constexpr int32_t ENGINE_VERSION = 10;
constexpr int32_t TRACE_TARGET = 1;

// The names every worksheet starts with (the OpenGL and GLU constants of the graphics
// functions, infinity, pi and e, the built-in variables, the percent sign and the inputs).
struct Predefined {
  const char* name;
  double value;
  bool single;  // defined with DefineSingle
};
constexpr Predefined PREDEFINED[] = {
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
I* create(const char* prog_id) {
  void* made = nullptr;
  const HRESULT hr = ts::create_object(prog_id, I::iid, &made);
  if (FAILED(hr) || made == nullptr)
    throw std::runtime_error(std::string("cannot create ") + prog_id + " (" + ts::hresult_text(hr) +
                             "): set TESSARY_HOME to the home folder its module is registered in");
  return static_cast<I*>(made);
}

template <class I>
void release(I*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

}  // namespace

class EngineLink::Sink final : public ts::ComObject<Sink, ICEngClient> {
 public:
  HRESULT NotifyChanged(int32_t handle, int32_t status) override {
    if (handler) handler({false, handle, status, {}});
    return S_OK;
  }
  HRESULT NotifyError(int32_t handle, sAnyval*, sAnyval* error) override {
    std::string key;
    if (error != nullptr && !is_pseudo_pointer(error) && error->type == Err &&
        as<sError>(error)->description != nullptr)
      key = as<sError>(error)->description->data.val;
    if (handler) handler({true, handle, 0, key});
    return S_OK;
  }
  HRESULT ContinuingAction(int32_t, int32_t) override { return S_OK; }
  std::function<void(const Notification&)> handler;
};

// The document's interruption query: "go on", unless a time limit has passed.
class EngineLink::Interruption final : public ts::ComObject<Interruption, IContinue> {
 public:
  explicit Interruption(double seconds) : seconds_(seconds) { restart(); }
  HRESULT FContinue() override {
    if (seconds_ <= 0) return S_OK;
    return std::chrono::steady_clock::now() < deadline_ ? S_OK : S_FALSE;
  }
  void restart() {
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(seconds_));
  }

 private:
  double seconds_;
  std::chrono::steady_clock::time_point deadline_;
};

EngineLink::EngineLink(const LinkSettings& settings) {
  try {
    gc_ = create<ItsAllocator>(COLLECTOR);
    void* made = nullptr;
    if (FAILED(gc_->QueryInterface(IGarbageCollector::iid, &made)))
      throw std::runtime_error("the collector has no IGarbageCollector");
    collector_ = static_cast<IGarbageCollector*>(made);
    functions_ = create<IFunctionManager>(PROGID_FunctionManager);
    int32_t loaded = 0;
    if (FAILED(functions_->LoadAllFunctions(&loaded)))
      throw std::runtime_error("loading the function packs failed");
    units_ = create<ICoreUnits>(PROGID_CoreUnits);
    if (settings.symbolic) {
      // Optional, as in the worksheet: without it there is no symbolic evaluation.
      made = nullptr;
      if (SUCCEEDED(ts::create_object(SYMBOLIC_ENGINE, ITsxComponent::iid, &made)) && made) {
        symbolic_ = static_cast<ITsxComponent*>(made);
        ItsAllocator* allocator = gc_;
        if (symbolic_->Initialize(reinterpret_cast<IUnknown*>(&allocator)) != S_OK) release(symbolic_);
      }
      made = nullptr;
      if (SUCCEEDED(ts::create_object(SYMBOLIC_TRANSLATOR, ITsxComponent::iid, &made)) && made) {
        translator_ = static_cast<ITsxComponent*>(made);
        if (translator_->Initialize(nullptr) != S_OK) release(translator_);
      }
    }
    interruption_ = new Interruption(settings.seconds);
    interruption_->AddRef();

    front_ = create<ICEngServer2>(PROGID_CalcFrontEnd);
    const HRESULT hr = front_->Initialize(ENGINE_VERSION, TRACE_TARGET, collector_, interruption_,
                                          functions_, symbolic_);
    if (hr != S_OK)
      throw std::runtime_error("the engine could not be started (" + ts::hresult_text(hr) + ")");
    made = nullptr;
    if (FAILED(front_->QueryInterface(IBuiltInEx::iid, &made)))
      throw std::runtime_error("the engine has no built-in variables");
    builtins_ = static_cast<IBuiltInEx*>(made);
    define_predefined_names();
    builtins_->put_UnitSystem(SI_SYSTEM);

    sink_ = new Sink;
    sink_->AddRef();
    made = nullptr;
    if (SUCCEEDED(front_->QueryInterface(IConnectionPointContainer::iid, &made)) && made) {
      auto* container = static_cast<IConnectionPointContainer*>(made);
      if (SUCCEEDED(container->FindConnectionPoint(ICEngClient::iid, &point_)) && point_)
        point_->Advise(static_cast<ICEngClient*>(sink_), &cookie_);
      container->Release();
    }
  } catch (...) {
    release_all();
    throw;
  }
}

EngineLink::~EngineLink() { release_all(); }

void EngineLink::release_all() {
  if (point_ != nullptr) point_->Unadvise(cookie_);
  release(point_);
  release(builtins_);
  if (front_ != nullptr) front_->Unload();
  release(front_);
  release(sink_);
  release(interruption_);
  release(translator_);
  release(symbolic_);
  release(units_);
  release(functions_);
  release(collector_);
  release(gc_);
}

void EngineLink::define_predefined_names() {
  for (const Predefined& p : PREDEFINED) {
    sComplex* number = nullptr;
    if (FAILED(gc_->mkComplex(&number)) || number == nullptr) throw std::bad_alloc();
    number->type = Num;
    number->data = {p.value, 0};
    if (p.single)
      builtins_->DefineSingle(p.name, reinterpret_cast<sAnyval*>(number));
    else
      builtins_->SetVariable(p.name, reinterpret_cast<sAnyval*>(number));
  }
  // The working folder, in the worksheet's form with a final backslash.
  std::string folder = "c:\\";
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) != nullptr) {
    folder = ts::posix_to_windows_path(buffer);
    if (folder.empty() || folder.back() != '\\') folder += '\\';
  }
  builtins_->put_CWD(folder.c_str());
}

sceComputeRequest* EngineLink::compact(sceComputeRequest* request) {
  return CompactComputeRequest(gc_, functions_, request);
}

int32_t EngineLink::add(sceComputeRequest* request) {
  int32_t handle = 0;
  front_->addAfter(-1, compact(request), &handle);
  return handle;
}

void EngineLink::update(int32_t handle, sceComputeRequest* request) {
  front_->update(handle, compact(request));
}

void EngineLink::remove(int32_t handle) {
  int32_t previous = 0;
  front_->remove(handle, &previous);
}

Anyval* EngineLink::value(int32_t handle) {
  sAnyval* v = nullptr;
  front_->getValue(handle, &v);
  return static_cast<Anyval*>(v);
}

void EngineLink::on_notification(std::function<void(const Notification&)> handler) {
  sink_->handler = std::move(handler);
}

void EngineLink::restart_clock() { interruption_->restart(); }

}  // namespace tsrycalc
