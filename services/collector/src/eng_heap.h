// CEngHeap: a collector object's handle on the one collector heap of the process.
#pragma once

#include <cstdint>

#include "platform/hresult.h"
#include "values/records.h"

struct ItsAllocator;

namespace collector {

class CEngHeap {
 public:
  virtual ~CEngHeap() = default;

  // Full collection; 0.
  virtual int32_t collect();
  // Does nothing; 0.
  virtual int32_t reserved(void* a, void* b, void* c, void* d);
  // Copy of a matrix record and its planes (embedded values shared). Planes of the plain
  // copy come from gc->mkDblVec; S_FALSE and a null result for anything but a Mat.
  virtual HRESULT cp(ItsAllocator* gc, sAnyval* value, sAnyval** out, int32_t should_compact);

  sXfnFrame** xfn_frame_root = nullptr;
};

}  // namespace collector
