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
    {tsscript::CLSID_TSScript, tsscript::PROGID_TSScript, "Scripted Object", tsscript::create_script_ctrl,
     tsscript::PROGID_TSScript, "Apartment", true},
    {tsscript::CLSID_TSUserComp, tsscript::PROGID_TSUserComp, "Scripted Object", tsscript::create_user_comp,
     tsscript::PROGID_TSUserComp, "Apartment", true},
    {tsscript::CLSID_TSScriptWizard, tsscript::PROGID_TSScriptWizard, kScriptDisplayName,
     tsscript::create_script_wizard, tsscript::PROGID_TSScriptWizard, "Apartment", false},
    {tsscript::CLSID_TSUCHelper, tsscript::PROGID_TSUCHelper, tsscript::PROGID_TSUCHelper, tsscript::create_uc_helper,
     tsscript::PROGID_TSUCHelper, "Apartment", true},
};

}  // namespace

const ComponentMarker kScriptMarkers[] = {
    {ComponentMarker::control_flags, tsscript::PROGID_TSScript},
    {ComponentMarker::worksheet, tsscript::PROGID_TSScript, kScriptDisplayName},
    {ComponentMarker::dataflow, tsscript::PROGID_TSScript, kScriptDisplayName},
    {ComponentMarker::control_flags, tsscript::PROGID_TSUserComp},
};

TS_COMPONENT_MODULE(kScriptClasses, kScriptMarkers)
