// The scripted-component module: the scripted control, its wizard, the user-component
// control and its helper, with the markers by which containers list them.
#include "controlbase/registration.h"
#include "platform/com_server.h"
#include "script_ctrl.h"
#include "tsscript/script_ids.h"
#include "uc_helper.h"

namespace {

constexpr const char* kScriptDisplayName = "Scriptable Object";

const ts::ClassEntry kScriptClasses[] = {
    tsscript::kTSScriptClass.entry("Scripted Object", tsscript::create_script_ctrl),
    tsscript::kTSUserCompClass.entry("Scripted Object", tsscript::create_user_comp),
    tsscript::kTSScriptWizardClass.entry(kScriptDisplayName, tsscript::create_script_wizard, false),
    tsscript::kTSUCHelperClass.entry(tsscript::kTSUCHelperClass.prog_id, tsscript::create_uc_helper),
};

}  // namespace

// Hosts list the wizard ("Scriptable Object"); it makes the control.
const ComponentMarker kScriptMarkers[] = {
    {ComponentMarker::control_flags, tsscript::kTSScriptClass.prog_id},
    {ComponentMarker::wizard, tsscript::kTSScriptWizardClass.prog_id},
    {ComponentMarker::worksheet, tsscript::kTSScriptWizardClass.prog_id, kScriptDisplayName},
    {ComponentMarker::dataflow, tsscript::kTSScriptWizardClass.prog_id, kScriptDisplayName},
    {ComponentMarker::control_flags, tsscript::kTSUserCompClass.prog_id},
};

TS_COMPONENT_MODULE(kScriptClasses, kScriptMarkers)
