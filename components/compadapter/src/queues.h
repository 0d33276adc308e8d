// The queues through which the adapter hands data objects to a component and takes them back:
// each holds at most one data object. They are made and destroyed in this module's own code
// (constructors and destructors out of line), so that they count among its live objects.
#pragma once

#include "lwfc/exec_interfaces.h"
#include "platform/com_object.h"

namespace compadapter {

template <class Derived, class I>
class OneSlotQueue : public ts::ComObject<Derived, I> {
 public:
  bool holds() const { return static_cast<bool>(held_); }
  // Stores `value` (a new reference) when empty; a value not stored is released.
  void offer(ILWDataType* value) {
    if (!held_ && value != nullptr) {
      value->AddRef();
      held_.Attach(value);
    }
  }
  // The held value, and the queue empty.
  ts::ComPtr<ILWDataType> take() { return std::move(held_); }

 protected:
  ts::ComPtr<ILWDataType> held_;
};

class InputQueue final : public OneSlotQueue<InputQueue, ILWQueueInput> {
 public:
  InputQueue() noexcept;
  ~InputQueue() override;
  HRESULT IsReady() override { return holds() ? S_OK : S_FALSE; }
  HRESULT Get(ILWDataType** value) override {
    if (value == nullptr) return E_POINTER;
    *value = take().Detach();
    return S_OK;
  }
};

class OutputQueue final : public OneSlotQueue<OutputQueue, ILWQueueOutput> {
 public:
  OutputQueue() noexcept;
  ~OutputQueue() override;
  HRESULT IsReady() override { return holds() ? S_FALSE : S_OK; }
  // Takes the caller's reference when stored; a value not stored is released.
  HRESULT Put(ILWDataType* value) override {
    if (value == nullptr) return E_POINTER;
    if (!holds()) {
      held_.Attach(value);
    } else {
      value->Release();
    }
    return S_OK;
  }
};

}  // namespace compadapter
