// The function manager module: its class and the exported entry points.
#include "function_manager_object.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {{
    CLSID_FunctionManager,
    PROGID_FunctionManager,
    "FunctionManager Class",
    ts::create_instance<packbroker::CProFunctionManager>,
    PROGID_FunctionManager,
    "Apartment",
    true,
}};

}  // namespace

TS_COM_SERVER(kClasses)
