// Marker keys under a control class's registry key, by which containers find components: a
// component for the worksheet ("TsryObject"), for the data-flow application ("TsxObject"), one
// that brings a wizard ("LWWizard"), and its control flags ("TsxControl"). The markers of the
// first two hold the message key of the component's display name and a "version".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/com_server.h"
#include "platform/guid.h"

// Each answers false when the ProgID has no class registered or the marker key cannot be made.
// A null or empty display-name key writes the ProgID in its place.
bool TsxAddWizardKey(const char* prog_id, uint32_t version);
bool TsxAddTsryKey(const char* prog_id, const char* name_key, uint32_t version);
bool TsxAddTsxKey(const char* prog_id, const char* name_key, uint32_t version);
bool TsxAddCtrlFlagsKey(const char* prog_id, uint32_t flags, uint32_t version);

// One marker a component module writes after registering its classes (at version 7; control
// flags 0). The worksheet and data-flow markers carry the display name's message key.
struct ComponentMarker {
  enum Kind : uint8_t { control_flags, wizard, worksheet, dataflow } kind;
  const char* prog_id;
  const char* name_key = nullptr;
};
// A component module's registration: its classes, then its markers in order. The classes'
// failure as it is; `marker_failure` at the first marker that cannot be written.
HRESULT register_component_module(std::span<const ts::ClassEntry> classes, const void* address,
                                  std::span<const ComponentMarker> markers, HRESULT marker_failure = E_FAIL);

// All four entry points of a component module over its class and marker tables; an optional
// third argument is the marker failure.
#define TS_COMPONENT_MODULE(classes, markers, ...)                                                   \
  TS_COM_SERVER_OBJECTS(classes)                                                                   \
  TS_COM_EXPORT HRESULT DllRegisterServer() {                                                      \
    return register_component_module(classes, static_cast<const void*>(&(classes)),                \
                                     markers __VA_OPT__(, ) __VA_ARGS__);                          \
  }                                                                                                \
  TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(classes); }

// Whether the class of a ProgID (or of a "{CLSID}" text) brings a wizard (the LWWizard marker).
bool TsxHasWizardKey(const char* prog_id_or_clsid);
// The ProgID registered for a class; empty when it has none.
std::string TsxProgIdOfClass(const CLSID& clsid);

// The style of a component's error box: the exclamation icon for the OK, OK-Cancel,
// Yes-No-Cancel and Yes-No kinds when the style names no icon, always task-modal.
uint32_t lw_message_box_style(uint32_t style);
