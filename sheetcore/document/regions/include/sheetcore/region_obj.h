// RegionObj<T>: the reference-counted form in which region kinds are placed on a worksheet.
// One count serves every interface; each living object holds the worksheet library's module
// lock; the display tree's destroy releases the holder's reference instead of deleting.
#pragma once

#include <atomic>
#include <cstdint>
#include <new>

#include "sheetcore/region.h"

// The worksheet library's live-object count (its module lock) and its changes.
void region_module_lock();
void region_module_unlock();
int32_t sheetcore_live_objects();

template <class T>
class RegionObj final : public T {
 public:
  // A new object with one reference (the caller's), or null when memory runs out. An
  // exception from T's constructor reaches the caller after the memory is freed.
  static RegionObj* create() {
    RegionObj* made = new (std::nothrow) RegionObj;
    if (made == nullptr) return nullptr;
    static_cast<ITessaryRegion*>(made)->AddRef();
    return made;
  }

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (riid == IUnknown::iid || riid == ITessaryRegion::iid)
      *object = static_cast<ITessaryRegion*>(this);
    else if (riid == ISupportErrorInfo::iid)
      *object = static_cast<ISupportErrorInfo*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override {
    if (dying_) return 1;
    return refs_.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  uint32_t Release() override {
    if (dying_) return 1;  // a release during destruction deletes nothing twice
    const uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) {
      dying_ = true;
      delete this;
    }
    return left;
  }
  void destroy() override { Release(); }
  uint32_t references() const { return refs_.load(); }

 private:
  RegionObj() { region_module_lock(); }
  ~RegionObj() override { region_module_unlock(); }

  std::atomic<uint32_t> refs_{0};
  bool dying_ = false;
};
