// Keeps one value alive through a collector root cell while a built-in calls back into the
// engine (a user function that an integrator or a solver evaluates many times).
#pragma once

#include "collector/garbage_collector.h"
#include "values/allocator.h"

namespace collector {

class ValueRoot {
 public:
  // Asks the allocator for its collector and stores the value in a fresh root cell. Without
  // a collector (or a cell) the value is only held here.
  ValueRoot(ItsAllocator* gc, sAnyval* value) : value_(value) {
    void* object = nullptr;
    if (gc == nullptr || FAILED(gc->QueryInterface(IGarbageCollector::iid, &object)) ||
        object == nullptr)
      return;
    collector_ = static_cast<IGarbageCollector*>(object);
    if (FAILED(collector_->AllocHandle(&cell_)) || cell_ == nullptr) {
      cell_ = nullptr;
      return;
    }
    *cell_ = value;
  }
  ~ValueRoot() {
    if (collector_ == nullptr) return;
    if (cell_ != nullptr) collector_->RemoveHandle(cell_);
    collector_->Release();
  }
  ValueRoot(const ValueRoot&) = delete;
  ValueRoot& operator=(const ValueRoot&) = delete;

  // The value held.
  sAnyval* value() const { return cell_ != nullptr ? *cell_ : value_; }
  // True when a root cell holds the value.
  bool rooted() const { return cell_ != nullptr; }
  // The root cell (null without a collector).
  sAnyval** cell() const { return cell_; }

 private:
  sAnyval* value_;
  IGarbageCollector* collector_ = nullptr;
  sAnyval** cell_ = nullptr;
};

}  // namespace collector
