// The script component module: its control class and the exported entry points.
#include "controlbase/registration.h"
#include "matlab_ctrl.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {octavelink::CLSID_Matlab, octavelink::PROGID_Matlab, "MATLAB",
     octavelink::create_matlab_ctrl, octavelink::PROGID_Matlab, "Apartment", true},
};

}  // namespace

// Both hosts list the component itself.
const ComponentMarker kMarkers[] = {
    {ComponentMarker::control_flags, octavelink::PROGID_Matlab},
    {ComponentMarker::dataflow, octavelink::PROGID_Matlab, "Octave Script"},
    {ComponentMarker::worksheet, octavelink::PROGID_Matlab, "Octave Script"},
};

TS_COMPONENT_MODULE(kClasses, kMarkers)
