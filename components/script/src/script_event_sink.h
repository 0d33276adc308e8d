// The sink an engine connects to an object's events: each event the object fires calls the
// script's function "<item name>_<event name>" with the event's arguments.
#pragma once

#include <string>

#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "scriptbridge/event_names.h"

namespace tsscript {

class CScriptInstance;

class ScriptEventSink final : public ts::ComObject<ScriptEventSink, ts::SinkDispatch<>> {
 public:
  ScriptEventSink(CScriptInstance& instance, const std::string& item_name, IEventNames* names, const IID& outgoing)
      : instance_(instance), item_name_(item_name), names_(names), outgoing_(outgoing) {}

  // Also answers the object's outgoing interface, which is a dispatch interface.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override;

 private:
  CScriptInstance& instance_;
  std::string item_name_;
  ts::ComPtr<IEventNames> names_;
  IID outgoing_;
};

}  // namespace tsscript
