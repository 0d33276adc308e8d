// The face through which engine-side components reach an equation region. Values carry it
// without a reference and may outlive the region: when the region goes the face turns inert
// and is kept until the engine that may still hold it is unloaded.
#pragma once

#include <atomic>
#include <cstdint>

#include "values/engine_callback.h"

class eqRegion;

class RegionFace final : public ITsxComponent {
 public:
  explicit RegionFace(eqRegion* region) : region_(region) {}
  RegionFace(const RegionFace&) = delete;
  RegionFace& operator=(const RegionFace&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  uint32_t AddRef() override { return refs_.fetch_add(1) + 1; }
  uint32_t Release() override;
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext* context, int32_t arity, sAnyval** inputs, sAnyval** output) override;

  // The region is gone: later calls do nothing. Kept alive while `engine` may hold it (null:
  // no engine ever saw it, freed at once).
  void retire(const void* engine);

 private:
  ~RegionFace() = default;
  eqRegion* region_;
  std::atomic<uint32_t> refs_{1};
};
