// An event sink that also answers its source's outgoing interface, a dispatch interface named
// by the source at run time.
#pragma once

#include "platform/com_object.h"
#include "platform/dispatch.h"

namespace tsscript {

template <class Derived>
class OutgoingSink : public ts::ComObject<Derived, ts::SinkDispatch<>> {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object != nullptr && riid == outgoing_) {
      *object = static_cast<IDispatch*>(this);
      this->AddRef();
      return S_OK;
    }
    return ts::ComObject<Derived, ts::SinkDispatch<>>::QueryInterface(riid, object);
  }

 protected:
  explicit OutgoingSink(const IID& outgoing) : outgoing_(outgoing) {}

 private:
  IID outgoing_;
};

}  // namespace tsscript
