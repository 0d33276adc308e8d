// The face through which engine-side components reach an equation region. Values carry it
// without a reference and may outlive the region: when the region goes the face turns inert
// and is kept until the engine that may still hold it is unloaded.
#pragma once

#include <cstdint>

#include "platform/com_object.h"
#include "values/engine_callback.h"

class eqRegion;

class RegionFace final : public ts::ComObject<RegionFace, ITsxComponent> {
 public:
  explicit RegionFace(eqRegion* region) : region_(region) {}

  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext* context, int32_t arity, sAnyval** inputs, sAnyval** output) override;

  // The region is gone: later calls do nothing. Kept alive while `engine` may hold it (null:
  // no engine ever saw it, freed at once).
  void retire(const void* engine);

 private:
  eqRegion* region_;
};
