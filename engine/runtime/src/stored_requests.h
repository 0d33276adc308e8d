// Calls that arrive while the engine computes wait in its queue as stored requests.
#pragma once

#include <cstdint>
#include <ostream>

#include "collector/garbage_collector.h"
#include "runtime/core_compute_eng.h"

class StoredRequest {
 public:
  StoredRequest(CCoreComputeEng* engine, int32_t handle) : engine_(engine), handle_(handle) {}
  virtual ~StoredRequest() = default;
  StoredRequest(const StoredRequest&) = delete;
  StoredRequest& operator=(const StoredRequest&) = delete;

  virtual void Perform() = 0;
  // One line on the trace stream.
  virtual void Print(std::ostream& out) const = 0;
  // True for requests that make earlier waiting ones of the same handle pointless.
  virtual bool SupersedesEarlier() const { return false; }
  virtual bool IsRemove() const { return false; }
  virtual bool IsGetValue() const { return false; }

  int32_t handle() const { return handle_; }

 protected:
  CCoreComputeEng* engine_;
  int32_t handle_;
};

class RemoveRequest final : public StoredRequest {
 public:
  using StoredRequest::StoredRequest;
  void Perform() override { engine_->remove(handle_, nullptr); }
  void Print(std::ostream& out) const override {
    out << "Remove request at handle " << handle_ << "\n";
  }
  bool SupersedesEarlier() const override { return true; }
  bool IsRemove() const override { return true; }
};

// Holds its request value through a collector handle while it waits.
class UpdateRequest final : public StoredRequest {
 public:
  UpdateRequest(CCoreComputeEng* engine, int32_t handle, IGarbageCollector* collector,
                sceComputeRequest* request);
  ~UpdateRequest() override;
  void Perform() override;
  void Print(std::ostream& out) const override {
    out << "Update request at handle " << handle_ << "\n";
  }
  bool SupersedesEarlier() const override;

 private:
  IGarbageCollector* collector_;
  sAnyval** cell_ = nullptr;
};

class GetValueRequest final : public StoredRequest {
 public:
  using StoredRequest::StoredRequest;
  void Perform() override {
    sAnyval* ignored = nullptr;
    engine_->getValue(handle_, &ignored);
  }
  void Print(std::ostream& out) const override {
    out << "GetValue request at handle " << handle_ << "\n";
  }
  bool IsGetValue() const override { return true; }
};
