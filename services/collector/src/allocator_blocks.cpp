// ItsAllocator: record blocks, texts, raw blocks and the methods without behaviour.
#include <gc/gc.h>

#include <cstdint>
#include <cstring>

#include "deep_copy.h"
#include "garbage_collector.h"
#include "gc_blocks.h"
#include "gcext/ts_gc.h"
#include "matrix_records.h"

namespace collector {
namespace {

template <class T>
HRESULT hand_out(T** out, void* block) {
  *out = static_cast<T*>(block);
  return block ? S_OK : E_OUTOFMEMORY;
}

// One atomic block: the record, then the text with its NUL; the record's string_val
// points at the text.
template <class Record>
HRESULT text_block(Record** out, const char* text, BaseType type) {
  *out = nullptr;
  if (!text) return E_POINTER;
  const size_t len = std::strlen(text) + 1;
  if (len > INT32_MAX) return E_INVALIDARG;
  auto* block = static_cast<char*>(alloc_atomic(sizeof(Record) + len));
  if (!block) return E_OUTOFMEMORY;
  auto* record = reinterpret_cast<Record*>(block);
  record->type = type;
  record->data.val = block + sizeof(Record);
  record->data.len = static_cast<int32_t>(len);
  std::memcpy(record->data.val, text, len);
  *out = record;
  return S_OK;
}

template <class T>
HRESULT sized_block(T** out, int32_t size, void* (*alloc)(size_t)) {
  if (size < 0) {
    *out = nullptr;
    return E_INVALIDARG;
  }
  return hand_out(out, alloc(static_cast<size_t>(size)));
}

// Blocks shared by records of one size: each thread's next record of its last block, with the
// count of those left after it in its low bits (records are 16-byte aligned), hidden from the
// collector so that it keeps nothing alive, and the collection it was left in. After another
// collection the block may be gone: its records are then left unused.
template <size_t Bytes, size_t PerBlock>
class SharedBlocks {
  static_assert(Bytes % 16 == 0 && PerBlock > 1 && PerBlock < 16);

 public:
  static void* take() {
    static const bool possible = GC_get_all_interior_pointers() != 0;
    if (!possible) return alloc_collectable(Bytes);
    ts_gc_before_allocation();
    if (ts_gc_refuse_allocation()) return nullptr;
    Waiting& waiting = waiting_;
    if (waiting.hidden != 0) {
      const uintptr_t at = ~waiting.hidden;
      waiting.hidden = 0;
      char* record = reinterpret_cast<char*>(at & ~COUNT);
      // The record is in a register now, where a collection sees it: one that came before
      // is found by its number.
      asm volatile("" : : "r"(record) : "memory");
      if (waiting.collection == GC_get_gc_no()) {
        if (const uintptr_t left = at & COUNT; left > 1) put(record + Bytes, left - 1);
        return record;
      }
    }
    auto* block = static_cast<char*>(GC_malloc(Bytes * PerBlock));
    if (block != nullptr) put(block + Bytes, PerBlock - 1);
    return block;
  }

 private:
  struct Waiting {
    uintptr_t hidden = 0;  // the complement of the record's address | count, or 0
    uintptr_t collection = 0;
  };
  static constexpr uintptr_t COUNT = 15;
  static void put(char* record, uintptr_t left) {
    waiting_ = Waiting{~(reinterpret_cast<uintptr_t>(record) | left), GC_get_gc_no()};
  }
  static inline thread_local Waiting waiting_{};
};

}  // namespace

void* alloc_collectable_small(size_t bytes) {
  switch (bytes) {
    case 16: return SharedBlocks<16, 4>::take();
    case 48: return SharedBlocks<48, 4>::take();
    default: return alloc_collectable(bytes);
  }
}

#define TS_DEFINE_RECORD_BLOCK(method, record, memory)        \
  HRESULT CGarbageCollector::method(record** out) {           \
    return hand_out(out, alloc_##memory(sizeof(record)));     \
  }
TS_COLLECTOR_RECORD_BLOCKS(TS_DEFINE_RECORD_BLOCK)
#undef TS_DEFINE_RECORD_BLOCK

HRESULT CGarbageCollector::mkString(sString** out, const char* text) {
  return text_block(out, text, Str);
}

// _flags is left to the caller.
HRESULT CGarbageCollector::mkSymbolicExpression(sSymbolicExpression** out, const char* text) {
  return text_block(out, text, SymExpr);
}

HRESULT CGarbageCollector::mkGlobalHandle(sGlobalHandle** out, int32_t handle) {
  auto* h = static_cast<sGlobalHandle*>(alloc_collectable(sizeof(sGlobalHandle)));
  if (h) {
    h->type = tGlobalHandle;
    h->handle = handle;
  }
  return hand_out(out, h);
}

HRESULT CGarbageCollector::mkAnyvalVec(sAnyvalVec** out, int32_t size) {
  if (size < 0) {
    *out = nullptr;
    return E_INVALIDARG;
  }
  auto* v = static_cast<sAnyvalVec*>(
      alloc_collectable(sizeof(sAnyvalVec) + static_cast<size_t>(size) * sizeof(sAnyval*)));
  if (v) {
    v->type = tAnyvalVec;
    v->_size = size;
  }
  return hand_out(out, v);
}

HRESULT CGarbageCollector::gcAlloc(unsigned char** out, int32_t size) {
  return sized_block(out, size, alloc_collectable);
}

HRESULT CGarbageCollector::gcAllocAtomic(unsigned char** out, int32_t size) {
  return sized_block(out, size, alloc_atomic);
}

HRESULT CGarbageCollector::gcAllocUncollectable(unsigned char** out, int32_t size) {
  return sized_block(out, size, alloc_uncollectable);
}

HRESULT CGarbageCollector::gcFree(unsigned char* p) {
  ::gcFree(p);
  return S_OK;
}

HRESULT CGarbageCollector::register_array(double*) { return S_OK; }
HRESULT CGarbageCollector::register_array_size(double*, int32_t) { return S_OK; }
HRESULT CGarbageCollector::Write(int32_t**, int32_t*) { return S_OK; }

// Collector blocks are left to the collector.
HRESULT CGarbageCollector::forget_array(double* p) {
  if (p && !ts_ptr_in_heap(p)) ts_release_block(p);
  return S_OK;
}

HRESULT CGarbageCollector::forget_array_size(double* p, int32_t) {
  return static_cast<ItsAllocator*>(this)->forget_array(p);
}

HRESULT CGarbageCollector::get_xfn_frame_root(sXfnFrame*** out) {
  *out = heap_.xfn_frame_root;
  return S_OK;
}

// should_compact is not used.
HRESULT CGarbageCollector::deep_cp(sAnyval* value, sAnyval** out, int32_t) {
  return deep_copy(this, value, out);
}

HRESULT CGarbageCollector::cp(sAnyval* value, sAnyval** out, int32_t should_compact) {
  return heap_.cp(this, value, out, should_compact);
}

}  // namespace collector
