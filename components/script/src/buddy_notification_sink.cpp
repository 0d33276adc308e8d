#include "buddy_notification_sink.h"

namespace tsscript {

HRESULT BuddyNotificationSink::Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, uint32_t*) {
  switch (id) {
    case kBuddyClick: {
      // The call may end the control's connection: keep the call-back for its length.
      const std::function<void()> click = click_;
      if (click) click();
      return S_OK;
    }
    case kBuddyMouseMove:
    case kBuddyMouseUp: return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace tsscript
