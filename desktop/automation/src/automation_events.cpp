#include "desktop/automation_events.h"

#include <algorithm>
#include <vector>

#include "desktop/application_object.h"
#include "platform/variant.h"

namespace tsauto {

namespace {

std::vector<AutomationEventListener*>& event_listeners() {
  static std::vector<AutomationEventListener*> listeners;
  return listeners;
}

template <class Tell>
void tell_listeners(Tell tell) {
  // A copy: a listener may leave while it is told.
  const std::vector<AutomationEventListener*> now = event_listeners();
  for (AutomationEventListener* l : now)
    if (std::find(event_listeners().begin(), event_listeners().end(), l) != event_listeners().end()) tell(*l);
}

}  // namespace

void add_automation_listener(AutomationEventListener* listener) {
  if (listener != nullptr && std::find(event_listeners().begin(), event_listeners().end(), listener) == event_listeners().end())
    event_listeners().push_back(listener);
}

void remove_automation_listener(AutomationEventListener* listener) {
  auto& listeners = event_listeners();
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void fire_application_event(ApplicationEvent event, IDispatch* subject) {
  for (const ts::ComPtr<IDispatch>& sink : CTSAppObj::instance().event_point().dispatch_sinks()) {
    ts::Variant arg;
    if (subject != nullptr) {
      arg.vt = VT_DISPATCH;
      arg.pdispVal = subject;
      subject->AddRef();
    }
    DISPPARAMS params{};
    params.rgvarg = subject != nullptr ? &arg : nullptr;
    params.cArgs = subject != nullptr ? 1 : 0;
    ts::Variant result;
    (void)sink->Invoke(event, IID_NULL, 0x0400, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
  }
  tell_listeners([&](AutomationEventListener& l) { l.application_event(event, subject); });
}

void fire_worksheet_changed(ITessaryWorksheet* sheet) {
  tell_listeners([&](AutomationEventListener& l) { l.worksheet_changed(sheet); });
}

}  // namespace tsauto
