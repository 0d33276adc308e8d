// Marker keys under a control class's registry key, by which containers find components: a
// component for the worksheet ("TsryObject"), for the data-flow application ("TsxObject"), one
// that brings a wizard ("LWWizard"), and its control flags ("TsxControl"). The markers of the
// first two hold the message key of the component's display name and a "version".
#pragma once

#include <cstdint>
#include <string>

#include "platform/guid.h"

// Each answers false when the ProgID has no class registered or the marker key cannot be made.
// A null or empty display-name key writes the ProgID in its place.
bool TsxAddWizardKey(const char* prog_id, uint32_t version);
bool TsxAddTsryKey(const char* prog_id, const char* name_key, uint32_t version);
bool TsxAddTsxKey(const char* prog_id, const char* name_key, uint32_t version);
bool TsxAddCtrlFlagsKey(const char* prog_id, uint32_t flags, uint32_t version);

// Whether the class of a ProgID (or of a "{CLSID}" text) brings a wizard (the LWWizard marker).
bool TsxHasWizardKey(const char* prog_id_or_clsid);
// The ProgID registered for a class; empty when it has none.
std::string TsxProgIdOfClass(const CLSID& clsid);

// The style of a component's error box: the exclamation icon for the OK, OK-Cancel,
// Yes-No-Cancel and Yes-No kinds when the style names no icon, always task-modal.
uint32_t lw_message_box_style(uint32_t style);
