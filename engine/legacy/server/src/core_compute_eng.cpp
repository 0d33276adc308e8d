// The engine object: its collaborators, the request interface and the events.
#include "legacy/core_compute_eng.h"

#include <new>

#include "core/core_units.h"
#include "deferred_requests.h"
#include "legacy/compiler.h"
#include "legacy/dependants.h"
#include "legacy/global_flags.h"
#include "platform/class_table.h"
#include "platform/out_value.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/units.h"
#include "values/identifier_tables.h"
#include "values/constants.h"

namespace legacy {

namespace {

// Nothing thrown crosses the interface: a shortage of memory is answered as E_OUTOFMEMORY and
// anything else as E_FAIL.
template <class F>
HRESULT answered(F&& call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

template <class I>
void release(I*& itf) {
  if (itf != nullptr) itf->Release();
  itf = nullptr;
}

// Creates a component and initialises it with `site`; none when either fails.
ITsxComponent* create_component(const char* prog_id, IUnknown* site) {
  void* made = nullptr;
  if (FAILED(ts::create_object(prog_id, ITsxComponent::iid, &made)) || made == nullptr) return nullptr;
  auto* component = static_cast<ITsxComponent*>(made);
  HRESULT hr = E_FAIL;
  try {
    hr = component->Initialize(site);
  } catch (...) {
    hr = E_FAIL;
  }
  if (FAILED(hr)) release(component);
  return component;
}

}  // namespace

Anyval* CCoreComputeEng::displayed_value(const sGlobal* g) const {
  Anyval* value = static_cast<Anyval*>(g->_computed_value);
  if (value == nullptr || is_kind(value, Err) || is_kind(value, Str) || is_kind(value, Lam)) return value;
  Anyval* unit = computed_unit(g);
  if (!is_kind(unit, Unit)) unit = nullptr;
  Anyval* display = static_cast<Anyval*>(g->_unit_computed_value);
  if (is_kind(display, Err)) return display;
  // A value with a unit is answered as the pair (value . unit); a dimensionless one alone.
  bool dimensionless = true;
  if (unit != nullptr)
    for (double e : as<sUnit>(unit)->_powers.dims) dimensionless = dimensionless && e == 0.0;
  if (display == nullptr) return dimensionless ? value : value_of(aPair::mk(allocator_, value, unit));
  return DivideOutUnits(allocator_, value_of(aPair::mk(allocator_, value, unit != nullptr ? unit : value_of(sUnitZero))),
                        display);
}

CCoreComputeEng::~CCoreComputeEng() {
  drop_engine_requests(this);
  if (!unloaded_) Unload();
  clients_.unadvise_all();
}

HRESULT CCoreComputeEng::Initialize(int32_t, int32_t, IGarbageCollector* collector,
                                    IContinue* interruption, IFunctionManager* functions,
                                    ITsxComponent* symbolic) {
  processed_ = nullptr;
  interruption_.watch(interruption);
  functions_ = functions;
  collector_ = collector;
  if (collector_ != nullptr) {
    collector_->AddRef();
    if (FAILED(collector_->QueryInterface(IID_PPV_ARGS(&allocator_)))) allocator_ = nullptr;
  }
  symbolic_ = symbolic;
  if (symbolic_ != nullptr) symbolic_->AddRef();
  if (FAILED(ts::create_object(PROGID_CoreUnits9, IID_PPV_ARGS(&units_)))) units_ = nullptr;
  CompilerSite site{allocator_, functions_, &builtin_anchor_, units_, &unit_system_};
  compiler_ = create_component(PROGID_Compiler, reinterpret_cast<IUnknown*>(&site));
  unloaded_ = false;
  return S_OK;
}

HRESULT CCoreComputeEng::Unload() {
  drop_engine_requests(this);
  list_ = List{};
  handles_.clear();
  processed_ = nullptr;
  builtin_anchor_ = HANDLE_FIRST;
  release(collector_);
  release(allocator_);
  release(compiler_);
  release(units_);
  release(symbolic_);
  unloaded_ = true;
  return S_OK;
}

HRESULT CCoreComputeEng::cectl(int32_t) { return S_OK; }

HRESULT CCoreComputeEng::GetGarbageCollector(IGarbageCollector** out) {
  return ts::hand_out_held(out, collector_);
}

HRESULT CCoreComputeEng::GetAllocator(ItsAllocator** out) { return ts::hand_out_held(out, allocator_); }

HRESULT CCoreComputeEng::EnumConnectionPoints(IEnumConnectionPoints** points) {
  return ts::enum_connection_points({&clients_}, points);
}

HRESULT CCoreComputeEng::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return ts::find_connection_point({&clients_}, riid, point);
}

void CCoreComputeEng::Fire_NotifyChanged(int32_t handle, int32_t status) {
  const GlobalList* entry = resolve(handle);
  if (entry != nullptr && (entry->_global->_flags & REMOVAL_PENDING) != 0) return;
  clients_.notify_until_stopped<ICEngClient>(
      [&](ICEngClient* sink) { return sink->NotifyChanged(handle, status); });
}

void CCoreComputeEng::Fire_ContinuingAction(int32_t handle, int32_t may_interrupt) {
  clients_.notify_until_stopped<ICEngClient>(
      [&](ICEngClient* sink) { return sink->ContinuingAction(handle, may_interrupt); });
}

void CCoreComputeEng::Fire_NotifyError(int32_t handle, sAnyval* error) {
  Anyval* list = value_of(aList::mk(allocator_, Cons::mk(allocator_, static_cast<Anyval*>(error), nullptr), 0));
  clients_.notify_until_stopped<ICEngClient>(
      [&](ICEngClient* sink) { return sink->NotifyError(handle, list, nullptr); });
}

int32_t CCoreComputeEng::handle_of(const sGlobalList* entry) {
  return entry != nullptr ? entry->_global->_id_no : 0;
}

GlobalList* CCoreComputeEng::resolve(int32_t handle) const {
  if (handle == HANDLE_LAST) return list_.last;
  if (handle == HANDLE_FIRST) return list_.first;
  const auto found = handles_.find(handle);
  return found != handles_.end() ? found->second : nullptr;
}

bool CCoreComputeEng::is_processed(const GlobalList* entry) const {
  if (processed_ == nullptr) return false;
  for (const sGlobalList* e = processed_; e != nullptr; e = e->_prev)
    if (e == entry) return true;
  return false;
}

void CCoreComputeEng::step_back_before(const GlobalList* entry) {
  if (is_processed(entry)) processed_ = static_cast<GlobalList*>(entry->_prev);
}

HRESULT CCoreComputeEng::addAfter(int32_t handle, sceComputeRequest* request, int32_t* new_handle) {
  if (handle == HANDLE_FIRST) handle = builtin_anchor_;
  return insert(handle, request, new_handle, true);
}

HRESULT CCoreComputeEng::addBefore(int32_t handle, sceComputeRequest* request, int32_t* new_handle) {
  if (handle == HANDLE_FIRST && builtin_anchor_ != HANDLE_FIRST)
    return insert(builtin_anchor_, request, new_handle, true);
  return insert(handle, request, new_handle, false);
}

HRESULT CCoreComputeEng::insert(int32_t handle, sceComputeRequest* request, int32_t* new_handle,
                                bool after) {
  if (allocator_ == nullptr) return E_FAIL;
  try {
    Global* g = Global::mk(allocator_);
    g->set_id_no(nullptr, nullptr);
    g->_type = GLOBAL_PLACEHOLDER;
    g->_flags = NEEDS_COMPILE | VALUE_STALE;
    GlobalList* r = resolve(handle);
    GlobalList* prev = after ? r : (r != nullptr ? static_cast<GlobalList*>(r->_prev) : nullptr);
    GlobalList* next = after ? (r != nullptr ? static_cast<GlobalList*>(r->_next) : list_.first)
                             : r;
    if (after && r == nullptr) next = list_.first;
    GlobalList* cell = GlobalList::mk(allocator_, prev, g, next);
    cell->_prev = prev;
    cell->_next = next;
    if (prev != nullptr) prev->_next = cell; else list_.first = cell;
    if (next != nullptr) next->_prev = cell; else list_.last = cell;
    handles_[g->_id_no] = cell;
    if (new_handle != nullptr) *new_handle = g->_id_no;
    const HRESULT hr = update(g->_id_no, request);
    if (after && is_processed(cell)) processed_ = r != nullptr ? static_cast<GlobalList*>(r->_prev) : nullptr;
    return hr;
  } catch (const std::bad_alloc&) {
    // An entry linked before the failure stays, under the handle already given.
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

void CCoreComputeEng::unlink(GlobalList* entry) {
  if (entry->_prev != nullptr) entry->_prev->_next = entry->_next; else list_.first = static_cast<GlobalList*>(entry->_next);
  if (entry->_next != nullptr) entry->_next->_prev = entry->_prev; else list_.last = static_cast<GlobalList*>(entry->_prev);
  if (processed_ == entry) processed_ = static_cast<GlobalList*>(entry->_prev);
  handles_.erase(handle_of(entry));
  entry->_prev = entry->_next = nullptr;
}

HRESULT CCoreComputeEng::remove(int32_t handle, int32_t* removed) {
  return answered([&] { return remove_entry(handle, removed); });
}

HRESULT CCoreComputeEng::remove_entry(int32_t handle, int32_t* removed) {
  if (handle == HANDLE_NONE) return S_FALSE;
  GlobalList* entry = resolve(handle);
  if (entry == nullptr) return S_FALSE;
  if (busy_depth() > 0) {
    entry->_global->_flags |= REMOVAL_PENDING;
    enqueue_stored_request({this, StoredKind::Remove, handle_of(entry), nullptr}, entry);
    if (removed != nullptr) *removed = 0;
    return S_OK;
  }
  const int32_t own = handle_of(entry);
  // The entry becomes a placeholder first, without a request to allocate: a removal that
  // failed on memory would leave its definitions in force behind the client's back.
  step_back_before(entry);
  make_placeholder(entry);
  if (builtin_anchor_ == own)
    builtin_anchor_ = entry->_prev != nullptr ? handle_of(entry->_prev) : HANDLE_FIRST;
  unlink(entry);
  if (removed != nullptr) *removed = own;
  if (collector_ != nullptr) collector_->CollectIfNeeded();
  return S_OK;
}

HRESULT CCoreComputeEng::update(int32_t handle, sceComputeRequest* request) {
  return answered([&] { return update_entry(handle, request); });
}

HRESULT CCoreComputeEng::update_entry(int32_t handle, sceComputeRequest* request) {
  if (handle == HANDLE_NONE) return S_FALSE;
  GlobalList* entry = resolve(handle);
  if (entry == nullptr) return S_FALSE;
  if (busy_depth() > 0) {
    entry->_global->_flags |= VALUE_STALE;
    for_each_dependant(entry, [this](GlobalList* d) { Fire_NotifyChanged(handle_of(d), REQUEST_OUT_OF_DATE); });
    enqueue_stored_request({this, StoredKind::Update, handle_of(entry), request}, entry);
    return S_OK;
  }
  step_back_before(entry);
  apply_request(entry, request);
  if (collector_ != nullptr) collector_->CollectIfNeeded();
  return S_OK;
}

HRESULT CCoreComputeEng::getValue(int32_t handle, sAnyval** out) {
  AnswerState state = AnswerState::done;
  return getAnswer(handle, out, &state);
}

HRESULT CCoreComputeEng::getAnswer(int32_t handle, sAnyval** out, AnswerState* state) {
  if (handle == HANDLE_NONE) return S_FALSE;
  if (out == nullptr || state == nullptr) return E_POINTER;
  *out = nullptr;
  *state = AnswerState::done;
  try {
    return value_of_entry(handle, out, state);
  } catch (const std::bad_alloc&) {
    // As the current engine answers it: the value is the error, for every front end to show.
    *out = value_of(sError_OutOfMemory);
    *state = AnswerState::error;
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CCoreComputeEng::value_of_entry(int32_t handle, sAnyval** out, AnswerState* state) {
  GlobalList* entry = resolve(handle);
  if (entry == nullptr || allocator_ == nullptr) return S_FALSE;
  sGlobal* g = entry->_global;
  // The entry's interruption is told once, with the value it stopped at.
  bool stopped = (g->_flags & INTERRUPTED) != 0;
  g->_flags &= ~INTERRUPTED;
  if ((g->_flags & (IN_ERROR | VALUE_STALE | UNIT_STALE | NEEDS_COMPILE)) == 0) {
    *out = displayed_value(g);
    *state = finished_answer_state(*out, stopped);
    return S_OK;
  }
  if (busy_depth() > 0) {
    enqueue_stored_request({this, StoredKind::GetValue, handle_of(entry), nullptr}, entry);
    *out = value_of(aString::mk(allocator_, "pending"));
    *state = AnswerState::queued;
    return S_OK;
  }
  catch_up(entry);
  stopped = stopped || (g->_flags & INTERRUPTED) != 0;
  g->_flags &= ~INTERRUPTED;
  // An entry that memory failed before it compiled still answers its error.
  const bool failed = (g->_flags & IN_ERROR) != 0 && is_kind(g->_computed_value, Err);
  if (!is_kind(g->_compiled_value, APair) && !failed) return S_FALSE;
  *out = displayed_value(g);
  *state = finished_answer_state(*out, stopped);
  return S_OK;
}

}  // namespace legacy
