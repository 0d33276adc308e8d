// The engine's connected sinks as its notifications call them: the list of the connection
// point is copied again only after its connections changed, and every sink of a notification
// is held while the notification runs (a sink may change the connections or notify again).
#pragma once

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
    explicit Held(const std::vector<ICEngClient*>& sinks);
    ~Held();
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
  void refresh(const ts::ConnectionPoint& point);

  std::vector<ICEngClient*> sinks_;  // held by the connection point
  uint64_t changes_ = 0;
  bool known_ = false;
};
