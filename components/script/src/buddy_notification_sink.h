// What a scripted control connects to its buddy's notifications: the buddy's click reaches the
// control (which fires the item's Click to the script); mouse moves and releases do nothing.
// The control lets go of the sink before it goes.
#pragma once

#include <functional>

#include "outgoing_sink.h"
#include "tsscript/script_ids.h"

namespace tsscript {

class BuddyNotificationSink final : public OutgoingSink<BuddyNotificationSink> {
 public:
  explicit BuddyNotificationSink(std::function<void()> click)
      : OutgoingSink(DIID_BuddyNotifications), click_(std::move(click)) {}
  void detach() { click_ = nullptr; }

  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override;

 private:
  std::function<void()> click_;
};

}  // namespace tsscript
