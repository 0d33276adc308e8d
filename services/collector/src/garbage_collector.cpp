// IGarbageCollector: roots, handles and collection.
#include "garbage_collector.h"

#include <gc/gc.h>

#include <new>

#include "gcext/ts_gc.h"

namespace collector {

CGarbageCollector::CGarbageCollector() { ts_gc_init(); }

HRESULT CGarbageCollector::set_stack_root(sAnyval*** base, sAnyval*** limit) {
  if (!base) {
    ts_delete_stack(limit);
    return S_OK;
  }
  try {
    ts_set_stack_root(limit, base);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CGarbageCollector::set_globals_root(sGlobalsDEQ**) { return S_OK; }
HRESULT CGarbageCollector::set_frame_root(sFrame**) { return S_OK; }

HRESULT CGarbageCollector::set_xfn_frame_root(sXfnFrame** root) {
  heap_.xfn_frame_root = root;
  return S_OK;
}

HRESULT CGarbageCollector::Collect() {
  heap_.collect();
  return S_OK;
}

HRESULT CGarbageCollector::CollectIfNeeded() { return S_OK; }

namespace {

template <class T>
HRESULT alloc_cell(T*** out) {
  if (!out) return E_POINTER;
  ts_gc_before_allocation();
  *out = ts_gc_refuse_allocation() ? nullptr
                                    : static_cast<T**>(GC_malloc_uncollectable(sizeof(T*)));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT CGarbageCollector::AllocHandle(sAnyval*** out) { return alloc_cell(out); }
HRESULT CGarbageCollector::AllocConsHandle(sCons*** out) { return alloc_cell(out); }

HRESULT CGarbageCollector::RemoveHandle(sAnyval** cell) {
  GC_free(cell);
  return S_OK;
}

HRESULT CGarbageCollector::RemoveConsHandle(sCons** cell) {
  GC_free(cell);
  return S_OK;
}

HRESULT CGarbageCollector::Generation(int32_t) { return S_OK; }
HRESULT CGarbageCollector::Compact(int32_t) { return S_OK; }

}  // namespace collector
