// The events of the object model: the application's (the main window closing, a worksheet
// closing or opened, a worksheet window activated or deactivated), told to the sinks connected
// to the application object's connection point, and a worksheet's Changed event. Listeners of
// the program itself (the bus bridge) are told both.
#pragma once

#include "desktop/automation_interfaces.h"
#include "platform/dispatch.h"

namespace tsauto {

inline constexpr IID DIID__IApplicationEvents = ts::make_guid("253B8555-8132-4709-AEDD-EB89FC90A3F6");
inline constexpr IID DIID__IWorksheetEvents = ts::make_guid("F4D94008-B0A9-4F1F-902A-E198BE1986C7");

// A sink of the application's events: a dispatch interface answering the events' identifier.
struct IApplicationEventsSink : IDispatch {
  using Base = IDispatch;
  static constexpr IID iid = DIID__IApplicationEvents;
};

// A sink of a worksheet's events (`Changed`, dispatch identifier 1, no arguments).
struct IWorksheetEventsSink : IDispatch {
  using Base = IDispatch;
  static constexpr IID iid = DIID__IWorksheetEvents;
};

// Dispatch identifiers of the application's events.
enum ApplicationEvent : DISPID {
  kEventClosing = 1,
  kEventWorksheetClosing = 2,
  kEventWorksheetOpened = 3,
  kEventWindowActivated = 4,
  kEventWindowDeactivated = 5,
};
// The worksheet's event.
inline constexpr DISPID kEventChanged = 1;

class AutomationEventListener {
 public:
  virtual ~AutomationEventListener() = default;
  // `subject`: the worksheet or window of the event, null for Closing.
  virtual void application_event(ApplicationEvent event, IDispatch* subject) = 0;
  virtual void worksheet_changed(ITessaryWorksheet* sheet) = 0;
};

void add_automation_listener(AutomationEventListener* listener);
void remove_automation_listener(AutomationEventListener* listener);

// Calls every connected sink in turn (a failing sink does not stop the others), then the listeners.
void fire_application_event(ApplicationEvent event, IDispatch* subject);
void fire_worksheet_changed(ITessaryWorksheet* sheet);

}  // namespace tsauto
