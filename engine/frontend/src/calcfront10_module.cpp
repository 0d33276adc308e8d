// The calcfront10 module: its class and the exported entry points.
#include "calc_front_end.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {CLSID_CalcFrontEnd, PROGID_CalcFrontEnd, "CalcFrontEnd11 Class",
     ts::create_instance<CCalcFrontEnd>, PROGID_CalcFrontEnd},
};

}  // namespace

TS_COM_SERVER(kClasses)
