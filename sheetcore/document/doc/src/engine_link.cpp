// The document's compute engine: the engine proxy (which defines the predefined names and the
// working folder and compacts requests) with its parts created by ProgID, connected to the
// document's notifications, released in reverse; its built-in settings kept across a change of
// engine.
#include <sys/mman.h>

#include <cstdlib>

#include "app/busy_section.h"
#include "collector/garbage_collector.h"
#include "platform/class_table.h"
#include "platform/connection_point.h"
#include "sheetcore/batch_interrupt.h"
#include "sheetcore/compute_engine.h"
#include "sheetcore/document.h"
#include "sheetcore/document_setup.h"
#include "sheetcore/engine_builtins.h"
#include "sheetcore/function_manager_link.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/worksheet_consent.h"
#include "values/allocator.h"
#include "values/views.h"

namespace {

constexpr const char* COLLECTOR = "Orvantis.GarbageCollector11";
constexpr const char* SYMBOLIC_ENGINE = "VavodEredur.AdudaRedavo11";
constexpr size_t kProbeBytes = 0x200000;

template <class I>
void release(I*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

template <class I>
I* create_by_progid(const char* prog_id) {
  void* made = nullptr;
  if (FAILED(ts::create_object(prog_id, I::iid, &made))) return nullptr;
  return static_cast<I*>(made);
}

template <class I, class From>
I* query(From* from) {
  void* made = nullptr;
  if (from == nullptr || FAILED(from->QueryInterface(I::iid, &made))) return nullptr;
  return static_cast<I*>(made);
}

}  // namespace

bool docDocument::engine_memory_available() {
  // Read and write only: nothing here is ever mapped executable.
  void* p = mmap(nullptr, kProbeBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  const bool committed = mprotect(p, kProbeBytes, PROT_READ | PROT_WRITE) == 0;
  munmap(p, kProbeBytes);
  return committed;
}

bool docDocument::load_compute_engine() {
  engine_ = nullptr;
  IGarbageCollector* collector = nullptr;
  ItsAllocator* allocator = nullptr;
  ICEngServer2* proxy = nullptr;
  ITsxComponent* symbolic = nullptr;
  IConnectionPoint* point = nullptr;
  const char* failure = nullptr;
  do {
    if (!engine_memory_available()) { failure = "Out of memory."; break; }
    IFunctionManager* functions = get_function_manager();
    if (functions == nullptr) { failure = "Failed to create function manager."; break; }
    collector = create_by_progid<IGarbageCollector>(COLLECTOR);
    if (collector == nullptr) { failure = "Failed to create garbage collector."; break; }
    allocator = query<ItsAllocator>(collector);
    if (allocator == nullptr) { failure = "Failed to create allocator."; break; }
    proxy = NewComputeEngine::create(consent_.get());
    if (proxy == nullptr) { failure = "Failed to create compute engine."; break; }
    symbolic = create_by_progid<ITsxComponent>(SYMBOLIC_ENGINE);
    if (symbolic != nullptr) {
      ItsAllocator* handed = allocator;
      if (symbolic->Initialize(reinterpret_cast<IUnknown*>(&handed)) != S_OK) release(symbolic);
    }
    if (symbolic == nullptr) { failure = "Failed to create symbolics engine."; break; }
    if (FAILED(proxy->Initialize(static_cast<int32_t>(ce_version_), 1, collector,
                                 static_cast<IContinue*>(this), functions, symbolic))) {
      failure = "Failed to initialize compute engine.";
      break;
    }
    auto* container = query<IConnectionPointContainer>(proxy);
    if (container == nullptr ||
        FAILED(container->FindConnectionPoint(ICEngClient::iid, &point)) || point == nullptr) {
      release(container);
      failure = "Failed to find connection point.";
      break;
    }
    release(container);
    uint32_t cookie = 0;
    if (FAILED(point->Advise(static_cast<ICEngClient*>(this), &cookie))) {
      release(point);
      failure = "Failed to establish connection.";
      break;
    }
    engine_ = proxy;
    engine_->AddRef();
    point_ = point;
    cookie_ = cookie;
  } while (false);

  if (failure != nullptr) {
    show_error(failure);
    if (proxy != nullptr) proxy->Unload();
  } else {
    // The document keeps the engine's collector and its allocator for as long as it lives.
    release_engine_parts();
    IGarbageCollector* kept = nullptr;
    if (SUCCEEDED(engine_->GetGarbageCollector(&kept)) && kept != nullptr) {
      kept->AddRef();  // the engine lends it
      collector_ = kept;
      allocator_ = query<ItsAllocator>(collector_);
    }
    restore_compute_engine_state();
  }
  if (collector_ == nullptr) {
    collector_ = create_by_progid<IGarbageCollector>(COLLECTOR);
    allocator_ = query<ItsAllocator>(collector_);
  }
  release(symbolic);
  release(proxy);
  release(allocator);
  release(collector);
  return failure == nullptr;
}

void docDocument::release_engine_parts() {
  release(allocator_);
  release(collector_);
}

void docDocument::unload_compute_engine(bool save_state) {
  if (engine_ == nullptr) return;
  if (save_state) save_compute_engine_state();
  const void* unloaded = engine_;
  std::vector<docRegion*> regions;
  deep_regions(regions);
  for (docRegion* r : regions)
    r->BlowAwayOldAnswer();
  try {
    if (point_ != nullptr) point_->Unadvise(cookie_);
    release(point_);
    engine_->Unload();
    release(engine_);
  } catch (...) {
    point_ = nullptr;
    engine_ = nullptr;
  }
  cookie_ = 0;
  handles_.clear();
  engine_ = nullptr;
  // Faces of removed regions that the engine's values may have carried.
  run_engine_unloaded(unloaded);
  // Regions keep no handle of an engine that is gone.
  for (docRegion* r : regions) r->remove_from_compute_list(nullptr);
}

namespace engine_link_switch {
// One engine switch at a time in the process: a switch reached again while one runs is refused.
bool under_way = false;
}  // namespace engine_link_switch

bool docDocument::engine_switch_under_way() { return engine_link_switch::under_way; }

bool docDocument::switch_compute_engine(unsigned long version) {
  if (version == ce_version_) return true;
  if (engine_link_switch::under_way) return false;
  engine_link_switch::under_way = true;
  const unsigned long previous = ce_version_;
  unload_compute_engine(true);
  ce_version_ = version;
  bool switched = load_compute_engine();
  if (!switched) {
    ce_version_ = previous;
    load_compute_engine();
  }
  add_all_regions_to_ce();
  if (!get_inhibit()) Recalculate();
  UpdateAllViews(HINT_RESULTS);
  engine_link_switch::under_way = false;
  return switched;
}

void docDocument::NewComputeEngineForHandbook() {
  unload_compute_engine(true);
  load_compute_engine();
}

void docDocument::tsLOADUNLOADCOMPUTEENGINE() {
  // Drops the reference without disconnecting: the proxy keeps the sink connected.
  release(engine_);
  release(point_);
}

void docDocument::save_compute_engine_state() {
  const ts::ComPtr<IBuiltIn> builtins = engine_builtins(engine_);
  if (!builtins) return;
  builtins->get_TOL(&saved_.tol);
  builtins->get_CTOL(&saved_.ctol);
  builtins->get_ORIGIN(&saved_.origin);
  builtins->get_PRNCOLWIDTH(&saved_.prncolwidth);
  builtins->get_PRNPRECISION(&saved_.prnprecision);
  builtins->get_Seed(&saved_.option1);
  builtins->get_UnitSystem(&saved_.option2);
  sAnyval* cwd = nullptr;
  if (SUCCEEDED(builtins->GetVariable("CWD", &cwd)) && cwd != nullptr && !is_pseudo_pointer(cwd) &&
      cwd->type == Str)
    saved_.folder = reinterpret_cast<sString*>(cwd)->data.val;
  saved_.saved = true;
}

void docDocument::restore_compute_engine_state() {
  if (!saved_.saved) return;
  const ts::ComPtr<IBuiltIn> builtins = engine_builtins(engine_);
  if (!builtins) return;
  builtins->put_TOL(saved_.tol);
  builtins->put_CTOL(saved_.ctol);
  builtins->put_ORIGIN(saved_.origin);
  builtins->put_PRNCOLWIDTH(saved_.prncolwidth);
  builtins->put_PRNPRECISION(saved_.prnprecision);
  builtins->put_Seed(saved_.option1);
  builtins->put_UnitSystem(saved_.option2);
  builtins->put_CWD(saved_.folder.c_str());
}

HRESULT docDocument::FContinue() {
  if (AutomationFlag::m_lCallCount > 0) return S_OK;
  if (take_batch_interrupt()) request_interrupt();
  if (poll_user_interrupt(1) == 0) return S_OK;
  interrupt();
  return S_FALSE;
}

void docDocument::interrupt() {
  std::vector<docRegion*> regions;
  deep_regions(regions);
  for (docRegion* r : regions)
    if ((r->calc_status() & docRegion::PENDING) != 0)
      r->set_calc_status((r->calc_status() & ~docRegion::PENDING) | docRegion::ANSWER_DUE);
  UpdateAllViews(HINT_INTERRUPTED);
  if (ce_version_ < 10) UpdateAllViews(HINT_RESULTS);
}

void docDocument::clear_all_interrupted_flags() {
  std::vector<docRegion*> regions;
  deep_regions(regions);
  for (docRegion* r : regions)
    r->set_interrupted(false);
}

int docDocument::ComputeBusy() const { return busy_counter() > 0 ? 1 : 0; }
