// IGarbageCollector: roots, handles and collection of the engine's value heap, the collector
// object's second interface beside ItsAllocator (values/allocator.h). Declared with the value
// model so that any layer holding an allocator can reach it by QueryInterface.
#pragma once

#include <cstdint>

#include "platform/unknown.h"
#include "values/records.h"

struct IGarbageCollector : IUnknown {
  static constexpr IID iid = ts::make_guid("FD07A152-2B7B-11D1-B173-0060971E2EC7");

  // base not null: registers the value stack whose ends *base (moving) and *limit (fixed)
  // hold; base null: removes the stack registered under limit.
  virtual HRESULT set_stack_root(sAnyval*** base, sAnyval*** limit) = 0;  // 3
  virtual HRESULT set_globals_root(sGlobalsDEQ** root) = 0;               // 4, no effect
  virtual HRESULT set_frame_root(sFrame** root) = 0;                      // 5, no effect
  // Kept for the allocator's get_xfn_frame_root.
  virtual HRESULT set_xfn_frame_root(sXfnFrame** root) = 0;               // 6
  virtual HRESULT Collect() = 0;                                          // 7
  virtual HRESULT CollectIfNeeded() = 0;                                  // 8, no effect
  // Wraps a value as a component data object.
  virtual HRESULT CreateObject(sAnyval* value, IUnknown** ret) = 0;       // 9
  // A cleared one-word root cell; what it points to stays alive until the cell is removed.
  virtual HRESULT AllocHandle(sAnyval*** out) = 0;                        // 10
  virtual HRESULT RemoveHandle(sAnyval** cell) = 0;                       // 11
  virtual HRESULT AllocConsHandle(sCons*** out) = 0;                      // 12
  virtual HRESULT RemoveConsHandle(sCons** cell) = 0;                     // 13
  virtual HRESULT Generation(int32_t) = 0;                                // 14, no effect
  virtual HRESULT Compact(int32_t) = 0;                                   // 15, no effect
};
