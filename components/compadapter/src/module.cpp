// The worksheet adapter module: its class and the exported entry points.
#include "platform/com_server.h"
#include "tsx_component.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {compadapter::CLSID_TsxComponent, compadapter::PROGID_TsxComponent, "TsxComponent Class",
     compadapter::create_tsx_component, compadapter::PROGID_TsxComponent, "Apartment", true},
};

}  // namespace

TS_COM_SERVER(kClasses)
