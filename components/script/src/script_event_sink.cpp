#include "script_event_sink.h"

#include <QJSValue>

#include "scriptbridge/dispatch_bridge.h"
#include "script_instance.h"

namespace tsscript {

HRESULT ScriptEventSink::Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                uint32_t*) {
  const char* event = names_->EventName(id);
  if (event == nullptr) return DISP_E_MEMBERNOTFOUND;
  tsbridge::DispatchBridge* bridge = instance_.bridge();
  if (bridge == nullptr) return S_OK;
  // Arguments arrive last first.
  QJSValueList args;
  if (params != nullptr)
    for (uint32_t i = params->cArgs; i-- > params->cNamedArgs;) args.append(bridge->to_script(params->rgvarg[i]));
  instance_.FireFunction(item_name_ + "_" + event, args);
  return S_OK;
}

}  // namespace tsscript
