// The connected sinks of an engine as its notifications call them: the list of the connection
// point is copied again only after its connections changed, and every sink of a notification
// is held while the notification runs (a sink may change the connections or notify again).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/connection_point.h"
#include "values/engine_server.h"

class ClientSinks {
 public:
  // Calls f(ICEngClient*) for the connected sinks in turn until one answers S_FALSE: false
  // then, else true.
  template <class F>
  bool notify_until_stopped(const ts::ConnectionPoint& point, F&& f) {
    if (point.changes() != changes_ || !known_) refresh(point);
    // Held: the list is the connection point's as long as its count of changes stays.
    Held held(sinks_);
    for (ICEngClient* sink : held.sinks())
      if (f(sink) == S_FALSE) return false;
    return true;
  }

 private:
  // References to the sinks of one notification (a few inside the object).
  class Held {
   public:
    explicit Held(const std::vector<ICEngClient*>& sinks) : count_(sinks.size()) {
      if (count_ <= INLINE) {
        std::copy(sinks.begin(), sinks.end(), inline_);
        data_ = inline_;
      } else {
        more_ = sinks;
        data_ = more_.data();
      }
      for (size_t k = 0; k < count_; ++k) data_[k]->AddRef();
    }
    ~Held() {
      for (size_t k = 0; k < count_; ++k) data_[k]->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    struct Range {
      ICEngClient* const* first;
      ICEngClient* const* last;
      ICEngClient* const* begin() const { return first; }
      ICEngClient* const* end() const { return last; }
    };
    Range sinks() const { return {data_, data_ + count_}; }

   private:
    static constexpr size_t INLINE = 4;
    ICEngClient* inline_[INLINE];
    std::vector<ICEngClient*> more_;
    ICEngClient* const* data_;
    size_t count_;
  };

  void refresh(const ts::ConnectionPoint& point) {
    // The count is read first: a change while the list is read makes the next notification
    // read it again.
    const uint64_t changes = point.changes();
    sinks_.clear();
    for (const ts::ComPtr<ICEngClient>& sink : point.sinks<ICEngClient>())
      sinks_.push_back(sink.Get());
    changes_ = changes;
    known_ = true;
  }

  std::vector<ICEngClient*> sinks_;  // held by the connection point
  uint64_t changes_ = 0;
  bool known_ = false;
};
