// The calcfront10 module: its class and the exported entry points.
#include "calc_front_end.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
#ifdef TS_LEGACY_FRONT_END
    {CLSID_CalcFrontEnd9L, PROGID_CalcFrontEnd9L, "CalcFrontEnd9L Class",
     ts::create_instance<CCalcFrontEnd>, PROGID_CalcFrontEnd9L},
#else
    {CLSID_CalcFrontEnd, PROGID_CalcFrontEnd, "CalcFrontEnd11 Class",
     ts::create_instance<CCalcFrontEnd>, PROGID_CalcFrontEnd},
#endif
};

}  // namespace

TS_COM_SERVER(kClasses)
