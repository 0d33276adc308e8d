// The collector module: its class and the exported entry points.
#include "garbage_collector.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {{
    CLSID_GarbageCollector,
    PROGID_GarbageCollector,
    "GarbageCollector10 Class",
    ts::create_instance<collector::CGarbageCollector>,
    PROGID_GarbageCollector,
    "Apartment",
    true,
}};

}  // namespace

TS_COM_SERVER(kClasses)
