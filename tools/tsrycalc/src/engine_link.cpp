#include "engine_link.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "lazy_component.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "values/allocator.h"
#include "values/views.h"
#include "sheetcore/compute_engine.h"

namespace tsrycalc {
namespace {

constexpr const char* COLLECTOR = "Orvantis.GarbageCollector11";
constexpr const char* SYMBOLIC_ENGINE = "VavodEredur.AdudaRedavo11";
constexpr const char* SYMBOLIC_TRANSLATOR = "Orvantis.MapleToAnyvalTranslator11";
constexpr int32_t TRACE_TARGET = 1;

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
  HRESULT NotifyError(int32_t handle, sAnyval* location, sAnyval* error) override {
    // The engine of version 9 sends a list holding the error as the second argument.
    if (error == nullptr && location != nullptr && !is_pseudo_pointer(location) &&
        location->type == List && reinterpret_cast<sList*>(location)->_list != nullptr)
      error = reinterpret_cast<sList*>(location)->_list->_hd;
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

// The document's interruption query: "go on", unless the time allowed for the request or for
// the whole script has passed.
class EngineLink::Interruption final : public ts::ComObject<Interruption, IContinue> {
 public:
  using Clock = std::chrono::steady_clock;
  explicit Interruption(double seconds) : seconds_(seconds) { restart(); }
  HRESULT FContinue() override {
    const Clock::time_point now = Clock::now();
    if (script_deadline_ && now >= *script_deadline_) {
      script_time_up_ = true;
      return S_FALSE;
    }
    if (seconds_ <= 0) return S_OK;
    return now < deadline_ ? S_OK : S_FALSE;
  }
  void restart() { deadline_ = after(seconds_); }
  void limit_script(double seconds) {
    script_deadline_ = after(seconds);
    script_time_up_ = false;
  }
  bool script_time_up() const {
    return script_time_up_ || (script_deadline_ && Clock::now() >= *script_deadline_);
  }

 private:
  static Clock::time_point after(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }
  double seconds_;
  Clock::time_point deadline_;
  std::optional<Clock::time_point> script_deadline_;
  bool script_time_up_ = false;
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
      // Optional, as in the worksheet: without it there is no symbolic evaluation. Both are
      // created at their first use.
      symbolic_ = LazyComponent::make(SYMBOLIC_ENGINE, gc_);
      translator_ = LazyComponent::make(SYMBOLIC_TRANSLATOR, nullptr);
    }
    interruption_ = new Interruption(settings.seconds);
    interruption_->AddRef();

    // The worksheet's engine proxy: it creates the front end of the engine version, defines
    // the predefined names and the working folder, and compacts every request.
    const int32_t version = settings.engine == 9 ? 9 : 10;
    front_ = NewComputeEngine::create();
    if (front_ == nullptr) throw std::bad_alloc();
    const HRESULT hr = front_->Initialize(version, TRACE_TARGET, collector_, interruption_,
                                          functions_, symbolic_);
    if (hr == REGDB_E_CLASSNOTREG || hr == CO_E_DLLNOTFOUND || hr == CO_E_ERRORINDLL)
      throw std::runtime_error(std::string("cannot create ") +
                               NewComputeEngine::front_end_prog_id(version) + " (" +
                               ts::hresult_text(hr) +
                               "): set TESSARY_HOME to the home folder its module is registered in");
    if (hr != S_OK)
      throw std::runtime_error("the engine could not be started (" + ts::hresult_text(hr) + ")");
    made = nullptr;
    if (FAILED(front_->QueryInterface(IBuiltInEx::iid, &made)))
      throw std::runtime_error("the engine has no built-in variables");
    builtins_ = static_cast<IBuiltInEx*>(made);
    require(builtins_->put_UnitSystem(SI_SYSTEM), "put_UnitSystem");

    sink_ = new Sink;
    sink_->AddRef();
    made = nullptr;
    require(front_->QueryInterface(IConnectionPointContainer::iid, &made),
            "QueryInterface(IConnectionPointContainer)");
    auto* container = static_cast<IConnectionPointContainer*>(made);
    const HRESULT found = container->FindConnectionPoint(ICEngClient::iid, &point_);
    container->Release();
    require(found, "FindConnectionPoint");
    require(point_->Advise(static_cast<ICEngClient*>(sink_), &cookie_), "Advise");
  } catch (...) {
    release_all();
    throw;
  }
}

EngineLink::~EngineLink() { release_all(); }

void EngineLink::release_all() {
  // Nothing can be done about a failure here but say so.
  auto say = [](HRESULT hr, const char* call) {
    if (FAILED(hr))
      std::fprintf(stderr, "tsrycalc: %s failed (%s)\n", call, ts::hresult_text(hr).c_str());
  };
  if (point_ != nullptr && cookie_ != 0) say(point_->Unadvise(cookie_), "Unadvise");
  release(point_);
  release(builtins_);
  if (front_ != nullptr) say(front_->Unload(), "Unload");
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

std::vector<std::string> EngineLink::predefined_names() {
  return NewComputeEngine::predefined_names(10);
}

void EngineLink::require(HRESULT hr, const char* call) {
  if (FAILED(hr))
    throw std::runtime_error(std::string("the engine answered a failure to ") + call + " (" +
                             ts::hresult_text(hr) + ")");
}

bool EngineLink::check(HRESULT hr, const std::string& call) {
  if (!FAILED(hr)) return true;
  failures_.push_back(call + " failed (" + ts::hresult_text(hr) + ")");
  return false;
}

std::vector<std::string> EngineLink::take_failures() { return std::exchange(failures_, {}); }

int32_t EngineLink::add(sceComputeRequest* request, HRESULT* answer) {
  int32_t handle = 0;
  const HRESULT hr = front_->addAfter(-1, request, &handle);
  check(hr, "addAfter");
  if (answer != nullptr) *answer = hr;
  return handle;
}

HRESULT EngineLink::update(int32_t handle, sceComputeRequest* request) {
  const HRESULT hr = front_->update(handle, request);
  check(hr, "update");
  return hr;
}

void EngineLink::remove(int32_t handle) {
  int32_t previous = 0;
  check(front_->remove(handle, &previous), "remove");
}

Anyval* EngineLink::value(int32_t handle, HRESULT* answer) {
  sAnyval* v = nullptr;
  const HRESULT hr = front_->getValue(handle, &v);
  check(hr, "getValue");
  if (answer != nullptr) *answer = hr;
  return static_cast<Anyval*>(v);
}

void EngineLink::on_notification(std::function<void(const Notification&)> handler) {
  sink_->handler = std::move(handler);
}

void EngineLink::restart_clock() { interruption_->restart(); }

void EngineLink::limit_script(double seconds) { interruption_->limit_script(seconds); }

bool EngineLink::script_time_up() const { return interruption_->script_time_up(); }

}  // namespace tsrycalc
