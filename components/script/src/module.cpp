// The scripted-component module: the scripted control and the user-component control.
#include "platform/com_server.h"
#include "script_ctrl.h"
#include "tsscript/script_ids.h"

namespace {

const ts::ClassEntry kScriptClasses[] = {
    {tsscript::CLSID_TSScript, tsscript::PROGID_TSScript, "Scripted Object", tsscript::create_script_ctrl,
     tsscript::PROGID_TSScript, "Apartment", true},
    {tsscript::CLSID_TSUserComp, tsscript::PROGID_TSUserComp, "Scripted Object", tsscript::create_user_comp,
     tsscript::PROGID_TSUserComp, "Apartment", true},
};

}  // namespace

TS_COM_SERVER(kScriptClasses)
