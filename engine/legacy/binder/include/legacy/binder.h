// The Binder component ("Binder.Binder"): binds the free names of an expression to the
// definitions visible from a position of a globals list and reports the globals it used.
#pragma once

#include "gcext/gc_containers.h"
#include "platform/com_object.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace legacy {

inline constexpr CLSID CLSID_Binder = ts::make_guid("628E884C-CBD4-4E93-9901-8048CFE19056");
inline constexpr const char* PROGID_Binder = "Binder.Binder";

// Scanned memory: the values of one Eval live in the object's fields.
class Binder final : public ts::ComObject<Binder, ITsxComponent>, public ts::gc_scanned {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  // inputs[0]: the position (a GlobalList cell, or null for none); inputs[1]: the expression.
  // *result: the pair (bound expression . list of the globals read, in reading order).
  // E_INVALIDARG with fewer than two inputs or no context.
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;

 private:
  Anyval* bind(Anyval* v);

  GlobalList* environment_ = nullptr;
  ItsAllocator* gc_ = nullptr;
  Cons* used_ = nullptr;
};

}  // namespace legacy
