// The sink an engine connects to an object's events: each event the object fires calls the
// script's function "<item name>_<event name>" with the event's arguments.
#pragma once

#include <string>

#include "outgoing_sink.h"
#include "scriptbridge/event_names.h"

namespace tsscript {

class CScriptInstance;

class ScriptEventSink final : public OutgoingSink<ScriptEventSink> {
 public:
  ScriptEventSink(CScriptInstance& instance, const std::string& item_name, IEventNames* names, const IID& outgoing)
      : OutgoingSink(outgoing), instance_(instance), item_name_(item_name), names_(names) {}

  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override;

 private:
  CScriptInstance& instance_;
  std::string item_name_;
  ts::ComPtr<IEventNames> names_;
};

}  // namespace tsscript
