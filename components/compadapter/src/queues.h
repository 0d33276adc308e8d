// The queues through which the adapter hands data objects to a component and takes them back:
// each holds at most one data object.
#pragma once

#include <atomic>

#include "lwfc/exec_interfaces.h"
#include "platform/com_object.h"

namespace compadapter {

template <class I>
class OneSlotQueue : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (riid != IUnknown::iid && riid != I::iid) return E_NOINTERFACE;
    *object = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return refs_.fetch_add(1) + 1; }
  uint32_t Release() override {
    const uint32_t left = refs_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return left;
  }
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
  virtual ~OneSlotQueue() = default;
  ts::ComPtr<ILWDataType> held_;

 private:
  std::atomic<uint32_t> refs_{1};  // the creator's
};

class InputQueue final : public OneSlotQueue<ILWQueueInput> {
 public:
  HRESULT IsReady() override { return holds() ? S_OK : S_FALSE; }
  HRESULT Get(ILWDataType** value) override {
    if (value == nullptr) return E_POINTER;
    *value = take().Detach();
    return S_OK;
  }
};

class OutputQueue final : public OneSlotQueue<ILWQueueOutput> {
 public:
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
