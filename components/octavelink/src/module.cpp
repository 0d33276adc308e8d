// The script component module: its control class and the exported entry points.
#include "matlab_ctrl.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {octavelink::CLSID_Matlab, octavelink::PROGID_Matlab, "MATLAB",
     octavelink::create_matlab_ctrl, octavelink::PROGID_Matlab, "Apartment", true},
};

}  // namespace

TS_COM_SERVER(kClasses)
