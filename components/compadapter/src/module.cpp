// The worksheet adapter module: its class and the exported entry points.
#include "platform/com_server.h"
#include "tsx_component.h"

namespace {

const ts::ClassEntry kClasses[] = {
    compadapter::kTsxComponentClass.entry("TsxComponent Class", compadapter::create_tsx_component),
};

}  // namespace

TS_COM_SERVER(kClasses)
