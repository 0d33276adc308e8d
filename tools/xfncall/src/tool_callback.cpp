#include "tool_callback.h"

namespace xfncall {

HRESULT ToolCallback::QueryInterface(REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT ToolCallback::SetSeed(int32_t seed) {
  seed_ = seed;
  return S_OK;
}

HRESULT ToolCallback::GetSeed(int32_t* seed) {
  if (!seed) return E_POINTER;
  *seed = seed_;
  return S_OK;
}

HRESULT ToolCallback::GetUnitSystem(int32_t* system) {
  if (!system) return E_POINTER;
  *system = 0;  // no unit system
  return S_OK;
}

HRESULT ToolCallback::GetExactEquality(int32_t* exact) {
  if (!exact) return E_POINTER;
  *exact = 0;
  return S_OK;
}

}  // namespace xfncall
